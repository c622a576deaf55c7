/*
 * Runs whole requests on a small pool of worker threads and each libcurl stream on a thread of its
 * own, unless an installed transport carries them instead. A queued or transported request passes
 * through Enqueue, then Conclude for the status and image checks, then Finish, which logs it and
 * posts the caller's completion to the dispatcher. Streams skip that path and post pieces and
 * their end through PostChunk and PostEnd. mMutex guards the queue, the counts, the thread lists
 * and the installed functions. Shutdown must stop and join the threads before it clears mAlive,
 * the flag that posted callbacks test before they call out.
 */
#include "engine/Http.h"

// The web build has no libcurl: its requests go through the transport the
// browser backend installs.
#ifndef TRIVORA_NO_CURL
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/SingleInstance.h"

namespace engine {
namespace {

#ifndef TRIVORA_NO_CURL
// Several clients may be constructed, even at the same time, but curl_global_init must run once,
// before any handle is made.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the libcurl callbacks can reach during one Perform. It points into that call's locals, so
// it is valid only while the transfer runs.
struct Transfer {
  std::vector<std::uint8_t>* body;
  const std::atomic<bool>* stopping;
  bool tooLarge = false;
};

// The limit is tested before the insert, so the body never grows past kMaxBodyBytes (67108864).
// With 67108000 bytes held, a piece of 864 still fits and one of 865 is refused. `tooLarge` lets
// Perform tell this refusal from a real write error.
size_t AppendBody(char* data, size_t size, size_t count, void* userData) {
  auto* transfer = static_cast<Transfer*>(userData);
  const size_t bytes = size * count;
  if (transfer->body->size() + bytes > Http::kMaxBodyBytes) {
    transfer->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  transfer->body->insert(transfer->body->end(), data, data + bytes);
  return bytes;
}

// Non-zero aborts the transfer: Shutdown() does not wait for a slow server.
int AbortWhenStopping(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // libcurl calls this regularly even while no data moves, so a silent server cannot hold up the
  // join in Shutdown().
  return static_cast<const Transfer*>(userData)->stopping->load() ? 1 : 0;
}

// The method, the headers and the body of a request other than a plain
// GET; the returned list is freed after the transfer.
curl_slist* SetMethodHeadersAndBody(CURL* curl, const HttpRequest& request) {
  if (request.method == "GET") {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  } else {
    // This replaces only the method word; it is POSTFIELDS below that makes libcurl send a body. A
    // DELETE without a body skips that, while a PUT, POST or PATCH sends even an empty one.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method != "DELETE" || !request.body.empty()) {
      // libcurl keeps this pointer and does not copy the body, so the request must stay alive and
      // unchanged until the transfer is over. The explicit size on the next line lets a body
      // contain zero bytes.
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
  }
  curl_slist* headers = nullptr;
  for (const std::string& header : request.headers) headers = curl_slist_append(headers, header.c_str());
  // A header name with nothing after the colon tells libcurl to leave out the header it would add
  // itself.
  if (request.method != "GET") headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip
  if (headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  return headers;
}
#else
void InitCurlOnce() {}
#endif

// Only `text` is lowered, so `prefix` must be given in lower case: "FILE" matches "file", but a
// prefix of "File" would match nothing.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char actual) {
           return std::tolower(static_cast<unsigned char>(actual)) == expected;
         });
}

// The caller must make sure that at + 3 is inside the vector. Each byte is widened to 32 unsigned
// bits first, because shifting a promoted int by 24 could run into the sign bit. Bytes 00 00 07 80
// give 1920.
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         std::uint32_t{b[at + 3]};
}

// Same precondition, for at + 1. Bytes 04 38 give 4 * 256 + 56 = 1080.
int BigEndian16(const std::vector<std::uint8_t>& b, size_t at) { return (b[at] << 8) | b[at + 1]; }

