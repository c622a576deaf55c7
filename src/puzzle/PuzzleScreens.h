#pragma once
// The map puzzle's two screens: the puzzle screen with the best time, the
// next piece after every correct drop, and the score screen with the
// best-time rule. Scene references are filled in when the scene is built.
// Main thread only.

#include <string>

#include "core/EventManager.h"

class PuzzleHost;

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class PuzzleScreens {
 public:
  // The puzzle runs in the player's language; its pieces are offered in random order.
  static constexpr float kPuzzleBannerDelaySeconds = 6.0f;

  explicit PuzzleScreens(PuzzleHost& host);

  // ---- Scene references of the two puzzle screens ----
  engine::RectTransform* mPuzzlePanel = nullptr;
  engine::RectTransform* mPuzzleScorePanel = nullptr;
  engine::Text* mBestTimeText = nullptr;                // puzzle screen: "Best Time  --:--" / "Best Time 01:23"
  engine::Text* mPuzzleScoreTime = nullptr;             // puzzle score screen: the time
  engine::Text* mPuzzleScoreMsg = nullptr;              // puzzle score screen: the message
  engine::GameObject* mPuzzleParticleEffect = nullptr;  // shown for a new best time

  // The mode selection screen's puzzle button: starts a puzzle.
  void ModeSelectionScr_PlayPuzzleBtnPressed();
  void showPuzzleScreen();
  // The end of a finished puzzle: the time, and the best-time rule.
  void showPuzzleScorePanel();
  void PuzzleScoreUI_OkBtnClicked();
  // The puzzle screen's end button: gives up (no score screen, no best time).
  void PuzzleUIPanel_EndGameBtn_Clicked();
  void OnPuzzlePieceDroppedAtCorrAns(EventManager::EventParam* param);
  // Whole seconds as minutes and seconds, two digits at least: 75.9 -> "01:15".
  static std::string FormatTime(float time);

 protected:
  // The bus events the puzzle screens hear, while the game is enabled.
  void StartListening();
  void StopListening();

 private:
  // The banner a puzzle shows, or is about to show, goes.
  void CallOffBanner();
  void BackToMenuMusic();

  PuzzleHost& mHost;
  EventManager::Listener mPieceDroppedListener;
};
