/*
 * Feed gathers bytes into mPartialLine and passes each finished line to TakeLine, which fills
 * mEvent until an empty line completes it. This state carries over between calls, so the chunks of
 * one stream must arrive in order.
 */
#include "services/firebase/database/EventStreamParser.h"

namespace services {

std::vector<StreamEvent> EventStreamParser::Feed(std::string_view chunk) {
  std::vector<StreamEvent> done;
  for (const char c : chunk) {
    if (c == '\n') {
      std::string_view line = mPartialLine;
      // Lines may end in CRLF; without this an empty line would still hold the carriage return and
      // never end its event.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      TakeLine(line, done);
      mPartialLine.clear();
    } else {
      mPartialLine.push_back(c);
    }
  }
  return done;
}

void EventStreamParser::TakeLine(std::string_view line, std::vector<StreamEvent>& done) {
  if (line.empty()) {
    // Repeated empty lines hand out nothing, while an event whose only data line is empty still
    // counts through mHasData.
    if (!mEvent.name.empty() || mHasData) done.push_back(std::move(mEvent));
    mEvent = {};
    mHasData = false;
    return;
  }
  if (line.front() == ':') return;  // a comment
  const std::size_t colon = line.find(':');
  const std::string_view field = line.substr(0, colon);
  std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
  // Only one space after the colon belongs to the format; further spaces are part of the value.
  if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  if (field == "event") {
    mEvent.name = value;
  } else if (field == "data") {
    if (mHasData) mEvent.data.push_back('\n');
    mEvent.data.append(value);
    mHasData = true;
  }
}

}  // namespace services