// Needs the first 24 bytes: 8 of signature, 4 of length, 4 of type and 4 each for width and
// height. Anything else returns a default ImageSize, whose format is Unknown.
ImageSize ReadPngSize(const std::vector<std::uint8_t>& b) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Signature, then the IHDR chunk: length (4), "IHDR", width (4), height (4).
  if (b.size() < 24 || !std::equal(kSignature, kSignature + 8, b.begin())) return {};
  if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return {};
  const std::uint32_t width = BigEndian32(b, 16);
  const std::uint32_t height = BigEndian32(b, 20);
  // The file stores unsigned 32-bit sizes but ImageSize holds ints; a larger value would turn
  // negative in the cast.
  constexpr auto kMax = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
  if (width == 0 || height == 0 || width > kMax || height > kMax) return {};
  return {ImageFormat::Png, static_cast<int>(width), static_cast<int>(height)};
}

// Walks from segment to segment until a frame header gives the size. Running out of bytes, or
// meeting damage on the way, returns format Unknown.
ImageSize ReadJpegSize(const std::vector<std::uint8_t>& b) {
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return {};
  size_t at = 2;
  // Guarantees that the marker's two bytes and the two length bytes after it can be read.
  while (at + 3 < b.size()) {
    if (b[at] != 0xFF) return {};  // not at a marker: damaged file
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte before a marker
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return {};  // end or scan data before any frame header
    const int length = BigEndian16(b, at + 2);
    // Start-of-frame markers C0..CF, except DHT (C4), JPG (C8) and DAC (CC):
    // length (2), precision (1), height (2), width (2).
    const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame) {
      // The fields up to the width take 2 + 1 + 2 + 2 = 7 bytes of the segment. Its last byte read
      // is at + 8, hence the test for at + 9.
      if (length < 7 || at + 9 > b.size()) return {};
      const int height = BigEndian16(b, at + 5);
      const int width = BigEndian16(b, at + 7);
      if (width == 0 || height == 0) return {};
      return {ImageFormat::Jpeg, width, height};
    }
    // The length counts its own two bytes, so less than 2 is damage.
    if (length < 2) return {};
    // The two marker bytes are not part of the length: a segment at 2 with length 16 puts the next
    // marker at 2 + 2 + 16 = 20.
    at += 2 + static_cast<size_t>(length);
  }
  return {};
}

}  // namespace

// A stream's state, shared by its handle and its transfer.
struct HttpStream::State {
  std::atomic<bool> open{true};       // false: nothing more reaches the caller
  std::atomic<bool> aborted{false};   // the transfer is to stop
  std::atomic<bool> finished{false};  // the transfer has ended (its thread may be joined)
  Http::Chunk chunk;                  // main thread only, like `ended`
  Http::Completion ended;
  std::mutex mutex;       // guards the two below
  // Set by RunStream while its loop runs and cleared before the handle is freed, both under the
  // mutex, so a wakeup cannot reach a dead handle.
  void* multi = nullptr;  // libcurl: woken by Abort()
  // The function a stream transport returned; empty for libcurl streams and once it has been
  // taken.
  std::function<void()> abortTransport;

  void Abort() {
    // Set before the wakeup, so that the woken loop finds it at its next check.
    aborted = true;
    std::function<void()> abortNow;
    {
      std::lock_guard lock(mutex);
#ifndef TRIVORA_NO_CURL
      if (multi != nullptr) curl_multi_wakeup(static_cast<CURLM*>(multi));
#endif
      // Taking the function out makes a second Abort() do nothing here, and a transfer that has
      // already ended is not aborted. It is called after the lock is released, so the transport's
      // code does not run under this mutex.
      if (!finished) abortNow = std::exchange(abortTransport, nullptr);
    }
    if (abortNow) abortNow();
  }
};

// A count of zero or less becomes one, since a queue without workers would never be served.
Http::Http(int workerCount) : mWorkerCount(std::max(1, workerCount)) {
  InitCurlOnce();
  // The workers hand every completion to the dispatcher up to Shutdown():
  // made first, the game's dispatcher outlives the game's client.
  MainThreadDispatcher::Instance();
}

