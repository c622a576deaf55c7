#pragma once
// The game's achievements, one row each, in the order the Play Games console
// lists them. Everything else that lists the achievements comes from these
// rows:
//   - the Play Games ids and the console's definitions (GameAchievementIds:
//     the deployment setting "playgames_achievement_<name>" defaults to the
//     row's console id);
//   - the rules on the registry's object (AddRules, in the rows' order, which
//     is the order of a check pass), and each rule's name, stored progress
//     and goal (a rule finds its row by its class: RowOf<Rule>());
//   - the rows of the in-game achievements view, with the badge picture and
//     the text keys "achievement_<name>_name" / "_description"
//     (AchievementsView::NameKey, DescriptionKey);
//   - the stored progress of each achievement in the game's table of stored
//     settings: a one-shot one stores 1 once Play Games confirmed it, an
//     incremental one the steps Play Games confirmed.
// Adding an achievement: its row here, its rule's class pair, its two texts.

#include <span>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/StoredSetting.h"

struct GameAchievementRow {
  // Adds the row's rule to the registry's object.
  using AddRule = void (*)(engine::GameObject& registry);

  const char* name;         // the game's short name: "first_round", "hundred_rounds", ...
  const char* consoleId;    // the console's id, the default of "playgames_achievement_<name>"
  const char* consoleName;  // the English name the console shows
  int totalSteps;           // the goal of an incremental achievement; 0: one-shot
  engine::StoredSetting<int> progress;
  AddRule addRule;
  bool definedInConsole = true;     // false: a placeholder id, no console entry
  const char* badge = "Gems/Ruby";  // the picture of its row in the achievements view

  bool IsIncremental() const { return totalSteps > 0; }
};

class GameAchievementTable {
 public:
  // Far beyond any count of rounds or answers, and far from overflowing when
  // steps are added to it: the range of an incremental achievement's
  // stored steps (missed steps sent together may carry it past the goal).
  static constexpr int kMaxReportedSteps = 999999999;

  static std::span<const GameAchievementRow> Rows();
  // The row of `name`; nullptr for a name the game does not have.
  static const GameAchievementRow* Find(std::string_view name);

  // Adds every row's rule to the registry's object, in the rows' order.
  static void AddRules(engine::GameObject& registry);

  // The row whose rule is `Rule`; std::logic_error when no row has it.
  template <class Rule>
  static const GameAchievementRow& RowOf() {
    return RowAdding(&AddRuleOf<Rule>);
  }

  template <class Rule>
  static void AddRuleOf(engine::GameObject& registry) {
    registry.AddComponent<Rule>();
  }

 private:
  static const GameAchievementRow& RowAdding(GameAchievementRow::AddRule addRule);
};
