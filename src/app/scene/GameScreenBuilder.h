#pragma once
// The quiz's game screen `mGameUIPanel` ("GameUIPanel"), laid over the map
// without a veil so the map stays playable. Along the top: the hearts
// "Life1" .. "Life3", the countdown "TimeRemainingDisplay", the coin counter
// ("CoinIcon", "TotalGoldCoinCount") and the gem panel "GemStonePanel"
// ("Gemstone", "blue_diamond", "red_diamond", "GemCount"); the question card
// ("QuestionNumText", "QuestionText"); the scrambled-text canvas
// "CanvasScrambledText" with its tile rows "ScrambledTextContainerTop" and
// "ScrambledTextContainerBottom" of tiles "Button (1)" .. "Button (16)".
// Along the bottom: the answer box "TopAnswerParchment" ("TopAnswerTitleText",
// "TopAnswerText", the hint's "PoofAnimation"), "HintButton" and the
// answer-reveal button "AnswerAdButton". Over it all, hidden: the time-up
// and well-done animations and the game-over picture.

#include <array>

#include "app/scene/AnimationBuilder.h"
#include "app/scene/UiKit.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace app {

// Enough tiles for the longest scrambled answer the banks hold (12 letters).
inline constexpr int kScrambledTileCount = 16;

// The question card hangs this far below the top edge and the answer box
// stands this far above the bottom edge; canvas units.
inline constexpr float kQuestionCardTopGap = 188;
inline constexpr float kQuestionCardHeight = 180;
inline constexpr float kAnswerBoxBottomGap = 146;
inline constexpr float kAnswerBoxHeight = 170;
// How far the game screen reaches over the map, canvas units: from the top
// edge down to the question card's lower edge (the top bar above it), and
// from the bottom edge up to the answer box's upper edge (the hint and
// reveal buttons below it). The camera frames the map between the two.
inline constexpr float kGameScreenCoversTop = kQuestionCardTopGap + kQuestionCardHeight;
inline constexpr float kGameScreenCoversBottom = kAnswerBoxBottomGap + kAnswerBoxHeight;

// What the game drives on the screen.
struct GameScreenWidgets {
  engine::RectTransform* panel = nullptr;  // "GameUIPanel"
  // The top bar.
  std::array<engine::RectTransform*, 3> lives{};  // "Life1" .. "Life3"
  engine::RectTransform* timerPill = nullptr;     // "TimerPill"
  engine::Text* timeRemaining = nullptr;          // "TimeRemainingDisplay"
  engine::RectTransform* coinCounter = nullptr;   // "CoinCounter"
  engine::RectTransform* coinIcon = nullptr;      // its "CoinIcon": where the reward coin lands
  engine::Text* totalGoldCoins = nullptr;         // "TotalGoldCoinCount"
  engine::GameObject* gemStonePanel = nullptr;    // "GemStonePanel"
  // The question card and the scrambled letters under it.
  engine::RectTransform* questionPanel = nullptr;          // "QuestionPanel"
  engine::Text* question = nullptr;                        // "QuestionText"
  engine::Text* questionNumber = nullptr;                  // "QuestionNumText"
  engine::GameObject* scrambledText = nullptr;             // "CanvasScrambledText"
  std::array<engine::GameObject*, 2> scrambledTileRows{};  // its "ScrambledTextContainerTop", "...Bottom"
  // The answer box and the two helps.
  engine::Image* answerBox = nullptr;   // "TopAnswerParchment"
  engine::Text* answerTitle = nullptr;  // "TopAnswerTitleText"
  engine::Text* answer = nullptr;       // "TopAnswerText"
  engine::GameObject* poof = nullptr;   // "PoofAnimation"
  ui::ButtonWidget hint;                // "HintButton"
  ui::ButtonWidget answerReveal;        // "AnswerAdButton"
  EndAnimationObjects endAnimations;
};

GameScreenWidgets BuildGameScreen(engine::GameObject& canvas);

}  // namespace app
