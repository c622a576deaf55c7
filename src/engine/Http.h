#pragma once
// HTTP GET of texts, bytes and images. Transfers run with libcurl on worker
// threads, or through a transport the platform installs (the browser's
// Fetch in the web build, on the main thread); every completion is posted to
// the MainThreadDispatcher, so the caller's callback always runs on the main
// thread, at the start of a frame, and never after Shutdown(). "file://"
// addresses work the same way with libcurl.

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
  std::string url;           // as requested (may hold secrets: do not log it, see Http::AddressForLog)
  bool success = false;      // the transfer worked and the status is 2xx (file:// has no status)
  long statusCode = 0;       // HTTP status; 0 when no HTTP response arrived
  std::string error;         // why it failed; empty on success
  std::vector<std::uint8_t> body;

  // Images only (GetImage): the size read from the PNG or JPEG header, and
  // the pixels if an image decoder is installed (RGBA, 4 bytes per pixel,
  // rows top first); `body` keeps the encoded file.
  ImageSize image;
  std::vector<std::uint8_t> pixelsRgba;

  std::string Text() const { return std::string(body.begin(), body.end()); }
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
  using Transport = std::function<void(const std::string& url, int timeoutSeconds, Arrival arrived)>;

  static constexpr int kDefaultTimeoutSeconds = 20;
  // Bodies larger than this are refused rather than filling the memory.
  static constexpr std::size_t kMaxBodyBytes = 64u * 1024u * 1024u;

  explicit Http(int workerCount = 2);
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // The game's client; the engine calls Shutdown() on it when it stops.
  static Http& Shared();

  void GetText(const std::string& url, Completion done);
  void GetBytes(const std::string& url, Completion done);
  void GetImage(const std::string& url, Completion done);

  // Whole-transfer limit, connection included ("http_timeout_seconds").
  void SetTimeoutSeconds(int seconds);
  void SetImageDecoder(ImageDecoder decoder);
  // Main thread, before the first request; empty: libcurl (where built in).
  void SetTransport(Transport transport);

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
    std::string url;
    bool isImage = false;
    Completion done;
  };

  void Enqueue(const std::string& url, bool isImage, Completion done);
  void StartWorkersLocked();
  void WorkerLoop();
  HttpResponse Perform(void* curl, const Request& request);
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
  // Checked by every posted completion on the main thread: false once
  // Shutdown() has run, so that no callback outlives the engine.
  std::shared_ptr<std::atomic<bool>> mAlive = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace engine
