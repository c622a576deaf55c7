#pragma once
// A scripted run: a plain-text list of commands, one a line, that plays the
// game headless — frames, clicks, touches on named objects, waits — and
// checks expectations on the screen and the log.
//
//   frames N [DT]          run N frames (of DT seconds; default 1/60)
//   wait SECONDS           run frames for that much game time
//   click NAME             press a UI button by object name or path
//   touch-down X Y         finger 0 down at screen pixels (origin bottom-left)
//   touch-move X Y
//   touch-up
//   tap NAME               press and release on the named object's screen point
//   hold NAME SECONDS      press on it, keep still for SECONDS, release
//   drag NAME TO-NAME      press on the first, move to the second, release
//   pinch X Y FROM TO      two fingers about screen pixel X Y, FROM pixels
//                          apart, spread (or closed) to TO pixels, lifted
//   expect-window NAME     the game's current screen is NAME
//   expect-log TEXT        some log line so far contains TEXT
//                          (an expectation not met yet keeps running frames
//                          for up to 5 s of real time: services answer from
//                          their own threads)
//   screenshot FILE        save a picture of the screen
//   background             the platform sends the game away (minimised)
//   foreground             and brings it back
//   # ...                  a comment
// Names with spaces are written in double quotes.

#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
  int line = 0;              // 1-based line in the script
  std::string text;          // the line as written, for failure messages
  std::string verb;
  std::vector<std::string> args;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::string error;  // empty when the whole script is valid
};

ParsedScript ParseScript(const std::string& source);

}  // namespace app
