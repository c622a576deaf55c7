#pragma once
// Blocking HTTP requests to the cloud services' REST interfaces, with
// libcurl, for the services' own worker threads (never the main thread).
// One request is one transfer with a whole-transfer timeout; a streaming
// request (text/event-stream) stays open and hands each chunk to the
// caller until the server closes it, nothing arrives for the idle limit, or
// Abort() is called from another thread.
//
// Addresses carry the API key and the ID token in their query: only
// Http::AddressForLog(url), which drops the query, may reach the log.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace services {

struct RestRequest {
  std::string method = "GET";  // GET, PUT, POST, PATCH, DELETE
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  int timeoutSeconds = 10;  // whole transfer, connection included
};

struct RestResponse {
  long status = 0;    // HTTP status; 0 when no HTTP answer arrived
  std::string body;   // the answer (for a stream: the body of a refused one)
  std::string error;  // why no answer arrived (transport), empty otherwise

  bool Reached() const { return status != 0; }
  bool IsSuccess() const { return status >= 200 && status < 300; }
};

class RestClient {
 public:
  // Bodies larger than this are refused rather than filling the memory.
  static constexpr std::size_t kMaxBodyBytes = 64u * 1024u * 1024u;

  static RestResponse Perform(const RestRequest& request);

  // %-encodes a query or path component.
  static std::string Escape(std::string_view text);
};

// One streaming request at a time; Abort() may come from any thread and ends
// the transfer within one poll.
class EventStreamConnection {
 public:
  // Gets each chunk of a 200 answer; returning false closes the stream.
  using ChunkHandler = std::function<bool(std::string_view chunk)>;

  EventStreamConnection();
  ~EventStreamConnection();
  EventStreamConnection(const EventStreamConnection&) = delete;
  EventStreamConnection& operator=(const EventStreamConnection&) = delete;

  // Blocks until the stream ends. `connectTimeoutSeconds` bounds the
  // connection; `idleSeconds` the silence after it (servers send keep-alive
  // events to stay under it).
  RestResponse Open(const RestRequest& request, int idleSeconds, const ChunkHandler& onChunk);
  void Abort();
  bool Aborted() const { return mAborted; }

 private:
  std::mutex mMutex;  // guards mMulti between Open and Abort
  void* mMulti = nullptr;
  std::atomic<bool> mAborted{false};
};

}  // namespace services
