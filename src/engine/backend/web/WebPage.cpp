#include "engine/backend/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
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

EM_JS(void, trivora_page_fetch, (int id, const char* urlText, int timeoutMs), {
  const url = UTF8ToString(urlText);
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeoutMs);
  const finish = (status, bytes, error) => {
    clearTimeout(timer);
    let data = 0;
    if (bytes && bytes.length > 0) {
      data = _malloc(bytes.length);
      HEAPU8.set(bytes, data);
    }
    const errorText = error ? allocateUTF8(error) : 0;
    Module._trivora_page_fetch_finished(id, status, data, bytes ? bytes.length : 0, errorText);
  };
  fetch(url, {signal: controller.signal, credentials: 'same-origin'})
      .then((response) => response.arrayBuffer().then((buffer) => finish(response.status, new Uint8Array(buffer), null)))
      .catch((error) => finish(0, null, controller.signal.aborted ? 'timed out' : String(error)));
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

EMSCRIPTEN_KEEPALIVE void trivora_page_fetch_finished(int id, int status, std::uint8_t* data, int size, char* error) {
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

void WebPage::Install() {
  trivora_page_link_sdl_helpers();
  Http::Shared().SetTransport([](const std::string& url, int timeoutSeconds, Http::Arrival arrived) {
    static int nextId = 1;
    const int id = nextId++;
    PendingFetches().emplace(id, std::move(arrived));
    trivora_page_fetch(id, url.c_str(), timeoutSeconds * 1000);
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
