/*
 * Builds the achievements part of the game scene and connects it. BuildAchievements first makes
 * the registry with its rules and the test harness, then the canvas with the view.
 * BuildViewObjects and BuildRow create the visible tree and collect pointers to the parts that
 * change, and the view component receives these at construction. GameAchievementTable supplies
 * both the rules and the rows, so the two sides follow one table.
 */
#include "app/scene/AchievementsBuilder.h"

#include "achievements/AchievementsManager.h"
#include "achievements/AchievementsView.h"
#include "achievements/GameAchievementTable.h"
#include "achievements/TestManager.h"
#include "app/PlatformServices.h"
#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/playgames/PlayGames.h"
#include "shell/GameController.h"

namespace app {
namespace {

using ui::UiRect;

constexpr engine::Vector2 kWindowSize{740, 1340};  // canvas units
constexpr engine::Vector2 kRowSize{690, 70};
constexpr engine::Color kBarTrack = engine::Color::FromBytes(74, 44, 20, 40);
constexpr engine::Color kUnlockedInk = engine::Color::FromBytes(40, 140, 60);

// Best fit lets a long translation shrink from style.size down to minSize, so minSize must not
// exceed the style's size. The Text component is expected on the label object itself.
engine::GameObject& AddRowLabel(engine::GameObject& row, const std::string& name, const UiRect& rect,
                                const ui::TranslatedText& text, ui::TextStyle style, int minSize) {
  engine::GameObject& label = ui::CreateLabel(row, name, rect, text, style);
  auto& shown = *label.GetComponent<engine::Text>();
  shown.SetResizeTextForBestFit(true);
  shown.SetBestFitRange(minSize, style.size);
  return label;
}

// Builds one achievement's row and returns the pointers through which it is updated later. The
// achievement's name serves three ends: the object name, the translation keys and
// row.achievementName.
AchievementsView::Row BuildRow(engine::GameObject& window, const GameAchievementRow& achievement) {
  AchievementsView::Row row;
  row.achievementName = achievement.name;
  // Every row is created at the same top position, so rows shown as built would lie on top of one
  // another.
  engine::GameObject& object =
      ui::CreateElement(window, std::string("Row_") + achievement.name, UiRect::Top({0, 0}, kRowSize));
  ui::AddImage(object, nullptr, ui::palette::kTile);
  row.row = &object;

  row.badge = &ui::AddImage(ui::CreateElement(object, "Badge", UiRect::AtAnchor({0, 0.5f}, {38, 0}, {56, 56})),
                            ui::Picture(achievement.badge));

  // Between the badge (74 units from the left) and the progress column (150 from the right).
  const ui::TextStyle nameStyle{ui::type::kCaption + 2, ui::palette::kInk, engine::TextAnchor::MiddleLeft, true};
  // The label is as wide as the row less 230: 690 - 230 = 460 units, from 80 to 540, which is
  // where the column 150 from the right begins. Change the offset, the 230 and the column
  // together. The name takes the upper half of the row, the description the lower.
  AddRowLabel(object, "NameText", UiRect{{0, 0.5f}, {1, 1}, {0, 0.5f}, {80, 0}, {-230, 0}},
              ui::Tr(AchievementsView::NameKey(achievement.name)), nameStyle, ui::type::kCaption - 6);
  const ui::TextStyle descriptionStyle{ui::type::kCaption - 4, ui::palette::kInkSoft, engine::TextAnchor::MiddleLeft,
                                       false};
  AddRowLabel(object, "DescriptionText", UiRect{{0, 0}, {1, 0.5f}, {0, 0.5f}, {80, 0}, {-230, 0}},
              ui::Tr(AchievementsView::DescriptionKey(achievement.name)), descriptionStyle, ui::type::kCaption - 10);

  // The right-hand column shares x = -75 and is stacked by y: the progress text at 14, the bar at
  // -6, the locked or unlocked caption at -24.
  const UiRect progressRect = UiRect::AtAnchor({1, 0.5f}, {-75, 14}, {130, 32});
  row.progress = ui::CreateLabel(object, "ProgressText", progressRect, std::string(),
                                 {ui::type::kCaption, ui::palette::kInk, engine::TextAnchor::MiddleCenter, true})
                     .GetComponent<engine::Text>();
  engine::GameObject& bar = ui::CreateElement(object, "ProgressBar", UiRect::AtAnchor({1, 0.5f}, {-75, -6}, {120, 8}));
  ui::AddImage(bar, nullptr, kBarTrack);
  // Both anchors lie on the track's left edge and the size is zero, so the bar starts empty. With
  // the pivot on the left it grows to the right: moving the right anchor to 0.5 would fill 60 of
  // the 120 units.
  engine::GameObject& fill = ui::CreateElement(bar, "Fill", UiRect{{0, 0}, {0, 1}, {0, 0.5f}, {}, {}});
  ui::AddImage(fill, nullptr, ui::palette::kAccent);
  row.progressBar = &bar;
  row.progressFill = fill.GetComponent<engine::RectTransform>();

  // Both captions occupy this rectangle, and both are created active, so one has to be hidden
  // before the row is shown.
  const UiRect stateRect = UiRect::AtAnchor({1, 0.5f}, {-75, -24}, {140, 26});
  row.unlocked = &AddRowLabel(object, "UnlockedText", stateRect, ui::Tr("achievement_unlocked"),
                              {ui::type::kCaption - 4, kUnlockedInk, engine::TextAnchor::MiddleCenter, true},
                              ui::type::kCaption - 10);
  row.locked = &AddRowLabel(object, "LockedText", stateRect, ui::Tr("achievement_locked"),
                            {ui::type::kCaption - 4, ui::palette::kInkSoft, engine::TextAnchor::MiddleCenter, false},
                            ui::type::kCaption - 10);
  // The row stays hidden until it is switched on, so its unfilled progress text and doubled
  // captions do not appear.
  object.SetActive(false);
  return row;
}

AchievementsView::Objects BuildViewObjects(engine::GameObject& canvas) {
  AchievementsView::Objects objects;
  engine::GameObject& panel = ui::CreateScreen(canvas, "AchievementsPanel", false, true);
  objects.panel = &panel;
  engine::GameObject& window = ui::CreatePanel(panel, "Window", UiRect::Centered({0, 0}, kWindowSize));
  ui::CreateTitleRibbon(window, "TitleRibbon", UiRect::Top({0, -66}, {520, 108}), ui::Tr("achievements"));
  // Appending in table order keeps objects.rows[i] on the same achievement as row i of the table.
  for (const GameAchievementRow& achievement : GameAchievementTable::Rows())
    objects.rows.push_back(BuildRow(window, achievement));
  // The button is handed over without a listener; closing is not connected here.
  objects.closeButton = &ui::CreateButton(window, "AchievementsCloseButton", UiRect::Bottom({0, 22}, {300, 84}),
                                          ui::ButtonStyle::Red, ui::Tr("close"));
  return objects;
}

}  // namespace

AchievementsView& BuildAchievements(engine::Scene& scene, GameController& controller, engine::Button& testButton) {
  engine::GameObject& registry = scene.CreateGameObject("AchievementsManager");
  registry.AddComponent<AchievementsManager>();
  // Registration, and so the check order, follows the table's rows.
  GameAchievementTable::AddRules(registry);
  scene.CreateGameObject("TestManager").AddComponent<TestManager>();
  // The listener holds the controller by reference, so the controller must outlive the button's
  // use of it.
  testButton.onClick.AddListener([&controller] { controller.MainMenuUI_TestBtnClicked(); });

  engine::GameObject& canvas = ui::CreateRootCanvas(scene, "AchievementsCanvas", kAchievementsCanvasOrder);
  // Without platform services the view gets a null pointer, and DefaultInstance is not called.
  services::PlayGames* games = PlatformServices::Current() ? &services::PlayGames::DefaultInstance() : nullptr;
  // The argument is evaluated first, so the whole tree exists before the view's constructor runs.
  return canvas.AddComponent<AchievementsView>(BuildViewObjects(canvas), games);
}

}  // namespace app
