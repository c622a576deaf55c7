#pragma once
// The realtime database in the cloud, over its REST interface:
//   read    GET  {url}/{path}.json?orderBy=..&startAt=..&endAt=..&limitToLast=..&auth={ID token}
//   write   PUT  {url}/{path}.json?auth=..   (DELETE for a null value)
//   watch   GET  with "Accept: text/event-stream": put / patch / keep-alive /
//           cancel / auth_revoked events
// The server's answer is an unordered map: its children are ordered here
// with the same rules as the embedded store (QueryEvaluator), and the range
// and limit are applied again, so a server that ignores a parameter cannot
// hand the game too many or unordered children.
//
// Requests go through engine::Http (libcurl on the desktop, the browser's
// Fetch in the web build), so the same code runs on both; all of it runs on
// the main thread, between frames. Reads and writes are sent one after
// another in the order they were asked (so a read after a write sees it, as
// with the embedded store); each live query is a stream of its own.
// Completions and events reach the caller through the dispatcher. Every
// request has a timeout; requests that get no answer (or a 5xx one) are
// tried a bounded number of times; a 401 fetches a fresh ID token once and
// tries once more. Log lines show addresses without their query: tokens
// never reach the log.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/firebase/database/ChildEventDiff.h"
#include "services/firebase/database/RealtimeDatabase.h"

namespace engine {
class Http;
struct HttpResponse;
}  // namespace engine

namespace services {

class IdTokenSource;
struct StreamEvent;

class RestRealtimeDatabase : public RealtimeDatabase {
 public:
  struct Options {
    std::string url;                       // "https://<db>.firebaseio.com", no trailing slash needed
    IdTokenSource* tokens = nullptr;       // none: requests go without auth (not owned)
    int timeoutSeconds = 10;               // every request
    int attempts = 3;                      // tries of a request that got no answer or a 5xx
    double retryDelaySeconds = 0.5;        // before the second try; doubled for each further one
    double streamRetrySeconds = 0.5;       // first wait before a dropped stream reconnects
    double streamRetryMaxSeconds = 30.0;   // the wait doubles up to this
    int streamIdleSeconds = 90;            // silence that counts as a dropped stream (the server
                                           // sends keep-alive every 30 s)
    std::vector<std::string> memberOrder;  // members written first, in this order (the rest by key)
    engine::Http* http = nullptr;          // none: engine::Http::Shared() (not owned)
  };

  explicit RestRealtimeDatabase(Options options);
  ~RestRealtimeDatabase() override;
  RestRealtimeDatabase(const RestRealtimeDatabase&) = delete;
  RestRealtimeDatabase& operator=(const RestRealtimeDatabase&) = delete;

  std::string Url() const override { return mBaseUrl; }
  void ReadOnce(const QuerySpec& query, TaskCallback<DataSnapshot> done) override;
  // The REST interface cannot count: this is the ordered range read of the
  // query, counted here (only the children inside the range travel).
  void CountChildren(const QuerySpec& query, TaskCallback<std::int64_t> done) override;
  void Write(const DatabasePath& path, const DatabaseValue& value, TaskCallback<NoValue> done) override;
  ListenerId AddChildListener(const QuerySpec& query, ChildListener listener) override;
  void RemoveChildListener(ListenerId id) override;

  // The address of a query's REST request, without the auth parameter
  // (tests compare them; the log shows only the part before "?").
  std::string QueryAddress(const QuerySpec& query) const;
  // The JSON text sent for a write: members of `memberOrder` first.
  std::string BodyText(const DatabaseValue& value) const;

 private:
  struct ListenerState;
  struct Answer;
  struct Exchange;

  // The request with the current token, retried as the header says; then
  // the next one in line.
  void Enqueue(std::string method, std::string address, std::string body, std::function<void(const Answer&)> done);
  void StartNext();
  void Attempt(const std::shared_ptr<Exchange>& exchange);
  void Answered(const std::shared_ptr<Exchange>& exchange, const engine::HttpResponse& response);
  void Finish(const std::shared_ptr<Exchange>& exchange, const Answer& answer);
  // Calls `next` with "auth=..." (empty without a token source or token).
  void WithTokenParameter(bool forceRefresh, std::function<void(const std::string& parameter)> next);
  // Runs `work` on the main thread after `seconds`, unless the database is gone by then.
  void After(double seconds, std::function<void()> work) const;
  // Turns a refused or failed answer into a database error (and logs the
  // server being unreachable once until it answers again).
  Answer Refusal(const engine::HttpResponse& response);
  void NoteReachable();

  void Connect(const std::shared_ptr<ListenerState>& listener);
  void Received(const std::shared_ptr<ListenerState>& listener, std::string_view chunk);
  // Applies one put or patch to the listener's copy of the node and tells
  // it what changed; false when the event cannot be read.
  static bool ApplyEvent(ListenerState& listener, const StreamEvent& event);
  void StreamEnded(const std::shared_ptr<ListenerState>& listener, const engine::HttpResponse& response);

  const Options mOptions;
  const std::string mBaseUrl;
  engine::Http& mHttp;
  bool mUnreachableLogged = false;
  // Every callback of a request or a stream checks it: false once the
  // database is gone.
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
  std::deque<std::shared_ptr<Exchange>> mQueue;  // the first is under way
  std::map<ListenerId, std::shared_ptr<ListenerState>> mListeners;
  ListenerId mNextListenerId = 1;
};

}  // namespace services
