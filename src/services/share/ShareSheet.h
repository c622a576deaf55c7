#pragma once
// The system share sheet: hands a subject and a text to whatever the
// player chooses to share them with. Reports nothing back (a phone's sheet
// does not say whether anything was sent).
//
// Main thread.

#include <string>

namespace services {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;

  virtual void Share(const std::string& subject, const std::string& text) = 0;

  // The instance the game talks to: the one installed by the application
  // (not owned), or else the desktop's clipboard sheet.
  static ShareSheet& DefaultInstance();
  static void SetDefaultInstance(ShareSheet* instance);
};

}  // namespace services
