#pragma once
// The browser's share sheet: the Web Share API where the browser has it
// (phones, most tablets), else the subject and the text on the clipboard,
// as the desktop does.

#include <string>

#include "services/share/ShareSheet.h"

namespace app {

class WebShareSheet : public services::ShareSheet {
 public:
  Outcome Share(const std::string& subject, const std::string& text) override;
};

}  // namespace app