// Does nothing more if Shutdown() was already called.
Http::~Http() { Shutdown(); }

Http& Http::Shared() { return SingleInstance<Http>::Get(); }

namespace {

HttpRequest GetOf(const std::string& url) {
  HttpRequest request;
  request.url = url;
  return request;
}

}  // namespace

// The two flags are isImage and anyStatus. Texts and bytes travel alike; the caller of GetText
// turns the body into a string with HttpResponse::Text().
void Http::GetText(const std::string& url, Completion done) { Enqueue({GetOf(url), false, false, std::move(done)}); }
void Http::GetBytes(const std::string& url, Completion done) { Enqueue({GetOf(url), false, false, std::move(done)}); }
void Http::GetImage(const std::string& url, Completion done) { Enqueue({GetOf(url), true, false, std::move(done)}); }
void Http::Send(HttpRequest request, Completion done) { Enqueue({std::move(request), false, true, std::move(done)}); }

void Http::SetTimeoutSeconds(int seconds) {
  // Zero would mean "no limit" to libcurl, so only positive values are taken.
  if (seconds <= 0) {
    Log::Warning("Http: ignoring a timeout of " + std::to_string(seconds) + " s; keeping " +
                 std::to_string(mTimeoutSeconds.load()) + " s");
    return;
  }
  mTimeoutSeconds = seconds;
}

// Conclude copies the decoder under the same lock, so one that is at work on a worker thread
// survives being replaced.
void Http::SetImageDecoder(ImageDecoder decoder) {
  std::lock_guard lock(mMutex);
  mImageDecoder = std::move(decoder);
}

void Http::SetTransport(Transport transport) {
  std::lock_guard lock(mMutex);
  mTransport = std::move(transport);
}

void Http::SetStreamTransport(StreamTransport transport) {
  std::lock_guard lock(mMutex);
  mStreamTransport = std::move(transport);
}

void Http::Enqueue(Request request) {
  Transport transport;
  {
    std::lock_guard lock(mMutex);
    // A refused request is dropped here: its completion is not called and it is not counted as
    // outstanding.
    if (mShutDown) {
      Log::Warning("Http: " + request.http.method + " " + AddressForLog(request.http.url) +
                   " refused: the client has shut down");
      return;
    }
    transport = mTransport;
    ++mOutstanding;
  }
  // A positive timeout in the request wins; 0 takes the client's, which is 20 s unless changed.
  const int timeoutSeconds = request.http.timeoutSeconds > 0 ? request.http.timeoutSeconds : mTimeoutSeconds.load();
  if (transport) {
    // The answer may arrive after Enqueue has returned, so the request is kept alive by the
    // callback that will need it.
    auto carried = std::make_shared<Request>(std::move(request));
    transport(carried->http, timeoutSeconds, [this, alive = mAlive, carried](HttpResponse response) {
      // Tested before anything touches `this`, because the client may be gone by the time a late
      // answer comes.
      if (!alive->load()) return;  // the client shut down meanwhile
      response.url = carried->http.url;
      // With a transport error Conclude is skipped; it would replace the reason with "HTTP status
      // 0".
      if (response.error.empty()) Conclude(*carried, false, response);
      Finish(std::move(*carried), std::move(response));
    });
    return;
  }
#ifdef TRIVORA_NO_CURL
  HttpResponse refused;
  refused.url = request.http.url;
  refused.error = "no HTTP transport is installed";
  Finish(std::move(request), std::move(refused));
  return;
#endif
  std::lock_guard lock(mMutex);
  // Threads start with the first queued request, so a client that only uses a transport has none.
  StartWorkersLocked();
  mQueue.push_back(std::move(request));
  mWorkAvailable.notify_one();
}

#ifndef TRIVORA_NO_CURL
// The caller holds mMutex. New workers wait for it in WorkerLoop until the caller has queued its
// request and let go.
void Http::StartWorkersLocked() {
  if (!mWorkers.empty()) return;
  for (int i = 0; i < mWorkerCount; ++i) mWorkers.emplace_back([this] { WorkerLoop(); });
}

