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

namespace engine {
class GameObject;
class RectTransform;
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

struct GameScreenObjects {
  engine::GameObject* panel = nullptr;
  engine::RectTransform* coinIcon = nullptr;  // where the reward coin lands
};

GameScreenObjects BuildGameScreen(engine::GameObject& canvas);

}  // namespace app
