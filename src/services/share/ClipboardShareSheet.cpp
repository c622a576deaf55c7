/*
 * Shares by joining subject and text into one string and copying it to the clipboard. The outcome
 * returned is the clipboard call's own result, so the caller learns whether there is something to
 * paste.
 */
#include "services/share/ClipboardShareSheet.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SingleInstance.h"

namespace services {

ShareSheet& ShareSheet::DefaultInstance() {
  return engine::SingleInstance<ShareSheet>::Get([] { return std::make_unique<ClipboardShareSheet>(); });
}

void ShareSheet::SetDefaultInstance(ShareSheet* instance) { engine::SingleInstance<ShareSheet>::PutInPlace(instance); }

std::string ClipboardShareSheet::ClipboardText(const std::string& subject, const std::string& text) {
  // The blank line is a separator, so it appears only between two non-empty parts: "Hi" and "Join"
  // give "Hi\n\nJoin", while "Join" alone stays "Join".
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
