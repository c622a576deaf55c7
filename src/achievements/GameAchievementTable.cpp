/*
 * Holds the achievement rows as a compile-time array and offers iteration, lookup by name and
 * lookup by rule class. Each row carries a pointer to the AddRuleOf instantiation of its rule,
 * which serves two purposes: AddRules calls it to create the rule, and RowAdding compares it to
 * find the row again. Instantiating it needs the complete rule class, hence the include of every
 * rule header. A rule's constructor asks for its row, so the row must exist before the rule can be
 * created.
 */
#include "achievements/GameAchievementTable.h"

#include <stdexcept>

#include "achievements/BeginnersTenAchievement.h"
#include "achievements/DragAndDropTenAchievement.h"
#include "achievements/ExpertStarterAchievement.h"
#include "achievements/FirstRoundAchievement.h"
#include "achievements/FirstTenAchievement.h"
#include "achievements/FiveHundredAnswersAchievement.h"
#include "achievements/FlagspertTenAchievement.h"
#include "achievements/HundredRoundsAchievement.h"
#include "achievements/IntermediateTenAchievement.h"
#include "achievements/LoggedInTenAchievement.h"
#include "achievements/NoHelpRequiredTenAchievement.h"
#include "achievements/OneMinuteWonderAchievement.h"
#include "achievements/ThirtySecondWonderAchievement.h"
#include "achievements/ThousandAnswersAchievement.h"

