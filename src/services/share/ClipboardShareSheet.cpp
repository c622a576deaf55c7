#include "services/share/ClipboardShareSheet.h"

#include "engine/Application.h"
#include "engine/Log.h"

namespace services {
namespace {

ShareSheet*& InstalledInstance() {
  static ShareSheet* installed = nullptr;
  return installed;
}

}  // namespace

ShareSheet& ShareSheet::DefaultInstance() {
  if (ShareSheet* installed = InstalledInstance()) return *installed;
  static ClipboardShareSheet local;
  return local;
}

void ShareSheet::SetDefaultInstance(ShareSheet* instance) { InstalledInstance() = instance; }

std::string ClipboardShareSheet::ClipboardText(const std::string& subject, const std::string& text) {
  if (subject.empty()) return text;
  if (text.empty()) return subject;
  return subject + "\n\n" + text;
}

ShareSheet::Outcome ClipboardShareSheet::Share(const std::string& subject, const std::string& text) {
  if (engine::Application::CopyToClipboard(ClipboardText(subject, text))) {
    engine::Log::Info("ShareSheet: the invitation is on the clipboard");
    return Outcome::Copied;
  }
  engine::Log::Warning("ShareSheet: no clipboard to put the invitation on");
  return Outcome::Failed;
}

}  // namespace services
