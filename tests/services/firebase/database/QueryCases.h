#pragma once
// The query cases shared by the read and the count tests: two small
// boards with every kind of ordered value, and a table of queries over
// each with the keys they select, in order.

#include <functional>
#include <vector>

#include "services/firebase/database/Query.h"

namespace dbtest {

using services::Query;

// Ordered by "score": e, j (no score) d (false) c (true) i g 2 10 a f l
// (numbers; 2, 10, a, f tie at 5 and go by key) b k (text) h (a map).
inline const char* const kScores = R"({
  "a": {"score": 5}, "b": {"score": "5"}, "c": {"score": true}, "d": {"score": false},
  "e": {"name": "x"}, "f": {"score": 5}, "g": {"score": 2.5}, "h": {"score": {"x": 1}},
  "i": {"score": -3}, "10": {"score": 5}, "2": {"score": 5}, "j": 7, "k": {"score": "apple"},
  "l": {"score": 9007199254740993}
})";

// Ordered by "data/level": p3 (data is text), p4 (no data), p2 (1), p1 (3).
inline const char* const kLevels = R"({
  "p1": {"data": {"level": 3}}, "p2": {"data": {"level": 1}}, "p3": {"data": "x"}, "p4": {"name": "n"}
})";

struct Case {
  const char* name;
  std::function<Query(const Query&)> build;
  const char* expected;  // keys in order, space-separated
};

inline Query ByScore(const Query& q) { return q.OrderByChild("score"); }
inline Query ByLevel(const Query& q) { return q.OrderByChild("data/level"); }

inline const std::vector<Case>& ScoreCases() {
  static const std::vector<Case> cases = {
      {"everything", [](const Query& q) { return ByScore(q); }, "e j d c i g 2 10 a f l b k h"},
      {"start at a number", [](const Query& q) { return ByScore(q).StartAt(5); }, "2 10 a f l b k h"},
      {"start at the same number as a fraction", [](const Query& q) { return ByScore(q).StartAt(5.0); },
       "2 10 a f l b k h"},
      {"end at a number", [](const Query& q) { return ByScore(q).EndAt(5); }, "e j d c i g 2 10 a f"},
      {"numbers between, both ends inclusive", [](const Query& q) { return ByScore(q).StartAt(2.5).EndAt(5); },
       "g 2 10 a f"},
      {"start then first two", [](const Query& q) { return ByScore(q).StartAt(5).LimitToFirst(2); }, "2 10"},
      {"end then last three", [](const Query& q) { return ByScore(q).EndAt(5).LimitToLast(3); }, "10 a f"},
      {"last two of all", [](const Query& q) { return ByScore(q).LimitToLast(2); }, "k h"},
      {"first three of all", [](const Query& q) { return ByScore(q).LimitToFirst(3); }, "e j d"},
      {"start at null", [](const Query& q) { return ByScore(q).StartAt(nullptr).LimitToFirst(1); }, "e"},
      {"end at null", [](const Query& q) { return ByScore(q).EndAt(nullptr); }, "e j"},
      {"end at false", [](const Query& q) { return ByScore(q).EndAt(false); }, "e j d"},
      {"equal to true", [](const Query& q) { return ByScore(q).EqualTo(true); }, "c"},
      {"equal to a number", [](const Query& q) { return ByScore(q).EqualTo(-3); }, "i"},
      {"start at text", [](const Query& q) { return ByScore(q).StartAt("5"); }, "b k h"},
      {"text between", [](const Query& q) { return ByScore(q).StartAt("a").EndAt("b"); }, "k"},
      {"end at text, last two", [](const Query& q) { return ByScore(q).EndAt("5").LimitToLast(2); }, "l b"},
      {"across numbers and text", [](const Query& q) { return ByScore(q).StartAt(100).EndAt("4"); }, "l"},
      {"empty range", [](const Query& q) { return ByScore(q).StartAt(6).EndAt(4); }, ""},
      {"limit beyond the range takes children without the member",
       [](const Query& q) { return ByScore(q).EndAt(4).LimitToLast(20); }, "e j d c i g"},
      {"integer just past a double's precision",
       [](const Query& q) { return ByScore(q).StartAt(9).EndAt(9007199254740992.0); }, ""},
      {"first three by key", [](const Query& q) { return q.LimitToFirst(3); }, "2 10 a"},
      {"last two by key", [](const Query& q) { return q.LimitToLast(2); }, "k l"},
  };
  return cases;
}

inline const std::vector<Case>& LevelCases() {
  static const std::vector<Case> cases = {
      {"nested member, everything", [](const Query& q) { return ByLevel(q); }, "p3 p4 p2 p1"},
      {"nested member, start at", [](const Query& q) { return ByLevel(q).StartAt(2); }, "p1"},
      {"nested member, last three", [](const Query& q) { return ByLevel(q).LimitToLast(3); }, "p4 p2 p1"},
  };
  return cases;
}

}  // namespace dbtest
