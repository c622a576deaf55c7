// The helps and penalties around a quiz question on GameController: the
// hint (the first clue, bought with coins), the answer reveal paid by a
// rewarded ad with its confirmation dialog and the blinking of the revealed
// place, the three lives with their hearts, the offer to buy lives back with
// a gem, and the game-over sequence with the delayed score screen.

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdConstants.h"
#include "ads/AdManager.h"
#include "ads/Rules.h"
#include "content/Model.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "quiz/MapPlaces.h"
#include "services/firebase/analytics/Analytics.h"
#include "shell/GameController.h"
#include "shell/UnicodeToKrutidev.h"
#include "shell/dialogs/InfoDialogWithAnimation.h"

using engine::Log;
using Event = EventManager::_events;

namespace {

constexpr engine::Color kBlinkGreen{0, 1, 0, 1};
constexpr engine::Color kBlinkRed{1, 0, 0, 1};
constexpr float kHeartsResetSeconds = 0.2f;
constexpr float kHeartGrowSeconds = 1.0f;
constexpr float kHeartVanishSeconds = 0.1f;
constexpr float kPopSoundDelaySeconds = 1.0f;
constexpr float kGameOverShakeSeconds = 2.0f;
constexpr float kGameOverShakeStrength = 30;  // canvas units
constexpr int kGameOverShakeVibrato = 10;
constexpr float kGameOverShakeRandomness = 90;  // degrees
constexpr float kGameOverGrowSeconds = 2.0f;
constexpr float kGameOverScale = 20;

void LogAnalyticsEvent(const std::string& name) { services::Analytics::DefaultInstance().LogEvent(name); }

void Raise(Event event) { EventManager::TriggerEvent(EventManager::getEventName(event), nullptr); }

// 0 -> length -> 0 as t runs over 2 * length (seconds).
float PingPong(float t, float length) { return length - std::fabs(std::fmod(t, 2 * length) - length); }

// The object named `name` at or below `root`, depth first (inactive ones too).
engine::GameObject* FindByName(engine::GameObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (const auto& child : root.children())
    if (engine::GameObject* found = FindByName(*child, name)) return found;
  return nullptr;
}

// The layer and tag word of the places that answer a question with `label`.
struct AnswerLayer {
  engine::GameObject* layer = nullptr;
  const char* tagWord = "";
};

}  // namespace

// ---- Hint ----

bool GameController::QuestionTakesHelp(const char* who) const {
  std::string why;
  if (!isRoundActive || !currentQuizData())
    why = "the round is over";
  else if (isQuestionAnswered)
    why = "the question is already answered";
  else if (isAnswerRevealed)
    why = "the answer is already shown";
  if (why.empty()) return true;
  Log::Info(std::string(who) + ": " + why + "; nothing is given or taken");
  return false;
}

void GameController::HintButtonClicked() {
  if (!QuestionTakesHelp("HintButtonClicked")) return;
  LogAnalyticsEvent("HintBtnClicked");
  ++mHintUsedCounter;

  if (const QuizData* quiz = currentQuizData()) {
    // The stored choice decides here, as the menu's language switch writes it first.
    const bool hindi = engine::Settings::Shared().GetInt(USER_SELECTED_LANGUAGE, ENGLISH) != ENGLISH;
    const std::string& clue = quiz->mQuestion.mFirstClue;
    if (mTopAnswerText) mTopAnswerText->SetText(hindi ? UnicodeToKrutidev::UnicodeToKrutiDev(clue) : clue);
    UseFontForText(mTopAnswerText, hindi);
  }

  // Never refused for lack of coins: the deduction stops at zero.
  if (mModel) {
    mModel->DeductGoldCoinToPlayer(mCurrentPlayerName, HelpPriceInCoins());
    if (mTotalGoldCoinCount)
      mTotalGoldCoinCount->SetText(std::to_string(mModel->GetGoldCoinCountOfPlayer(mCurrentPlayerName)));
  }
  if (mHintButton) mHintButton->SetActive(false);  // one hint per question

  Raise(Event::HINT_REQUESTED);
  PlaySound("Poof");
  ShowTranslatedText(mTopAnswerTitleText, "hint");
  mHighlightTimer = kHelpFlashSeconds;
}

int GameController::HelpPriceInCoins() const {
  if (!mModel) return 0;
  return static_cast<int>(mModel->GetPlayerLevel(mCurrentPlayerName)) + 1;
}

// ---- Answer reveal ----