namespace {

using Table = GameAchievementTable;

// Stores 1 under `key` once Play Games confirmed it.
template <class Rule>
constexpr GameAchievementRow OneShot(const char* name, const char* consoleId, const char* consoleName,
                                     const char* key) {
  // The 0 after consoleName is totalSteps, which makes IsIncremental false. The progress setting
  // defaults to 0 and ranges from 0 to 1, matching the flag that OneShotAchievement stores and
  // compares with 1.
  return {name, consoleId, consoleName, 0, {key, 0, {0, 1}}, &Table::AddRuleOf<Rule>};
}

// Stores under `key` the steps Play Games confirmed.
template <class Rule>
constexpr GameAchievementRow Incremental(const char* name, const char* consoleId, const char* consoleName, int steps,
                                         const char* key) {
  // steps is the goal, but the stored range goes up to kMaxReportedSteps rather than to steps: a
  // rule with goal 10 that has 8 stored and counts 13 sends 5 and must be able to store 13.
  return {name, consoleId, consoleName, steps, {key, 0, {0, Table::kMaxReportedSteps}}, &Table::AddRuleOf<Rule>};
}

// Console ids are 18 characters; the last two tell the achievements apart.
// "logged_in_ten" has no achievement in the console: its id is a placeholder
// that names none, so its reports fail until a deployment defines one.
constexpr GameAchievementRow kRows[] = {
    OneShot<FirstRoundAchievement>("first_round", "CgkIt9r1v0r4EAIQAQ", "First Round",
                                   "FIRST_ROUND_ACHIEVEMENT_UNLOCKED"),
    OneShot<FirstTenAchievement>("first_ten", "CgkIt9r1v0r4EAIQAg", "Perfect Ten", "FIRST_TEN_ACHIEVEMENT_UNLOCKED"),
    OneShot<OneMinuteWonderAchievement>("one_minute_wonder", "CgkIt9r1v0r4EAIQAw", "One Minute Wonder",
                                        "ONE_MINUTE_WONDER_ACHIEVEMENT_UNLOCKED"),
    OneShot<ThirtySecondWonderAchievement>("thirty_second_wonder", "CgkIt9r1v0r4EAIQBA", "Thirty Second Wonder",
                                           "THIRTY_SECOND_WONDER_ACHIEVEMENT_UNLOCKED"),
    OneShot<ExpertStarterAchievement>("expert_starter", "CgkIt9r1v0r4EAIQBQ", "Expert Starter",
                                      "EXPERT_STARTER_ACHIEVEMENT_UNLOCKED"),
    Incremental<BeginnersTenAchievement>("beginners_ten", "CgkIt9r1v0r4EAIQBg", "Beginner's Ten", 10,
                                         "BEGINNERS_TEN_STEPS_REPORTED"),
    Incremental<IntermediateTenAchievement>("intermediate_ten", "CgkIt9r1v0r4EAIQBw", "Intermediate Ten", 10,
                                            "INTERMEDIATE_TEN_STEPS_REPORTED"),
    Incremental<NoHelpRequiredTenAchievement>("no_help_required_ten", "CgkIt9r1v0r4EAIQCA", "No Help Required", 10,
                                              "NO_HELP_REQUIRED_TEN_STEPS_REPORTED"),
    Incremental<HundredRoundsAchievement>("hundred_rounds", "CgkIt9r1v0r4EAIQCQ", "Hundred Rounds", 100,
                                          "HUNDRED_ROUNDS_STEPS_REPORTED"),
    Incremental<FiveHundredAnswersAchievement>("five_hundred_answers", "CgkIt9r1v0r4EAIQCg", "Five Hundred Answers",
                                               500, "FIVEHUNDRED_ANSWERS_STEPS_REPORTED"),
    Incremental<ThousandAnswersAchievement>("thousand_answers", "CgkIt9r1v0r4EAIQCw", "Thousand Answers", 1000,
                                            "THOUSAND_ANSWERS_STEPS_REPORTED"),
    Incremental<DragAndDropTenAchievement>("drag_and_drop_ten", "CgkIt9r1v0r4EAIQDA", "Drag and Drop Ten", 10,
                                           "DRAG_AND_DROP_TEN_STEPS_REPORTED"),
    Incremental<FlagspertTenAchievement>("flagspert_ten", "CgkIt9r1v0r4EAIQDQ", "Flagspert", 10,
                                         "FLAGSPERT_TEN_STEPS_REPORTED"),
    [] {
      // The helpers leave definedInConsole at its default of true, so this row is built in a
      // lambda that changes the flag before returning it. The lambda is evaluated at compile time,
      // as kRows is constexpr.
      GameAchievementRow row = Incremental<LoggedInTenAchievement>("logged_in_ten", "PLACEHOLDER_ACHIEVEMENT_ID",
                                                                   "Logged In Ten", 10, "LOGGED_IN_TEN_STEPS_REPORTED");
      // Keeps the placeholder out of GameAchievementIds::ConsoleDefinitions, while the rule is
      // still added and its id can still be configured.
      row.definedInConsole = false;
      return row;
    }(),
};

}  // namespace

// The span views the static array, so it and pointers to its rows stay valid for the whole run.
std::span<const GameAchievementRow> GameAchievementTable::Rows() { return kRows; }

// The comparison is by text, not by pointer, because name is a string_view; case matters. A linear
// search is enough for a table this short.
const GameAchievementRow* GameAchievementTable::Find(std::string_view name) {
  for (const GameAchievementRow& row : kRows)
    if (name == row.name) return &row;
  return nullptr;
}

// The order of kRows decides the order in which the rules are added, so moving a row also moves
// its rule.
void GameAchievementTable::AddRules(engine::GameObject& registry) {
  for (const GameAchievementRow& row : kRows) row.addRule(registry);
}

// Works because each rule class has its own AddRuleOf function. RowOf<HundredRoundsAchievement>()
// passes the address of AddRuleOf<HundredRoundsAchievement>, which equals the addRule of the
// "hundred_rounds" row and so yields the goal of 100. If two rows named the same rule class, both
// rules would get the first row.
const GameAchievementRow& GameAchievementTable::RowAdding(GameAchievementRow::AddRule addRule) {
  for (const GameAchievementRow& row : kRows)
    if (row.addRule == addRule) return row;
  // Reached when a rule class is constructed without a row here; throwing lets the method return a
  // reference that callers need not check.
  throw std::logic_error("an achievement rule that has no row in the game's achievement table");
}
