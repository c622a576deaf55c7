#include "engine/backend/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Http.h"
#include "engine/Log.h"

namespace engine {
namespace {

int& FinishedSyncs() {
  static int count = 0;
  return count;
}

// Requests under way through fetch(), by the id their answer comes back with.
std::map<int, Http::Arrival>& PendingFetches() {
  static std::map<int, Http::Arrival> pending;
  return pending;
}

// The streams among them, by the same id.
std::map<int, Http::Chunk>& PendingChunks() {
  static std::map<int, Http::Chunk> pending;
  return pending;
}

int NextFetchId() {
  static int next = 1;
  return next++;
}

std::string HeaderLines(const std::vector<std::string>& headers) {
  std::string lines;
  for (const std::string& header : headers) lines += header + "\n";
  return lines;
}

std::function<void()>& FrameFunction() {
  static std::function<void()> frame;
  return frame;
}

void RunOneFrame() { FrameFunction()(); }

}  // namespace
}  // namespace engine

// The page's side, in JavaScript. Module.trivoraPage (see the page's
// script) holds the state the browser keeps between calls.

// The copy of the data folder into IndexedDB (coalesced in the page's script).
EM_JS(void, trivora_page_sync, (), { Module.trivoraPage.sync(); });

// One request through fetch(): the method, the headers ("Name: value"
// lines), the body; the answer comes back through trivora_page_fetch_finished.
// A streaming one (`idleMs` > 0) hands each piece of a 2xx body to
// trivora_page_stream_chunk as it arrives and ends when the server closes
// it, nothing arrives for `idleMs`, or the game aborts it.
EM_JS(void, trivora_page_fetch, (int id, const char* methodText, const char* urlText, const char* headerText,
                                 const char* bodyData, int bodySize, int timeoutMs, int idleMs), {
  const page = Module.trivoraPage;
  page.fetches = page.fetches || {};
  const url = UTF8ToString(urlText);
  const headers = {};
  UTF8ToString(headerText).split('\n').forEach((line) => {
    const colon = line.indexOf(':');
    if (colon > 0) headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
  });
  const controller = new AbortController();
  const state = {controller: controller, why: null};
  page.fetches[id] = state;
  const stop = (why) => { if (!state.why) state.why = why; controller.abort(); };
  let timer = setTimeout(() => stop('timed out'), timeoutMs);
  const finish = (status, bytes, error) => {
    clearTimeout(timer);
    if (page.fetches[id] !== state) return;  // aborted by the game: nobody waits
    delete page.fetches[id];
    let data = 0;
    if (bytes && bytes.length > 0) {
      data = _malloc(bytes.length);
      HEAPU8.set(bytes, data);
    }
    const errorText = error ? allocateUTF8(error) : 0;
    Module._trivora_page_fetch_finished(id, status, data, bytes ? bytes.length : 0, errorText);
  };
  const failed = (status, error) => finish(status, null, state.why || String(error));
  const init = {method: UTF8ToString(methodText), headers: headers, signal: controller.signal, credentials: 'same-origin'};
  if (bodySize > 0) init.body = HEAPU8.slice(bodyData, bodyData + bodySize);
  fetch(url, init).then((response) => {
    if (idleMs <= 0 || !response.ok || !response.body) {
      return response.arrayBuffer().then((buffer) => finish(response.status, new Uint8Array(buffer), null),
                                         (error) => failed(0, error));
    }
    clearTimeout(timer);  // connected: from now on silence is what counts
    const reader = response.body.getReader();
    const pump = () => {
      timer = setTimeout(() => stop('nothing arrived for ' + Math.round(idleMs / 1000) + ' s'), idleMs);
      return reader.read().then((piece) => {
        clearTimeout(timer);
        if (piece.done) return finish(response.status, null, null);
        if (page.fetches[id] !== state) return;
        const data = _malloc(piece.value.length);
        HEAPU8.set(piece.value, data);
        Module._trivora_page_stream_chunk(id, data, piece.value.length);
        return pump();
      });
    };
    return pump().catch((error) => failed(response.status, error));
  }).catch((error) => failed(0, error));
});

// The game gave up on a request or closed a stream: nothing more of it arrives.
EM_JS(void, trivora_page_fetch_abort, (int id), {
  const page = Module.trivoraPage;
  const state = page.fetches && page.fetches[id];
  if (!state) return;
  delete page.fetches[id];
  state.why = 'closed by the game';
  state.controller.abort();
});

EM_JS(int, trivora_page_open_tab, (const char* urlText), {
  window.open(UTF8ToString(urlText), '_blank', 'noopener,noreferrer');
  // With "noopener" browsers return null even when the tab opened.
  return 1;
});

