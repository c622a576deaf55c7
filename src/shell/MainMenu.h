#pragma once
// The quiz's main menu: the player's name, level, coins, gems and picture,
// the language dropdown, the sound buttons, share, rate, achievements and
// quit, and the rating dialog's answers. Scene references are filled in
// when the scene is built. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "content/ContentStoredSettings.h"
#include "core/SoundSettings.h"
#include "engine/Routine.h"

class LocalizedText;
class MainMenuHost;

namespace engine {
class Dropdown;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

class MainMenu {
 public:
  static constexpr float kShareToastSeconds = 2.5f;
  // The language dropdown's values.
  static constexpr int ENGLISH = 0;
  static constexpr int HINDI = 1;
  // Stored-settings keys of the menu's choices.
  static constexpr const char* MUTE_MUSIC = SoundSettings::kMuteMusic.key();  // 1: muted
  static constexpr const char* USER_SELECTED_LANGUAGE = ContentStoredSettings::kUserSelectedLanguage.key();

  explicit MainMenu(MainMenuHost& host);

  // ---- Scene references ----
  engine::RectTransform* mMainMenuUIPanel = nullptr;
  engine::Image* mMuteMusicButton = nullptr;  // the music button's picture
  std::shared_ptr<const engine::Sprite> mSpriteAudioMuted;
  std::shared_ptr<const engine::Sprite> mSpriteAudioUnmuted;
  // The sound buttons say what they are set to ("Music on", "Sounds off",
  // "Volume 75%").
  LocalizedText* mMusicCaption = nullptr;
  engine::Image* mMuteSoundsButton = nullptr;  // the sound-effects button's picture
  LocalizedText* mSoundsCaption = nullptr;
  LocalizedText* mVolumeCaption = nullptr;
  engine::Dropdown* mDropdown = nullptr;  // language: English 0, Hindi 1
  engine::Text* mMenuPlayerNameText = nullptr;
  engine::Text* mMenuPlayerScoreText = nullptr;
  engine::Text* mMenuPlayerLevelText = nullptr;
  engine::Text* mMenuGem1ScoreText = nullptr;
  engine::Text* mMenuGem2ScoreText = nullptr;
  engine::Text* mMenuGem3ScoreText = nullptr;
  engine::Image* mMenuAvatarImg = nullptr;
  engine::GameObject* mShareToast = nullptr;  // "copied" after a share

  void showMainMenu();
  // Loads the main menu's player picture from `url`.
  engine::Routine DownloadImage(std::string url);
  // The main menu's coins and the three gem counts.
  void ShowMenuCounts(std::int64_t coins, std::int64_t gem1, std::int64_t gem2, std::int64_t gem3);

  // ---- The menu's buttons ----
  // The language dropdown's change: the bank, the catalogues, the texts
  // and the map's names follow the dropdown's language.
  void DropdownValueChanged(engine::Dropdown& dropdown);
  void MainMenuUI_AudioBtnClicked();
  void MainMenuUI_SoundsBtnClicked();
  void MainMenuUI_VolumeBtnClicked();
  // The sound buttons' pictures and captions, and the table's volumes, as stored.
  void ShowAudioPreferences();
  void MainMenuUI_ShareBtnClicked();
  void shareLink();
  void MainMenuUI_RateBtnClicked();
  void rateApp();
  void ShowPlaystorePage();
  void MainMenuUI_AchievementsBtnClicked();
  void gotoSigninScreen();
  void doNothing();
  void MainMenuUI_QuitGame();
  // The rating dialog's answers (offered by the score screen's OK).
  void askRating();
  void UserDislikesGame();
  // The store's in-app review: ask for a flow, then launch it; a failure ends it silently.
  engine::Routine RequestInAppReview();

 private:
  void ShowPlayerDetails();

  MainMenuHost& mHost;
};
