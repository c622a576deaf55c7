#pragma once
// HTTP GET of texts, bytes and images, requests of any method (the cloud
// services' REST calls) and streaming requests (server-sent events).
// Transfers run with libcurl on worker threads, or through a transport the
// platform installs (the browser's Fetch in the web build, on the main
// thread); every completion and every chunk of a stream is posted to the
// MainThreadDispatcher, so the caller's callbacks always run on the main
// thread, at the start of a frame, and never after Shutdown(). "file://"
// addresses work the same way with libcurl (GETs only).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };

struct ImageSize {
  ImageFormat format = ImageFormat::Unknown;
  int width = 0;   // pixels
  int height = 0;  // pixels
};

// The result of one request, handed to the completion on the main thread.
struct HttpResponse {
  std::string url;       // as requested (may hold secrets: do not log it, see Http::AddressForLog)
  bool success = false;  // the transfer worked and the status is 2xx (file:// has no status)
  long statusCode = 0;   // HTTP status; 0 when no HTTP response arrived
  std::string error;     // why it failed; empty on success
  std::vector<std::uint8_t> body;

  // Images only (GetImage): the size read from the PNG or JPEG header, and
  // the pixels if an image decoder is installed (RGBA, 4 bytes per pixel,
  // rows top first); `body` keeps the encoded file.
  ImageSize image;
  std::vector<std::uint8_t> pixelsRgba;

  std::string Text() const { return std::string(body.begin(), body.end()); }
};

// One request of any method. Addresses may carry keys and tokens in their
// query: only Http::AddressForLog(url) reaches the log.
struct HttpRequest {
  std::string method = "GET";  // GET, PUT, POST, PATCH, DELETE
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  int timeoutSeconds = 0;  // whole transfer (a stream: its connection); 0: the client's
};

// A streaming request under way (Http::OpenStream). Close() on the main
// thread ends it: no chunk and no end reaches the caller afterwards.
class HttpStream {
 public:
  struct State;
  explicit HttpStream(std::shared_ptr<State> state) : mState(std::move(state)) {}
  ~HttpStream();
  HttpStream(const HttpStream&) = delete;
  HttpStream& operator=(const HttpStream&) = delete;

  void Close();
  bool IsOpen() const;

 private:
  std::shared_ptr<State> mState;
};

class Http {
 public:
  using Completion = std::function<void(const HttpResponse&)>;
  // Runs on a worker thread for every image that arrived with a readable
  // header; fills `pixelsRgba` and returns false if the file cannot be
  // decoded. The renderer installs one; without it images carry their size
  // and bytes only.
  using ImageDecoder = std::function<bool(HttpResponse& image)>;
  // Carries one GET in place of libcurl: called on the main thread; calls
  // `arrived` exactly once, on the main thread, with the url, the status,
  // the body and, when no HTTP answer came, the error. Status checks, the
  // image header and the decoder then apply as to a libcurl transfer.
  using Arrival = std::function<void(HttpResponse response)>;
  using Transport = std::function<void(const HttpRequest& request, int timeoutSeconds, Arrival arrived)>;
  // A stream's piece of body as it arrived; main thread.
  using Chunk = std::function<void(std::string_view chunk)>;
  // Carries one streaming request in place of libcurl (main thread):
  // `chunk` for each piece of a 2xx answer's body as it arrives, then
  // `ended` exactly once (the status, and the body of a refused answer or
  // why no answer came), unless the returned function, which aborts the
  // transfer, is called first.
  using StreamTransport = std::function<std::function<void()>(const HttpRequest& request, int timeoutSeconds,
                                                              int idleSeconds, Chunk chunk, Arrival ended)>;

  static constexpr int kDefaultTimeoutSeconds = 20;
  // Bodies larger than this are refused rather than filling the memory.
  static constexpr std::size_t kMaxBodyBytes = 64u * 1024u * 1024u;

  explicit Http(int workerCount = 2);
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // The game's client (a SingleInstance, made on first use from any
  // thread); the game calls Shutdown() on it when it stops.
  static Http& Shared();