void GameController::AnswerButtonClicked() {
  if (!QuestionTakesHelp("AnswerButtonClicked")) return;
  LogAnalyticsEvent("AnswerBtnClicked");
  if (isConfirmBeforeShowingRewardedAdEnabled()) {
    ShowTranslatedInfoDialog(
        "attention", "ad_prompt", [this] { AnswerDialog_Ok(); }, [this] { AnswerDialog_Cancel(); });
    mPauseRound = true;  // the clock stands still while the player decides
    return;
  }
  ShowRewardedAd();
}

void GameController::AnswerDialog_Ok() {
  LogAnalyticsEvent("Ok_To_Watch_RewardedAd");
  // The character can still be dropped on the answer behind the dialog.
  if (QuestionTakesHelp("AnswerDialog_Ok")) ShowRewardedAd();
  mPauseRound = false;
}

void GameController::AnswerDialog_Cancel() {
  LogAnalyticsEvent("Not_Ok_To_Watch_RewardedAd");
  Log::Info("Cancel Pressed");
  mPauseRound = false;
}

void GameController::HighlightCorrectAnswer() {
  Log::Info("HighlightCorrectAnswer");
  // A reward that arrives after the question was answered (or the round
  // ended) reveals nothing and costs nothing.
  if (!QuestionTakesHelp("HighlightCorrectAnswer")) return;
  isAnswerRevealed = true;
  if (mHintButton) mHintButton->SetActive(false);  // the answer is shown: no clue is sold after it
  ++mAnswerUsedCounter;
  Raise(Event::SHOW_CORRECT_ANSWER);

  if (const QuizData* quiz = currentQuizData()) {
    const bool hindi = IsHindiShown();
    const std::string& answer = quiz->mAnswer.mAnswerText;
    const std::string shown = hindi ? UnicodeToKrutidev::UnicodeToKrutiDev(answer) : answer;
    if (mTopAnswerText) mTopAnswerText->SetText(shown);
    UseFontForText(mTopAnswerText, hindi);
    MarkRevealedPlace(quiz->mQuestion.mLabel, shown);
  }

  if (mModel) {
    mModel->DeductGoldCoinToPlayer(mCurrentPlayerName, HelpPriceInCoins());
    if (mTotalGoldCoinCount)
      mTotalGoldCoinCount->SetText(std::to_string(mModel->GetGoldCoinCountOfPlayer(mCurrentPlayerName)));
  }
  Raise(Event::HINT_REQUESTED);
  PlaySound("Poof");
  mHighlightTimer = kHelpFlashSeconds;
}

void GameController::MarkRevealedPlace(Question::Label label, const std::string& shownAnswer) {
  AnswerLayer where;
  switch (label) {
    case Question::Label::NONE:
      where = {mStates, "State"};
      break;
    case Question::Label::NATIONAL_PARKS:
      where = {mNationalParks, "National Park"};
      break;
    case Question::Label::RIVER_NAMES:
      where = {mRivers, "River"};
      break;
    case Question::Label::CITY_NAMES:
      where = {mCities, "City"};
      break;
    case Question::Label::MOUNTAIN_NAMES:
      where = {mMountains, "Peak"};
      break;
    default:
      break;
  }
  // A second reveal of the question first gives the earlier place its colour back.
  StopHighlightingAnswer();
  if (!where.layer) return;

  engine::GameObject* match = nullptr;
  for (engine::GameObject* place : quiz::PlacesOf(where.layer, where.tagWord)) {
    const engine::Text* text = quiz::LabelOf(*place);
    if (text && text->text() == shownAnswer) match = place;  // the last match wins
  }
  if (!match) return;
  mCorrectAnsGameObj = &match->transform();
  // Kept so that the place looks as before once the blinking stops.
  if (const engine::Renderer* renderer = match->GetComponent<engine::Renderer>())
    mColorBeforeReveal = renderer->color();
}

void GameController::BlinkHighlightedAnswer() {
  if (!mCorrectAnsGameObj) return;
  engine::Renderer* renderer = mCorrectAnsGameObj->gameObject().GetComponent<engine::Renderer>();
  if (!renderer) return;
  const float p = PingPong(engine::Time::time(), 0.5f);
  if (quiz::TagContains(mCorrectAnsGameObj->gameObject(), "River")) {
    lerpedColor = engine::Color::Lerp(kBlinkGreen, kBlinkRed, p);
    renderer->SetColor(lerpedColor);
  } else {
    engine::Color colour = renderer->color();
    colour.a = 2 * p;  // transparent to opaque and back, once a second
    renderer->SetColor(colour);
  }
}