void Http::WorkerLoop() {
  // An easy handle may not be used by two threads at once, so each worker has its own and reuses
  // it, which keeps connections open between requests.
  CURL* curl = curl_easy_init();
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mMutex);
      // The condition is tested before sleeping and after each wakeup, so neither work queued
      // earlier nor a spurious wakeup causes trouble. Stopping comes first: what is still queued
      // is not started.
      mWorkAvailable.wait(lock, [this] { return mStopping || !mQueue.empty(); });
      if (mStopping) break;
      request = std::move(mQueue.front());
      mQueue.pop_front();
    }
    HttpResponse response;
    // Without a handle the request still goes through Finish, so the caller gets an error and the
    // outstanding count falls.
    if (curl == nullptr) {
      response.url = request.http.url;
      response.error = "could not start a transfer";
    } else {
      response = Perform(curl, request);
    }
    Finish(std::move(request), std::move(response));
  }
  if (curl != nullptr) curl_easy_cleanup(curl);
}

HttpResponse Http::Perform(void* handle, const Request& request) {
  CURL* curl = static_cast<CURL*>(handle);
  HttpResponse response;
  response.url = request.http.url;
  char errorText[CURL_ERROR_SIZE] = {};
  Transfer transfer{&response.body, &mStopping};
  const long timeoutSeconds = request.http.timeoutSeconds > 0 ? request.http.timeoutSeconds : mTimeoutSeconds.load();

  // Clears the previous request's options, among them pointers to that call's locals, but keeps
  // the open connections.
  curl_easy_reset(curl);
  curl_easy_setopt(curl, CURLOPT_URL, request.http.url.c_str());
  // Only a GET may read a local file.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, request.http.method == "GET" ? "http,https,file" : "http,https");
  // A web server may send us elsewhere on the web, never into local files.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  // This limit covers the whole transfer, connecting included. The next line replaces libcurl's
  // separate default limit for connecting, which would otherwise cut in before a very long
  // timeout.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM tricks in a threaded program
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Trivora");
  // Refuses a body by its declared size; AppendBody counts the bytes that really arrive.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Progress calls are off by default; without this line AbortWhenStopping would not be called.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_slist* headers = SetMethodHeadersAndBody(curl, request.http);
  // A REST call leaves no connection open behind it: the services call
  // seldom, and a server that is stopped or moved is not waited on.
  if (request.anyStatus) curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);

  const CURLcode result = curl_easy_perform(curl);
  // libcurl reads the list during the transfer, so it can be freed only now.
  curl_slist_free_all(headers);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
  const char* scheme = nullptr;
  curl_easy_getinfo(curl, CURLINFO_SCHEME, &scheme);
  const bool isFile = scheme != nullptr && StartsWithNoCase(scheme, "file");

  if (result != CURLE_OK) {
    // Two ways to be too large: AppendBody stopped the transfer, or libcurl refused the size
    // itself.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      response.error = "the response is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else {
      // The buffer has the more detailed text but may be left empty, and then the general text for
      // the code is used.
      response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
    }
    response.body.clear();
    // A transfer cut short is no answer, whatever status came before the cut.
    if (request.anyStatus) response.statusCode = 0;
    return response;
  }
  Conclude(request, isFile, response);
  return response;
}
#else
void Http::StartWorkersLocked() {}
void Http::WorkerLoop() {}
HttpResponse Http::Perform(void*, const Request& request) {
  HttpResponse response;
  response.url = request.http.url;
  return response;
}
#endif

