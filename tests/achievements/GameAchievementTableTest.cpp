// Every row of the achievement table reaches the real game: a rule on the
// registry that reads and writes the row's stored progress, the row's id in
// use and as the deployment setting's default, a row of the achievements
// view with its badge, its name and description in both languages, and its
// progress in the game's table of stored settings.

#include <algorithm>
#include <set>
#include <string>
#include <variant>

#include "achievements/AchievementRule.h"
#include "achievements/AchievementsManager.h"
#include "achievements/AchievementsView.h"
#include "achievements/GameAchievementIds.h"
#include "achievements/GameAchievementTable.h"
#include "app/StoredSettingRanges.h"
#include "engine/ui/Image.h"
#include "shell/controller/ControllerFlowFixture.h"

namespace {

class GameAchievementTableTest : public ControllerFlowTest {
 protected:
  // How often the game's table of stored settings lists `progress`.
  static int Listed(const engine::StoredSetting<int>& progress) {
    int listed = 0;
    for (const app::AnyStoredSetting& setting : app::GameStoredSettings())
      if (const auto* number = std::get_if<const engine::StoredSetting<int>*>(&setting); number && *number == &progress)
        ++listed;
    return listed;
  }
  static bool Translated(const std::string& key) { return engine::Localization::Shared().Translate(key) != key; }
};

TEST_F(GameAchievementTableTest, EveryRowHasARuleAnIdAViewRowAndItsTexts) {
  StartGame();
  const auto rows = GameAchievementTable::Rows();
  ASSERT_FALSE(rows.empty());
  const std::vector<Achievement*>& registered = AchievementsManager::getInstance().achievements();
  ASSERT_EQ(registered.size(), rows.size()) << "one rule per row, and no rule without one";
  engine::GameObject* canvas = Find("AchievementsCanvas");
  ASSERT_NE(canvas, nullptr);
  const auto* view = canvas->GetComponent<app::AchievementsView>();
  ASSERT_NE(view, nullptr);
  const std::vector<services::AchievementDefinition> console =
      services::GameAchievementIds::ConsoleDefinitions(services::GameAchievementIds::Current());

  std::set<std::string> names, ids, keys;
  for (std::size_t place = 0; place < rows.size(); ++place) {
    const GameAchievementRow& row = rows[place];
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(names.insert(row.name).second) << "a name of its own";
    EXPECT_TRUE(keys.insert(row.progress.key()).second) << "a stored key of its own";

    // The rule: registered in the row's place (the check order), on the row.
    const auto* rule = dynamic_cast<const AchievementRule*>(registered[place]);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(&rule->row(), &row);

    // Its id: in use, the deployment setting's default, and in the console's definitions.
    const std::string id = rule->AchievementId();
    EXPECT_EQ(id, row.consoleId);
    EXPECT_FALSE(id.empty());
    EXPECT_TRUE(ids.insert(id).second) << "an id of its own";
    EXPECT_EQ(mConfig->GetString(std::string(services::GameAchievementIds::kSettingPrefix) + row.name), id);
    const auto defined = std::find_if(console.begin(), console.end(), [&](const auto& d) { return d.id == id; });
    EXPECT_EQ(defined != console.end(), row.definedInConsole);
    if (defined != console.end()) {
      EXPECT_EQ(defined->totalSteps, row.totalSteps);
    }

    // Its stored progress decides whether the rule counts it unlocked.
    EXPECT_EQ(Listed(row.progress), 1) << "in the game's table of stored settings";
    ASSERT_TRUE(row.progress.range().has_value());
    const int goal = row.IsIncremental() ? row.totalSteps : 1;
    EXPECT_EQ(row.progress.range()->max, row.IsIncremental() ? GameAchievementTable::kMaxReportedSteps : 1);
    auto* checked = dynamic_cast<Achievement*>(registered[place]);
    row.progress.Set(goal - 1);
    EXPECT_FALSE(checked->IsAchievementUnlocked());
    row.progress.Set(goal);
    EXPECT_TRUE(checked->IsAchievementUnlocked());

    // Its row of the view, with the row's badge.
    const app::AchievementsView::Row* shown = view->RowOf(row.name);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->row, nullptr);
    EXPECT_EQ(shown->row->name(), std::string("Row_") + row.name);
    ASSERT_NE(shown->badge, nullptr);
    ASSERT_NE(shown->badge->sprite(), nullptr);

    // Its texts in both languages.
    for (const char* language : {engine::Localization::kEnglish, engine::Localization::kHindi}) {
      SCOPED_TRACE(language);
      engine::Localization::Shared().SetLanguage(language);
      EXPECT_TRUE(Translated(app::AchievementsView::NameKey(row.name)));
      EXPECT_TRUE(Translated(app::AchievementsView::DescriptionKey(row.name)));
    }
    engine::Localization::Shared().SetLanguage(engine::Localization::kEnglish);
  }
}

}  // namespace