  void GetText(const std::string& url, Completion done);
  void GetBytes(const std::string& url, Completion done);
  void GetImage(const std::string& url, Completion done);
  // Any method. The completion gets the answer whatever its status
  // (`success` for a 2xx), with the body of a refusal, so that a REST
  // client can read the server's reason.
  void Send(HttpRequest request, Completion done);
  // A request whose 2xx answer is a stream: `chunk` gets each piece of its
  // body as it arrives, and `ended` the end once (the server closed it, the
  // transfer failed, nothing arrived for `idleSeconds`, or a refusal with
  // its status and body). Both run on the main thread.
  std::shared_ptr<HttpStream> OpenStream(HttpRequest request, int idleSeconds, Chunk chunk, Completion ended);

  // Whole-transfer limit, connection included ("http_timeout_seconds").
  void SetTimeoutSeconds(int seconds);
  void SetImageDecoder(ImageDecoder decoder);
  // Main thread, before the first request; empty: libcurl (where built in).
  void SetTransport(Transport transport);
  void SetStreamTransport(StreamTransport transport);

  // Waits until every accepted request has been handed to the dispatcher,
  // at most `timeout`; true when idle. For scripted runs and tests.
  bool WaitUntilIdle(std::chrono::milliseconds timeout);

  // Main thread. Drops queued requests, aborts running transfers and waits
  // for the workers; completions not yet run are dropped too. Requests made
  // afterwards are refused with a warning.
  void Shutdown();

  // The address without user name, password, query or fragment: what the
  // log may show (keys and tokens travel in the query). Inline, so that code
  // that only logs an address (opening a link) does not bring in libcurl.
  static std::string AddressForLog(std::string_view url) {
    std::string_view address = url.substr(0, url.find_first_of("?#"));
    const size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos) return std::string(address);
    const size_t hostStart = schemeEnd + 3;
    const size_t authorityEnd = std::min(address.find('/', hostStart), address.size());
    const size_t at = address.substr(hostStart, authorityEnd - hostStart).rfind('@');
    if (at == std::string_view::npos) return std::string(address);
    return std::string(address.substr(0, hostStart)) + std::string(address.substr(hostStart + at + 1));
  }
  // Reads the size from a PNG or JPEG header; format Unknown if neither.
  static ImageSize ReadImageSize(const std::vector<std::uint8_t>& bytes);

 private:
  struct Request {
    HttpRequest http;
    bool isImage = false;
    bool anyStatus = false;  // Send(): a refusal is an answer too
    Completion done;
  };
  struct StreamThread {
    std::shared_ptr<HttpStream::State> state;
    std::thread thread;
  };

  void Enqueue(Request request);
  void StartWorkersLocked();
  void WorkerLoop();
  HttpResponse Perform(void* curl, const Request& request);
  void RunStream(const HttpRequest& request, int idleSeconds, const std::shared_ptr<HttpStream::State>& state);
  // The checks every arrived answer gets: a 2xx status (file:// has none),
  // and for images a readable header and the decoder.
  void Conclude(const Request& request, bool isFile, HttpResponse& response);
  void Finish(Request request, HttpResponse response);

  const int mWorkerCount;
  std::mutex mMutex;
  std::condition_variable mWorkAvailable;
  std::condition_variable mIdle;
  std::deque<Request> mQueue;
  std::vector<std::thread> mWorkers;
  int mOutstanding = 0;  // accepted but not yet handed to the dispatcher
  bool mShutDown = false;
  std::atomic<bool> mStopping{false};
  std::atomic<int> mTimeoutSeconds{kDefaultTimeoutSeconds};
  ImageDecoder mImageDecoder;
  Transport mTransport;
  StreamTransport mStreamTransport;
  std::vector<StreamThread> mStreams;  // libcurl streams, one thread each; guarded by mMutex
  // Checked by every posted completion on the main thread: false once
  // Shutdown() has run, so that no callback outlives the engine.
  std::shared_ptr<std::atomic<bool>> mAlive = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace engine