// Called only for a transfer that worked. A 204 passes, a 304 or 404 fails, and the body of a
// refusal stays in the response for the caller to read.
void Http::Conclude(const Request& request, bool isFile, HttpResponse& response) {
  if (!isFile && (response.statusCode < 200 || response.statusCode > 299)) {
    response.error = "HTTP status " + std::to_string(response.statusCode);
    return;
  }
  response.success = true;

  if (request.isImage) {
    // The header is checked even with no decoder installed, so a completion with `success` always
    // has an image size.
    response.image = ReadImageSize(response.body);
    if (response.image.format == ImageFormat::Unknown) {
      response.success = false;
      response.error = "not a PNG or JPEG image";
      return;
    }
    // Decoding works on a copy outside the lock, so it does not hold up the queue or the other
    // workers.
    ImageDecoder decoder;
    {
      std::lock_guard lock(mMutex);
      decoder = mImageDecoder;
    }
    if (decoder && !decoder(response)) {
      response.success = false;
      response.error = "the image could not be decoded";
      response.pixelsRgba.clear();
    }
  }
}

// Takes both by value because the posted callback must own the completion and the response after
// the worker has moved on.
void Http::Finish(Request request, HttpResponse response) {
  const std::string what = request.http.method + " " + AddressForLog(request.http.url);
  if (response.success) {
    Log::Info("Http: " + what + " -> " + std::to_string(response.statusCode) + " (" +
              std::to_string(response.body.size()) + " bytes)");
  } else if (request.anyStatus && response.statusCode != 0) {
    // A refusal is the REST client's to judge (a 401 asks for a fresh token).
    Log::Info("Http: " + what + " -> " + std::to_string(response.statusCode));
  } else {
    Log::Warning("Http: " + what + " failed: " + response.error);
  }
  MainThreadDispatcher::Instance().Post(
      [alive = mAlive, done = std::move(request.done), response = std::move(response)] {
        if (alive->load() && done) done(response);
      });
  // The count falls only after the Post, so that an idle client has every completion already at
  // the dispatcher.
  std::lock_guard lock(mMutex);
  --mOutstanding;
  mIdle.notify_all();
}

// Idle means posted, not run: the callbacks still wait for the dispatcher to run them on the main
// thread.
bool Http::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mMutex);
  return mIdle.wait_for(lock, timeout, [this] { return mOutstanding == 0; });
}

void Http::Shutdown() {
  std::vector<std::thread> workers;
  std::vector<StreamThread> streams;
  {
    std::lock_guard lock(mMutex);
    if (mShutDown) return;
    mShutDown = true;
    mStopping = true;
    // Queued requests will not reach Finish, so they are taken off here. With 5 outstanding and 3
    // of them queued, 2 remain for the running transfers to count down.
    mOutstanding -= static_cast<int>(mQueue.size());
    mQueue.clear();
    // The threads are moved out so that they can be joined without the lock; a worker needs mMutex
    // to finish, and joining under it would deadlock.
    workers.swap(mWorkers);
    streams.swap(mStreams);
    mWorkAvailable.notify_all();
    mIdle.notify_all();
  }
  // All streams are told to stop before any thread is joined, so they wind down side by side and
  // not one after another.
  for (StreamThread& stream : streams) stream.state->Abort();
  for (auto& worker : workers) worker.join();
  for (StreamThread& stream : streams) stream.thread.join();
  // Main thread, like every posted completion: none of them runs after this.
  *mAlive = false;
}

// ---- Streams ----

namespace {

// The piece is an owned string because libcurl's buffer is reused after the callback. The flags
// are read when the posted call runs, so a Close() in between also drops pieces already waiting.
void PostChunk(const std::shared_ptr<HttpStream::State>& state, const std::shared_ptr<std::atomic<bool>>& alive,
               std::string piece) {
  MainThreadDispatcher::Instance().Post([state, alive, piece = std::move(piece)] {
    if (!alive->load() || !state->open) return;
    if (state->chunk) state->chunk(piece);
  });
}

void PostEnd(const std::shared_ptr<HttpStream::State>& state, const std::shared_ptr<std::atomic<bool>>& alive,
             HttpResponse response) {
  // Set on the transfer's thread at once, without waiting for the main thread, so that OpenStream
  // can reap the thread even if the end is still queued.
  state->finished = true;
  MainThreadDispatcher::Instance().Post([state, alive, response = std::move(response)] {
    // The exchange lets the end through once at most and not after Close(). The stream already
    // reads as closed inside the `ended` callback.
    if (!alive->load() || !state->open.exchange(false)) return;
    if (state->ended) state->ended(response);
  });
}

}  // namespace

