#include "engine/Http.h"

// The web build has no libcurl: its requests go through the transport the
// browser backend installs.
#ifndef TRIVORA_NO_CURL
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"

namespace engine {
namespace {

#ifndef TRIVORA_NO_CURL
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  std::vector<std::uint8_t>* body;
  const std::atomic<bool>* stopping;
  bool tooLarge = false;
};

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
  return static_cast<const Transfer*>(userData)->stopping->load() ? 1 : 0;
}
#else
void InitCurlOnce() {}
#endif

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char expected, char actual) { return std::tolower(static_cast<unsigned char>(actual)) == expected; });
}

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         std::uint32_t{b[at + 3]};
}

int BigEndian16(const std::vector<std::uint8_t>& b, size_t at) { return (b[at] << 8) | b[at + 1]; }

ImageSize ReadPngSize(const std::vector<std::uint8_t>& b) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Signature, then the IHDR chunk: length (4), "IHDR", width (4), height (4).
  if (b.size() < 24 || !std::equal(kSignature, kSignature + 8, b.begin())) return {};
  if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return {};
  const std::uint32_t width = BigEndian32(b, 16);
  const std::uint32_t height = BigEndian32(b, 20);
  constexpr auto kMax = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
  if (width == 0 || height == 0 || width > kMax || height > kMax) return {};
  return {ImageFormat::Png, static_cast<int>(width), static_cast<int>(height)};
}

ImageSize ReadJpegSize(const std::vector<std::uint8_t>& b) {
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return {};
  size_t at = 2;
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
      if (length < 7 || at + 9 > b.size()) return {};
      const int height = BigEndian16(b, at + 5);
      const int width = BigEndian16(b, at + 7);
      if (width == 0 || height == 0) return {};
      return {ImageFormat::Jpeg, width, height};
    }
    if (length < 2) return {};
    at += 2 + static_cast<size_t>(length);
  }
  return {};
}

}  // namespace

Http::Http(int workerCount) : mWorkerCount(std::max(1, workerCount)) { InitCurlOnce(); }

Http::~Http() { Shutdown(); }

Http& Http::Shared() {
  static Http shared;
  return shared;
}

void Http::GetText(const std::string& url, Completion done) { Enqueue(url, false, std::move(done)); }
void Http::GetBytes(const std::string& url, Completion done) { Enqueue(url, false, std::move(done)); }
void Http::GetImage(const std::string& url, Completion done) { Enqueue(url, true, std::move(done)); }

void Http::SetTimeoutSeconds(int seconds) {
  if (seconds <= 0) {
    Log::Warning("Http: ignoring a timeout of " + std::to_string(seconds) + " s; keeping " +
                 std::to_string(mTimeoutSeconds.load()) + " s");
    return;
  }
  mTimeoutSeconds = seconds;
}

void Http::SetImageDecoder(ImageDecoder decoder) {
  std::lock_guard lock(mMutex);
  mImageDecoder = std::move(decoder);
}

void Http::SetTransport(Transport transport) {
  std::lock_guard lock(mMutex);
  mTransport = std::move(transport);
}

void Http::Enqueue(const std::string& url, bool isImage, Completion done) {
  Transport transport;
  {
    std::lock_guard lock(mMutex);
    if (mShutDown) {
      Log::Warning("Http: GET " + AddressForLog(url) + " refused: the client has shut down");
      return;
    }
    transport = mTransport;
    if (transport) ++mOutstanding;
  }
  if (transport) {
    auto request = std::make_shared<Request>(Request{url, isImage, std::move(done)});
    transport(url, mTimeoutSeconds.load(), [this, alive = mAlive, request](HttpResponse response) {
      if (!alive->load()) return;  // the client shut down meanwhile
      response.url = request->url;
      if (response.error.empty()) Conclude(*request, false, response);
      Finish(std::move(*request), std::move(response));
    });
    return;
  }
#ifdef TRIVORA_NO_CURL
  HttpResponse refused;
  refused.url = url;
  refused.error = "no HTTP transport is installed";
  {
    std::lock_guard lock(mMutex);
    ++mOutstanding;
  }
  Finish({url, isImage, std::move(done)}, std::move(refused));
  return;
#endif
  std::lock_guard lock(mMutex);
  StartWorkersLocked();
  mQueue.push_back({url, isImage, std::move(done)});
  ++mOutstanding;
  mWorkAvailable.notify_one();
}