EM_JS(int, trivora_page_copy, (const char* text), {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(UTF8ToString(text)).catch((error) => console.warn('WebPage: clipboard refused: ' + error));
  return 1;
});

EM_JS(int, trivora_page_share, (const char* subjectText, const char* bodyText), {
  if (!navigator.share) return 0;
  const data = {title: UTF8ToString(subjectText), text: UTF8ToString(bodyText)};
  if (navigator.canShare && !navigator.canShare(data)) return 0;
  navigator.share(data).catch((error) => console.warn('WebPage: share cancelled: ' + error));
  return 1;
});

extern "C" {

// In the page's library (tools/web/page/library.js).
void trivora_page_link_sdl_helpers();

EMSCRIPTEN_KEEPALIVE void trivora_page_sync_finished(int stored) {
  if (stored) ++engine::FinishedSyncs();
}

EMSCRIPTEN_KEEPALIVE void trivora_page_stream_chunk(int id, char* data, int size) {
  const auto found = engine::PendingChunks().find(id);
  if (found != engine::PendingChunks().end() && size > 0) {
    const engine::Http::Chunk chunk = found->second;  // the handler may close the stream
    chunk(std::string_view(data, static_cast<std::size_t>(size)));
  }
  std::free(data);
}

EMSCRIPTEN_KEEPALIVE void trivora_page_fetch_finished(int id, int status, std::uint8_t* data, int size, char* error) {
  engine::PendingChunks().erase(id);
  auto& pending = engine::PendingFetches();
  const auto found = pending.find(id);
  engine::HttpResponse response;
  response.statusCode = status;
  if (data != nullptr && size > 0) response.body.assign(data, data + size);
  if (error != nullptr) response.error = error;
  std::free(data);
  std::free(error);
  if (found == pending.end()) return;
  engine::Http::Arrival arrived = std::move(found->second);
  pending.erase(found);
  arrived(std::move(response));
}

}  // extern "C"

namespace engine {
namespace {

// Starts one fetch; `idleSeconds` > 0 makes it a stream.
void StartFetch(int id, const HttpRequest& request, int timeoutSeconds, int idleSeconds) {
  trivora_page_fetch(id, request.method.c_str(), request.url.c_str(), HeaderLines(request.headers).c_str(),
                     request.body.data(), static_cast<int>(request.body.size()), timeoutSeconds * 1000,
                     idleSeconds * 1000);
}

}  // namespace

void WebPage::Install() {
  trivora_page_link_sdl_helpers();
  Http::Shared().SetTransport([](const HttpRequest& request, int timeoutSeconds, Http::Arrival arrived) {
    const int id = NextFetchId();
    PendingFetches().emplace(id, std::move(arrived));
    StartFetch(id, request, timeoutSeconds, 0);
  });
  Http::Shared().SetStreamTransport([](const HttpRequest& request, int timeoutSeconds, int idleSeconds,
                                       Http::Chunk chunk, Http::Arrival ended) {
    const int id = NextFetchId();
    PendingFetches().emplace(id, std::move(ended));
    PendingChunks().emplace(id, std::move(chunk));
    StartFetch(id, request, timeoutSeconds, std::max(1, idleSeconds));
    return std::function<void()>([id] {
      PendingFetches().erase(id);
      PendingChunks().erase(id);
      trivora_page_fetch_abort(id);
    });
  });
  AtomicFile::SetWriteObserver([](const std::filesystem::path& path) {
    if (path.string().rfind(kDataFolder, 0) == 0) SyncDataFolder();
  });
  Application::SetUrlLauncher([](const std::string& url) { return trivora_page_open_tab(url.c_str()) != 0; });
  Application::SetClipboardWriter([](const std::string& text) { return trivora_page_copy(text.c_str()) != 0; });
}

void WebPage::RunMainLoop(std::function<void()> frame) {
  FrameFunction() = std::move(frame);
  // 0 frames a second: the browser's own animation frames pace the game.
  emscripten_set_main_loop(RunOneFrame, 0, 1);
  std::abort();  // not reached: the loop above never returns
}

void WebPage::SyncDataFolder() { trivora_page_sync(); }

int WebPage::finishedSyncs() { return FinishedSyncs(); }

bool WebPage::Share(const std::string& subject, const std::string& text) {
  if (trivora_page_share(subject.c_str(), text.c_str()) != 0) return true;
  const std::string both = subject.empty() ? text : (text.empty() ? subject : subject + "\n\n" + text);
  return trivora_page_copy(both.c_str()) != 0;
}

}  // namespace engine
