#include "services/firebase/rest/RestClient.h"

// The browser build has no libcurl: its cloud database goes through
// engine::Http (the page's Fetch) and only the escaping here is used.
#ifndef TRIVORA_NO_CURL
#include <curl/curl.h>
#endif

#include <chrono>
#include <mutex>

namespace services {

#ifndef TRIVORA_NO_CURL
namespace {

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  RestResponse* response = nullptr;
  const EventStreamConnection::ChunkHandler* onChunk = nullptr;  // streaming only
  CURL* curl = nullptr;
  bool tooLarge = false;
  bool closedByHandler = false;
  std::chrono::steady_clock::time_point lastData = std::chrono::steady_clock::now();
};

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  transfer.lastData = std::chrono::steady_clock::now();
  long status = 0;
  curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &status);
  if (transfer.onChunk && status == 200) {
    if (!(*transfer.onChunk)(std::string_view(data, bytes))) {
      transfer.closedByHandler = true;
      return 0;
    }
    return bytes;
  }
  if (transfer.response->body.size() + bytes > RestClient::kMaxBodyBytes) {
    transfer.tooLarge = true;
    return 0;
  }
  transfer.response->body.append(data, bytes);
  return bytes;
}

// Common options; the returned list must be freed after the transfer.
curl_slist* Prepare(CURL* curl, const RestRequest& request, Transfer& transfer, char* errorText) {
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Trivora");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.timeoutSeconds));
  if (request.method == "GET") {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method != "DELETE" || !request.body.empty()) {
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
  }
  curl_slist* headers = nullptr;
  for (const std::string& header : request.headers) headers = curl_slist_append(headers, header.c_str());
  headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip for small bodies
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  return headers;
}

void Conclude(CURL* curl, CURLcode result, const Transfer& transfer, const char* errorText, RestResponse& response) {
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  if (result == CURLE_OK) return;
  if (transfer.closedByHandler) return;
  if (transfer.tooLarge) {
    response.error = "the answer is larger than " + std::to_string(RestClient::kMaxBodyBytes) + " bytes";
  } else {
    response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
  }
  // A transfer cut short is no answer, whatever status came before the cut.
  if (!transfer.onChunk) response.status = 0;
}

}  // namespace

RestResponse RestClient::Perform(const RestRequest& request) {
  InitialiseCurlOnce();
  RestResponse response;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    response.error = "the HTTP library could not start a transfer";
    return response;
  }
  Transfer transfer;
  transfer.response = &response;
  transfer.curl = curl;
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = Prepare(curl, request, transfer, errorText);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds));
  const CURLcode result = curl_easy_perform(curl);
  Conclude(curl, result, transfer, errorText, response);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

#endif

std::string RestClient::Escape(std::string_view text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '_' || byte == '.' || byte == '~';
    if (plain) {
      escaped.push_back(c);
    } else {
      escaped.push_back('%');
      escaped.push_back(kHex[byte >> 4]);
      escaped.push_back(kHex[byte & 0x0f]);
    }
  }
  return escaped;
}

#ifndef TRIVORA_NO_CURL
EventStreamConnection::EventStreamConnection() { InitialiseCurlOnce(); }

EventStreamConnection::~EventStreamConnection() = default;

void EventStreamConnection::Abort() {
  std::lock_guard lock(mMutex);
  mAborted = true;
  if (mMulti != nullptr) curl_multi_wakeup(static_cast<CURLM*>(mMulti));
}

RestResponse EventStreamConnection::Open(const RestRequest& request, int idleSeconds, const ChunkHandler& onChunk) {
  RestResponse response;
  CURL* curl = curl_easy_init();
  CURLM* multi = curl_multi_init();
  if (curl == nullptr || multi == nullptr) {
    if (curl != nullptr) curl_easy_cleanup(curl);
    if (multi != nullptr) curl_multi_cleanup(multi);
    response.error = "the HTTP library could not start a transfer";
    return response;
  }
  Transfer transfer;
  transfer.response = &response;
  transfer.onChunk = &onChunk;
  transfer.curl = curl;
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = Prepare(curl, request, transfer, errorText);
  curl_multi_add_handle(multi, curl);
  {
    std::lock_guard lock(mMutex);
    mMulti = multi;
  }
  const auto idle = std::chrono::seconds(idleSeconds);
  CURLcode result = CURLE_OK;
  bool finished = false;
  while (!finished) {
    if (mAborted) {
      response.error = "closed by the game";
      break;
    }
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
    if (!finished) curl_multi_poll(multi, nullptr, 0, 250, nullptr);
  }
  {
    std::lock_guard lock(mMutex);
    mMulti = nullptr;
  }
  if (finished) {
    Conclude(curl, result, transfer, errorText, response);
  } else {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  }
  curl_multi_remove_handle(multi, curl);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  curl_multi_cleanup(multi);
  return response;
}

#endif

}  // namespace services
