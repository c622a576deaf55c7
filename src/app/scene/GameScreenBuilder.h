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

struct GameScreenObjects {
  engine::GameObject* panel = nullptr;
  engine::RectTransform* coinIcon = nullptr;  // where the reward coin lands
};

GameScreenObjects BuildGameScreen(engine::GameObject& canvas);

}  // namespace app
