/*
 * Turns a script's text into a checked list of commands, or into one error and no commands.
 * ParseScript takes the text line by line, has Words cut each line into a verb and its arguments,
 * then holds them against the Verbs table. Checking verbs, counts and numbers here stops a typing
 * mistake before the first frame runs, and lets ScriptRunner convert numeric arguments without
 * testing their form again.
 */
#include "app/script/Script.h"

#include <map>
#include <sstream>

namespace app {
namespace {

// How many arguments each verb takes (min, max).
const std::map<std::string, std::pair<int, int>>& Verbs() {
  static const std::map<std::string, std::pair<int, int>> verbs = {
      {"frames", {1, 2}},        {"wait", {1, 1}},          {"click", {1, 1}},         {"touch-down", {2, 2}},
      {"touch-move", {2, 2}},    {"touch-up", {0, 0}},      {"tap", {1, 1}},           {"hold", {2, 2}},
      {"drag", {2, 2}},          {"expect-window", {1, 1}}, {"expect-log", {1, 1}},    {"screenshot", {1, 1}},
      {"background", {0, 0}},    {"foreground", {0, 0}},    {"expect-new-log", {1, 1}}, {"pinch", {4, 4}},
  };
  return verbs;
}

// The whole word has to be used up: stod reads "1/60" as 1 and stops after one character of four,
// so the word is refused rather than taken as 1.
bool IsNumber(const std::string& text) {
  if (text.empty()) return false;
  size_t used = 0;
  try {
    std::stod(text, &used);
  } catch (const std::exception&) {
    return false;
  }
  return used == text.size();
}

// Splits on spaces; "double quoted" words keep their spaces. expect-log
// and expect-new-log take the rest of the line as their text.
std::vector<std::string> Words(const std::string& line, std::string& error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    // From here the rest of the line is one argument, so "expect-log level 2 done" gives two words
    // and still fits the table's count of one.
    if (!words.empty() && (words[0] == "expect-log" || words[0] == "expect-new-log")) {
      std::string rest = line.substr(i);
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
      // Only a pair around the whole text goes; a lone quote, or quotes further in, stay part of
      // the text searched for.
      if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
      words.push_back(rest);
      break;
    }
    std::string word;
    if (line[i] == '"') {
      const size_t end = line.find('"', i + 1);
      if (end == std::string::npos) {
        error = "an opening quote has no closing quote";
        return {};
      }
      word = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(word);
  }
  return words;
}

}  // namespace

ParsedScript ParseScript(const std::string& source) {
  ParsedScript script;
  std::istringstream lines(source);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string error;
    std::vector<std::string> words = Words(line, error);
    // Drops the commands gathered so far, so that a script with an error never carries a runnable
    // first half.
    auto fail = [&](const std::string& why) {
      script.error = "line " + std::to_string(number) + ": " + why + ": " + line;
      script.commands.clear();
      return script;
    };
    if (!error.empty()) return fail(error);
    // There is at least a verb in words here: blank lines were skipped above and a quoting error
    // has already returned.
    const auto verb = Verbs().find(words[0]);
    if (verb == Verbs().end()) return fail("unknown command '" + words[0] + "'");
    const int count = static_cast<int>(words.size()) - 1;
    if (count < verb->second.first || count > verb->second.second) return fail("wrong number of arguments");
    const std::string& v = words[0];
    const bool numeric = v == "frames" || v == "wait" || v == "touch-down" || v == "touch-move" || v == "pinch";
    for (int a = 1; a <= count; ++a)
      if ((numeric || (v == "hold" && a == 2)) && !IsNumber(words[static_cast<size_t>(a)]))
        return fail("'" + words[static_cast<size_t>(a)] + "' is not a number");
    script.commands.push_back({number, line.substr(first), v, {words.begin() + 1, words.end()}});
  }
  return script;
}

}  // namespace app
