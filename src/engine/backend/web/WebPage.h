#pragma once
// The browser page around the game (the web build only): the main loop
// driven by the browser's animation frames, the data folder kept in the
// browser's persistent storage, HTTP over the Fetch API, links in a new
// tab, the clipboard and the system share sheet. Everything here runs on
// the page's one thread.

#include <functional>
#include <string>

namespace engine {

class WebPage {
 public:
  // The folder the page mounted on the browser's IndexedDB before the game
  // started (see the page's script); the game's data folder.
  static constexpr const char* kDataFolder = "/data";

  // Installs the page's services into the engine: Http's transport, the
  // copy of every atomic write into persistent storage, the link launcher
  // and the clipboard writer. Call after the backend has started (it
  // replaces the SDL clipboard, which the browser cannot see).
  static void Install();

  // Calls `frame` from each of the browser's animation frames, returning to
  // the browser in between, for as long as the page lives. Does not return
  // to the caller: whatever `frame` uses must outlive main().
  [[noreturn]] static void RunMainLoop(std::function<void()> frame);

  // Copies the data folder to the browser's storage now (coalesced: a copy
  // under way is followed by one more).
  static void SyncDataFolder();
  // Copies finished so far; for the log and the tests.
  static int finishedSyncs();

  // The browser's share sheet (Web Share API) where it has one, else the
  // clipboard. Returns false when neither took the text.
  static bool Share(const std::string& subject, const std::string& text);
};

}  // namespace engine