void GameController::StopHighlightingAnswer() {
  if (!mCorrectAnsGameObj) return;
  engine::GameObject& place = mCorrectAnsGameObj->gameObject();
  if (engine::Renderer* renderer = place.GetComponent<engine::Renderer>()) {
    engine::Color restored = renderer->color();
    // A river's blink replaced its colour: it gets back the one it had. Other
    // places only blinked in opacity.
    if (quiz::TagContains(place, "River"))
      restored = mColorBeforeReveal;
    else
      restored.a = 1;
    renderer->SetColor(restored);
    // The place may be held under the finger right now: its touch highlight
    // must not put a blink colour back when it is undone.
    if (renderer == mRenderer) mDefaultColor = restored;
  }
  mCorrectAnsGameObj = nullptr;
}

// ---- Lives ----

void GameController::ResetLives() {
  mLives = ROUND_LIVES;
  for (int i = 1; i <= ROUND_LIVES; ++i) {
    engine::GameObject* heart = FindHeart(i);
    if (!heart) continue;
    // A heart still being lost (lives bought at once) must not vanish after the refill.
    engine::DOKill(heart->transform());
    engine::DOScale(heart->transform(), {1, 1, 1}, kHeartsResetSeconds);
  }
}

engine::GameObject* GameController::FindHeart(int number) const {
  if (!mGameUIPanel) return nullptr;
  return FindByName(mGameUIPanel->gameObject(), "Life" + std::to_string(number));
}

void GameController::UseLife() {
  engine::GameObject* heart = FindHeart(mLives);  // "Life3" goes first
  if (!heart) return;
  --mLives;
  engine::Transform& transform = heart->transform();
  engine::DOKill(transform);  // a refill still growing must not bring the heart back
  engine::Sequence& loss = engine::DOTween::Sequence();
  loss.Append(engine::DOScale(transform, {2, 2, 0}, kHeartGrowSeconds).SetEase(engine::Ease::InOutElastic));
  loss.Append(engine::DOScale(transform, {0, 0, 0}, kHeartVanishSeconds));
  loss.SetLink(*heart);
  RegisterMethod("playPopSound", [this] { playPopSound(); });
  Invoke("playPopSound", kPopSoundDelaySeconds);
}

void GameController::playPopSound() { PlaySound("pop"); }

void GameController::BuyLives() {
  mPauseRound = true;
  if (!mInfoDialogWithAnimation) {
    Log::Error("BuyLives: the scene has no animated dialog");
    mPauseRound = false;
    return;
  }
  const Player::Level level = mModel ? mModel->GetPlayerLevel(mCurrentPlayerName) : Player::Level::BEGINNER;
  const int gemAnimation = level == Player::Level::BEGINNER ? InfoDialogWithAnimation::Level_1_Gem
                           : level == Player::Level::MEDIUM ? InfoDialogWithAnimation::Level_2_Gem
                                                            : InfoDialogWithAnimation::Level_3_Gem;
  ShowTranslatedAnimatedInfoDialog(
      "buy_lives_title", "buy_lives_prompt", gemAnimation, "yes", "no", [this] { UserBoughtLives(); },
      [this] { UserRefusedLives(); });
}

void GameController::UserBoughtLives() {
  LogAnalyticsEvent("UserBoughtLives");
  mLives = ROUND_LIVES;
  ResetLives();
  if (mModel) {
    const Player::Level level = mModel->GetPlayerLevel(mCurrentPlayerName);
    const int gems = mModel->GetGemstoneCountOfPlayer(mCurrentPlayerName, level) - 1;
    mModel->SetGemStoneCountOfPlayer(mCurrentPlayerName, gems, level);
    if (engine::GameObject* count = mGemStonePanel ? mGemStonePanel->FindChild("GemCount") : nullptr)
      if (auto* text = count->GetComponent<engine::Text>()) text->SetText(std::to_string(gems));
  }
  mPauseRound = false;
}

void GameController::UserRefusedLives() {
  LogAnalyticsEvent("UserRefusedLives");
  mPauseRound = false;
}

// ---- Game over ----

void GameController::GameOver() {
  mPauseRound = true;
  // The lost question takes nothing more: no help is sold during the wait.
  isQuestionAnswered = true;
  if (mHintButton) mHintButton->SetActive(false);
  if (mGameOver) mGameOver->SetActive(true);
  if (mGameUIPanel)
    engine::DOShakeAnchorPos(*mGameUIPanel, kGameOverShakeSeconds, kGameOverShakeStrength, kGameOverShakeVibrato,
                             kGameOverShakeRandomness, false, true);
  if (mGameOver)
    engine::DOScale(mGameOver->transform(), kGameOverScale, kGameOverGrowSeconds).SetEase(engine::Ease::OutElastic);
  RegisterMethod("_GameOver_ShowScoreScreen", [this] { _GameOver_ShowScoreScreen(); });
  Invoke("_GameOver_ShowScoreScreen", kGameOverScoreDelaySeconds);
  PlaySound("NegativeFunny");
}
