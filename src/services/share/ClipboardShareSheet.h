#pragma once
// The desktop's share sheet: a desktop has no sheet of apps to share with,
// so the subject and the text go on the clipboard together, ready to paste
// into a mail or a chat.

#include "services/share/ShareSheet.h"

namespace services {

class ClipboardShareSheet : public ShareSheet {
 public:
  Outcome Share(const std::string& subject, const std::string& text) override;

  // What goes on the clipboard: the subject, a blank line, the text.
  static std::string ClipboardText(const std::string& subject, const std::string& text);
};

}  // namespace services