// Dropping the last handle closes the stream, so the caller has to keep the pointer for as long as
// it wants data. The state itself lives on with the transfer.
HttpStream::~HttpStream() { Close(); }

void HttpStream::Close() {
  // Closed first, so that whatever the abort still triggers is ignored. This does not wait for the
  // thread to end.
  mState->open = false;
  mState->Abort();
}

bool HttpStream::IsOpen() const { return mState->open; }

std::shared_ptr<HttpStream> Http::OpenStream(HttpRequest request, int idleSeconds, Chunk chunk, Completion ended) {
  auto state = std::make_shared<HttpStream::State>();
  state->chunk = std::move(chunk);
  state->ended = std::move(ended);
  auto stream = std::make_shared<HttpStream>(state);
  if (request.timeoutSeconds <= 0) request.timeoutSeconds = mTimeoutSeconds.load();
  StreamTransport transport;
  {
    std::lock_guard lock(mMutex);
    if (mShutDown) {
      Log::Warning("Http: stream " + AddressForLog(request.url) + " refused: the client has shut down");
      // The caller gets a closed stream, not a null pointer, and `ended` is not called.
      state->open = false;
      return stream;
    }
    transport = mStreamTransport;
  }
  const std::string url = request.url;
  if (transport) {
    auto abort = transport(
        request, request.timeoutSeconds, idleSeconds,
        [state, alive = mAlive](std::string_view piece) { PostChunk(state, alive, std::string(piece)); },
        [state, alive = mAlive, url](HttpResponse response) {
          response.url = url;
          response.success = response.error.empty() && response.statusCode >= 200 && response.statusCode <= 299;
          PostEnd(state, alive, std::move(response));
        });
    std::lock_guard lock(state->mutex);
    // The transport may have ended the stream before it returned; then there is nothing left to
    // abort.
    if (!state->finished) state->abortTransport = std::move(abort);
    return stream;
  }
#ifdef TRIVORA_NO_CURL
  HttpResponse refused;
  refused.url = url;
  refused.error = "no HTTP transport is installed";
  PostEnd(state, mAlive, std::move(refused));
#else
  std::lock_guard lock(mMutex);
  // Threads of streams that ended are joined here, so that a long game
  // does not collect them.
  std::erase_if(mStreams, [](StreamThread& ended) {
    // `finished` is set in the last step of RunStream, so the join below is short.
    if (!ended.state->finished) return false;
    ended.thread.join();
    return true;
  });
  mStreams.push_back({state, std::thread([this, request = std::move(request), idleSeconds, state] {
                        RunStream(request, idleSeconds, state);
                      })});
#endif
  return stream;
}

#ifndef TRIVORA_NO_CURL
namespace {

// What ReceiveStream can reach; the pointers lead to RunStream's locals and arguments. `lastData`
// starts at construction, so the idle limit also covers connecting and waiting for the first byte.
struct StreamTransfer {
  CURL* curl = nullptr;
  HttpResponse* response = nullptr;
  const std::shared_ptr<HttpStream::State>* state = nullptr;
  const std::shared_ptr<std::atomic<bool>>* alive = nullptr;
  bool tooLarge = false;
  std::chrono::steady_clock::time_point lastData = std::chrono::steady_clock::now();
};

size_t ReceiveStream(char* data, size_t size, size_t count, void* userData) {
  auto& transfer = *static_cast<StreamTransfer*>(userData);
  const size_t bytes = size * count;
  transfer.lastData = std::chrono::steady_clock::now();
  long status = 0;
  curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &status);
  // Pieces of a 2xx answer are passed on and not collected, so a stream's total length has no
  // limit; kMaxBodyBytes applies only to the body of a refusal.
  if (status >= 200 && status <= 299) {
    PostChunk(*transfer.state, *transfer.alive, std::string(data, bytes));
    return bytes;
  }
  // A refusal's body: the server's reason.
  if (transfer.response->body.size() + bytes > Http::kMaxBodyBytes) {
    transfer.tooLarge = true;
    return 0;
  }
  transfer.response->body.insert(transfer.response->body.end(), data, data + bytes);
  return bytes;
}

}  // namespace

