#pragma once
// Reads a text/event-stream as the realtime database's REST streaming
// sends it: events of lines "event: NAME" and "data: TEXT", ended by an
// empty line. Chunks may split a line or an event anywhere; an event is
// handed out only once its empty line arrived, so a stream cut in the
// middle of an event leaves nothing half read (the reconnect starts with a
// fresh parser).

#include <string>
#include <string_view>
#include <vector>

namespace services {

struct StreamEvent {
  std::string name;  // "put", "patch", "keep-alive", "cancel", "auth_revoked"
  std::string data;  // the data lines joined with "\n"
};

class EventStreamParser {
 public:
  // The events completed by this chunk, in order.
  std::vector<StreamEvent> Feed(std::string_view chunk);

 private:
  void TakeLine(std::string_view line, std::vector<StreamEvent>& done);

  std::string mPartialLine;
  StreamEvent mEvent;
  bool mHasData = false;
};

}  // namespace services
