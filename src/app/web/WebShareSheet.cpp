#include "app/web/WebShareSheet.h"

#include "engine/Log.h"
#include "engine/backend/web/WebPage.h"

namespace app {

// The page tells only whether the browser took the invitation, not which
// way: a taken one counts as the browser's own sheet, which speaks for itself.
services::ShareSheet::Outcome WebShareSheet::Share(const std::string& subject, const std::string& text) {
  if (engine::WebPage::Share(subject, text)) {
    engine::Log::Info("ShareSheet: the invitation went to the browser's share sheet or clipboard");
    return Outcome::SheetOpened;
  }
  engine::Log::Warning("ShareSheet: this browser can neither share nor copy the invitation");
  return Outcome::Failed;
}

}  // namespace app