// Uses the multi interface, whose poll Abort() can wake from another thread. The loop ends when
// the transfer is done, closed or idle too long, or when libcurl fails; each way out leads to one
// PostEnd.
void Http::RunStream(const HttpRequest& request, int idleSeconds, const std::shared_ptr<HttpStream::State>& state) {
  HttpResponse response;
  CURL* curl = curl_easy_init();
  CURLM* multi = curl_multi_init();
  if (curl == nullptr || multi == nullptr) {
    if (curl != nullptr) curl_easy_cleanup(curl);
    if (multi != nullptr) curl_multi_cleanup(multi);
    response.error = "could not start a transfer";
    PostEnd(state, mAlive, std::move(response));
    return;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  StreamTransfer transfer;
  transfer.curl = curl;
  transfer.response = &response;
  transfer.state = &state;
  transfer.alive = &mAlive;
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Trivora");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ReceiveStream);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Only connecting is limited, since a healthy stream may stay open indefinitely; the idle check
  // in the loop handles a silent one. Redirects are not followed, so a 3xx ends as a refusal.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.timeoutSeconds));
  curl_slist* headers = SetMethodHeadersAndBody(curl, request);
  curl_multi_add_handle(multi, curl);
  {
    // From here Abort() can wake the poll. An abort that came earlier is caught by the check at
    // the top of the loop.
    std::lock_guard lock(state->mutex);
    state->multi = multi;
  }
  const auto idle = std::chrono::seconds(idleSeconds);
  CURLcode result = CURLE_OK;
  bool finished = false;
  while (!finished) {
    if (state->aborted || mStopping) {
      response.error = "closed by the game";
      break;
    }
    // Looked at between polls of at most 250 ms, so a limit of 30 s takes effect up to about a
    // quarter of a second late.
    if (std::chrono::steady_clock::now() - transfer.lastData > idle) {
      response.error = "nothing arrived for " + std::to_string(idleSeconds) + " s";
      break;
    }
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      response.error = "the HTTP library failed";
      break;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg == CURLMSG_DONE) {
        result = message->data.result;
        finished = true;
      }
    }
    // Returns early when data arrives or Abort() wakes it.
    if (!finished) curl_multi_poll(multi, nullptr, 0, 250, nullptr);
  }
  {
    // Must come before curl_multi_cleanup, or Abort() could wake a freed handle.
    std::lock_guard lock(state->mutex);
    state->multi = nullptr;
  }
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
  // After a break out of the loop, `finished` is false and the reason set there is kept.
  if (finished && result != CURLE_OK) {
    response.error = transfer.tooLarge      ? "the answer is larger than " + std::to_string(kMaxBodyBytes) + " bytes"
                     : errorText[0] != '\0' ? std::string(errorText)
                                            : std::string(curl_easy_strerror(result));
  }
  response.url = request.url;
  response.success = response.error.empty() && response.statusCode >= 200 && response.statusCode <= 299;
  // The easy handle has to leave the multi handle before either is freed, and the header list goes
  // once no transfer can read it.
  curl_multi_remove_handle(multi, curl);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  curl_multi_cleanup(multi);
  PostEnd(state, mAlive, std::move(response));
}
#else
void Http::RunStream(const HttpRequest&, int, const std::shared_ptr<HttpStream::State>&) {}
#endif

// Each reader checks its own signature, so trying them in turn is enough; a file that is neither
// comes back from the JPEG reader as Unknown.
ImageSize Http::ReadImageSize(const std::vector<std::uint8_t>& bytes) {
  const ImageSize png = ReadPngSize(bytes);
  return png.format != ImageFormat::Unknown ? png : ReadJpegSize(bytes);
}

}  // namespace engine
