#include "app/web/WebShareSheet.h"

#include "engine/Log.h"
#include "engine/backend/web/WebPage.h"

namespace app {

void WebShareSheet::Share(const std::string& subject, const std::string& text) {
  if (engine::WebPage::Share(subject, text)) {
    engine::Log::Info("ShareSheet: the invitation went to the browser's share sheet or clipboard");
  } else {
    engine::Log::Warning("ShareSheet: this browser can neither share nor copy the invitation");
  }
}

}  // namespace app
