/*
 * Fills a fixed set of rows from the achievements the service hands over, and moves the panel in
 * and out of sight. Awake installs Show as the service's callback; Show finds the row for each
 * entry by id and then by name, and ShowRow places and fills it. Rows left over follow below as
 * locked. Whether the view is shown rests on the panel's x position alone, which SetPanelX sets
 * and IsShown reads back.
 */
#include "achievements/AchievementsView.h"

#include <algorithm>

#include "achievements/GameAchievementIds.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/playgames/PlayGames.h"

namespace app {
namespace {

// The badge of a locked achievement: the gem, faded.
constexpr engine::Color kLockedBadge{1, 1, 1, 0.3f};

}  // namespace

std::string AchievementsView::NameKey(const std::string& achievementName) {
  return "achievement_" + achievementName + "_name";
}

std::string AchievementsView::DescriptionKey(const std::string& achievementName) {
  return "achievement_" + achievementName + "_description";
}

// Steps beyond the goal are capped, so 12 of 10 reads "10/10". An incremental achievement without
// a positive total also gives an empty text.
std::string AchievementsView::ProgressText(const services::PlayGamesAchievement& achievement) {
  if (!achievement.isIncremental || achievement.totalSteps <= 0) return "";
  return std::to_string(std::min(achievement.currentSteps, achievement.totalSteps)) + "/" +
         std::to_string(achievement.totalSteps);
}

float AchievementsView::ProgressFraction(const services::PlayGamesAchievement& achievement) {
  // Tested before the steps, so an unlocked achievement fills its bar even if its count says 3 of
  // 10; while locked, the same count gives 0.3. The check after it also keeps the division from a
  // zero total.
  if (achievement.isUnlocked) return 1.0f;
  if (!achievement.isIncremental || achievement.totalSteps <= 0) return 0.0f;
  return std::clamp(static_cast<float>(achievement.currentSteps) / static_cast<float>(achievement.totalSteps), 0.0f,
                    1.0f);
}

AchievementsView::AchievementsView(Objects objects, services::PlayGames* games)
    : mObjects(std::move(objects)), mGames(games) {}

void AchievementsView::Awake() {
  if (mObjects.closeButton)
    if (auto* button = mObjects.closeButton->GetComponent<engine::Button>())
      button->onClick.AddListener([this] { Close(); });
  if (mGames)
    mGames->SetAchievementsView(
        [this](const std::vector<services::PlayGamesAchievement>& achievements) { Show(achievements); });
}

void AchievementsView::OnDestroy() {
  // The installed callback holds a bare this, so it has to be taken out before the view is gone.
  if (mGames) mGames->SetAchievementsView(nullptr);
}

const AchievementsView::Row* AchievementsView::RowOf(const std::string& achievementName) const {
  for (const Row& row : mObjects.rows)
    if (row.achievementName == achievementName) return &row;
  return nullptr;
}

void AchievementsView::Show(const std::vector<services::PlayGamesAchievement>& achievements) {
  // Hiding every row first lets the active flag mark, further down, which rows this call has
  // already placed.
  for (const Row& row : mObjects.rows) row.row->SetActive(false);
  int place = 0;
  for (const services::PlayGamesAchievement& achievement : achievements) {
    const services::GameAchievement* known = services::GameAchievementIds::FindById(achievement.id);
    const Row* row = known ? RowOf(known->name) : nullptr;
    if (!row) {
      engine::Log::Info("AchievementsView: " + achievement.id + " is not one of the game's achievements");
      continue;
    }
    // The place advances only for entries that have a row, so a skipped one leaves no gap in the
    // list.
    ShowRow(*row, achievement, place++);
  }
  // An achievement of the game the service does not list (one without a
  // console entry yet) still has its row: locked, as nothing has unlocked it.
  for (const Row& row : mObjects.rows) {
    // ShowRow activated the rows placed above; one still inactive was not covered by the list. The
    // place counter runs on, so these rows come after the listed ones.
    if (row.row->activeSelf()) continue;
    services::PlayGamesAchievement notListed;
    notListed.name = row.achievementName;
    ShowRow(row, notListed, place++);
  }
  SetPanelX(0);
}

void AchievementsView::SetPanelX(float x) {
  if (auto* rect = mObjects.panel ? mObjects.panel->GetComponent<engine::RectTransform>() : nullptr)
    rect->SetAnchoredPosition({x, 0});
}

void AchievementsView::ShowRow(const Row& row, const services::PlayGamesAchievement& achievement, int place) {
  auto* rect = row.row->GetComponent<engine::RectTransform>();
  // Rows go downwards from the first: place 0 is at -150, place 2 at -150 - 76 * 2 = -302.
  rect->SetAnchoredPosition({0, kFirstRowY - kRowPitch * static_cast<float>(place)});
  row.row->SetActive(true);
  row.progress->SetText(ProgressText(achievement));
  // The same condition under which ProgressText gives a text, so bar and text appear together. The
  // two must change together.
  const bool incremental = achievement.isIncremental && achievement.totalSteps > 0;
  row.progressBar->SetActive(incremental);
  row.progressFill->SetAnchorMax({ProgressFraction(achievement), 1});
  row.unlocked->SetActive(achievement.isUnlocked);
  row.locked->SetActive(!achievement.isUnlocked);
  row.badge->SetColor(achievement.isUnlocked ? engine::Color::White() : kLockedBadge);
}

void AchievementsView::Close() { SetPanelX(kHiddenX); }

bool AchievementsView::IsShown() const {
  const auto* rect = mObjects.panel ? mObjects.panel->GetComponent<engine::RectTransform>() : nullptr;
  // The exact comparison holds because Show sets x to a plain 0. If the panel were made to slide
  // in, it would count as hidden until it arrived.
  return rect && rect->anchoredPosition().x == 0;
}

}  // namespace app
