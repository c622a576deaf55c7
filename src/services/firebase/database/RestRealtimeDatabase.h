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
// Threads: one worker runs reads and writes in the order they were asked
// (so a read after a write sees it, as with the embedded store); each live
// query has a thread of its own for its stream. Completions and events reach
// the main thread through the dispatcher. Every request has a timeout;
// requests that get no answer (or a 5xx one) are tried a bounded number of
// times; a 401 fetches a fresh ID token once and tries once more. Log lines
// show addresses without their query: tokens never reach the log.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/ServiceWorker.h"
#include "services/firebase/database/ChildEventDiff.h"
#include "services/firebase/database/RealtimeDatabase.h"

namespace services {

class IdTokenSource;
struct RestRequest;
struct RestResponse;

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

  // Worker threads: the request with the current token, retried as the
  // header says; `answer.error` set when it failed.
  Answer Send(const std::string& method, const std::string& address, const std::string& body);
  std::string TokenParameter(bool forceRefresh) const;
  // Turns a refused or failed answer into a database error (and logs the
  // server being unreachable once until it answers again).
  Answer Refusal(const RestResponse& response);
  void NoteReachable();

  void RunStream(const std::shared_ptr<ListenerState>& listener);

  const Options mOptions;
  const std::string mBaseUrl;
  std::atomic<bool> mUnreachableLogged{false};

  std::mutex mMutex;
  std::map<ListenerId, std::shared_ptr<ListenerState>> mListeners;  // guarded by mMutex
  struct Stream {
    std::shared_ptr<ListenerState> listener;
    std::thread thread;
  };
  std::vector<Stream> mStreams;  // guarded by mMutex
  bool mClosing = false;         // guarded by mMutex
  std::atomic<ListenerId> mNextListenerId{1};
  ServiceWorker mWorker;  // last: stops first, while everything above exists
};

}  // namespace services
