// The event stream as the database's REST streaming sends it, cut into
// chunks anywhere, and the local copy its put and patch events keep.

#include <gtest/gtest.h>

#include "services/firebase/database/EventStreamParser.h"
#include "services/firebase/database/LiveNode.h"

namespace {

using services::DatabaseValue;
using services::EventStreamParser;
using services::LiveNode;

// Flattens the events into one string, so a single comparison checks their names, data, number and
// order. An empty list gives "", which the tests below use to say that nothing was handed out.
std::string Names(const std::vector<services::StreamEvent>& events) {
  std::string names;
  for (const auto& event : events) names += (names.empty() ? "" : " ") + event.name + "=" + event.data;
  return names;
}

TEST(EventStreamParser, EventsAreWholeWhereverTheChunksAreCut) {
  const std::string stream =
      "event: put\ndata: {\"path\":\"/\",\"data\":{\"a\":1}}\n\n"
      "event: keep-alive\ndata: null\n\n"
      "event: patch\r\ndata: {\"path\":\"/\",\"data\":{\"b\":2}}\r\n\r\n"
      ": a comment line\n"
      "event: cancel\ndata: null\n\n";
  const std::string expected =
      "put={\"path\":\"/\",\"data\":{\"a\":1}} keep-alive=null patch={\"path\":\"/\",\"data\":{\"b\":2}} cancel=null";
  // One-byte chunks split each CRLF pair and each pair of line ends that closes an event. The last
  // size feeds the whole stream in one call, so several events come back from one Feed.
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{40}, stream.size()}) {
    EventStreamParser parser;
    std::vector<services::StreamEvent> all;
    // substr shortens the last chunk when fewer than chunk bytes are left, so nothing past the end
    // is read.
    for (std::size_t at = 0; at < stream.size(); at += chunk)
      for (auto& event : parser.Feed(std::string_view(stream).substr(at, chunk))) all.push_back(event);
    EXPECT_EQ(Names(all), expected) << "chunks of " << chunk;
  }
}

// The parser keeps its state between the two calls, and neither text holds an empty line, so the
// complete-looking first event has to stay pending.
TEST(EventStreamParser, AnEventCutBeforeItsEmptyLineIsNeverHandedOut) {
  EventStreamParser parser;
  EXPECT_EQ(Names(parser.Feed("event: put\ndata: {\"path\":\"/a\",\"data\":1}\n")), "");
  EXPECT_EQ(Names(parser.Feed("event: put\ndata: {\"pa")), "");
}

TEST(EventStreamParser, SeveralDataLinesJoinWithNewlines) {
  EventStreamParser parser;
  EXPECT_EQ(Names(parser.Feed("event: put\ndata: one\ndata: two\n\n")), "put=one\ntwo");
}

// The cases run in order on one node, and each expected text builds on the one before: the 7 put
// at /b/score is still there when the patch adds b/name.
TEST(LiveNode, PutAndPatchKeepTheCopyAsTheDatabaseHasIt) {
  const struct {
    const char* name;
    const char* event;  // "put" or "patch"
    const char* path;
    const char* data;
    const char* expected;
  } cases[] = {
      {"whole node", "put", "/", R"({"a": {"score": 1}, "b": {"score": 2}})", R"({"a":{"score":1},"b":{"score":2}})"},
      {"one child replaced", "put", "/a", R"({"score": 5})", R"({"a":{"score":5},"b":{"score":2}})"},
      {"a member of a child", "put", "/b/score", "7", R"({"a":{"score":5},"b":{"score":7}})"},
      {"a child removed", "put", "/a", "null", R"({"b":{"score":7}})"},
      {"patch of two children", "patch", "/", R"({"c": {"score": 3}, "b/name": "x"})",
       R"({"b":{"name":"x","score":7},"c":{"score":3}})"},
      {"the last member removed takes its map", "patch", "/c", R"({"score": null})", R"({"b":{"name":"x","score":7}})"},
      {"removing what is not there changes nothing", "put", "/zz/y", "null", R"({"b":{"name":"x","score":7}})"},
      {"everything removed", "put", "/", "null", "null"},
  };
  LiveNode node;
  for (const auto& c : cases) {
    const DatabaseValue data = DatabaseValue::parse(c.data);
    // ASSERT rather than EXPECT, because a refused change would make the expected text of the
    // later cases wrong too.
    ASSERT_TRUE(std::string(c.event) == "put" ? node.Put(c.path, data) : node.Patch(c.path, data)) << c.name;
    EXPECT_EQ(node.Value().dump(), c.expected) << c.name;
  }
}

// A dot is not allowed in a key, and a patch needs a map of children, so the bare number is
// refused. Both must leave the copy untouched, which here means null.
TEST(LiveNode, RefusesPathsThatAreNotKeys) {
  LiveNode node;
  EXPECT_FALSE(node.Put("/a.b", 1));
  EXPECT_FALSE(node.Patch("/", 1));
  EXPECT_TRUE(node.Value().is_null());
}

}  // namespace