#ifndef TRIVORA_NO_CURL
void Http::StartWorkersLocked() {
  if (!mWorkers.empty()) return;
  for (int i = 0; i < mWorkerCount; ++i) mWorkers.emplace_back([this] { WorkerLoop(); });
}

void Http::WorkerLoop() {
  CURL* curl = curl_easy_init();
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mMutex);
      mWorkAvailable.wait(lock, [this] { return mStopping || !mQueue.empty(); });
      if (mStopping) break;
      request = std::move(mQueue.front());
      mQueue.pop_front();
    }
    HttpResponse response;
    if (curl == nullptr) {
      response.url = request.url;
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
  response.url = request.url;
  char errorText[CURL_ERROR_SIZE] = {};
  Transfer transfer{&response.body, &mStopping};
  const long timeoutSeconds = mTimeoutSeconds.load();

  curl_easy_reset(curl);
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A web server may send us elsewhere on the web, never into local files.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM tricks in a threaded program
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Trivora");
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

  const CURLcode result = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
  const char* scheme = nullptr;
  curl_easy_getinfo(curl, CURLINFO_SCHEME, &scheme);
  const bool isFile = scheme != nullptr && StartsWithNoCase(scheme, "file");

  if (result != CURLE_OK) {
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      response.error = "the response is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else {
      response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
    }
    response.body.clear();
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
  response.url = request.url;
  return response;
}
#endif

void Http::Conclude(const Request& request, bool isFile, HttpResponse& response) {
  if (!isFile && (response.statusCode < 200 || response.statusCode > 299)) {
    response.error = "HTTP status " + std::to_string(response.statusCode);
    return;
  }
  response.success = true;

  if (request.isImage) {
    response.image = ReadImageSize(response.body);
    if (response.image.format == ImageFormat::Unknown) {
      response.success = false;
      response.error = "not a PNG or JPEG image";
      return;
    }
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

void Http::Finish(Request request, HttpResponse response) {
  const std::string address = AddressForLog(request.url);
  if (response.success) {
    Log::Info("Http: GET " + address + " -> " + std::to_string(response.statusCode) + " (" +
              std::to_string(response.body.size()) + " bytes)");
  } else {
    Log::Warning("Http: GET " + address + " failed: " + response.error);
  }
  MainThreadDispatcher::Instance().Post(
      [alive = mAlive, done = std::move(request.done), response = std::move(response)] {
        if (alive->load() && done) done(response);
      });
  std::lock_guard lock(mMutex);
  --mOutstanding;
  mIdle.notify_all();
}

bool Http::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mMutex);
  return mIdle.wait_for(lock, timeout, [this] { return mOutstanding == 0; });
}

void Http::Shutdown() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mMutex);
    if (mShutDown) return;
    mShutDown = true;
    mStopping = true;
    mOutstanding -= static_cast<int>(mQueue.size());
    mQueue.clear();
    workers.swap(mWorkers);
    mWorkAvailable.notify_all();
    mIdle.notify_all();
  }
  for (auto& worker : workers) worker.join();
  // Main thread, like every posted completion: none of them runs after this.
  *mAlive = false;
}

ImageSize Http::ReadImageSize(const std::vector<std::uint8_t>& bytes) {
  const ImageSize png = ReadPngSize(bytes);
  return png.format != ImageFormat::Unknown ? png : ReadJpegSize(bytes);
}

}  // namespace engine
