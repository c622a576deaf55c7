#pragma once
// The system share sheet: hands a subject and a text to whatever the
// player chooses to share them with. It says only how it handed them on
// (a phone's sheet does not say whether anything was sent): a desktop
// copies them, and the game tells the player so.
//
// Main thread.

#include <string>

namespace services {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;

  enum class Outcome {
    SheetOpened,  // the platform's sheet took them; it tells the player itself
    Copied,       // they are on the clipboard, ready to paste
    Failed,       // nowhere to hand them to
  };
  virtual Outcome Share(const std::string& subject, const std::string& text) = 0;

  // The instance the game talks to: the one installed by the application
  // (not owned), or else the desktop's clipboard sheet.
  static ShareSheet& DefaultInstance();
  static void SetDefaultInstance(ShareSheet* instance);
};

}  // namespace services
