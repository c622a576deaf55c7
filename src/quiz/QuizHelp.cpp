#include "quiz/QuizHelp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ContentStoredSettings.h"
#include "content/Model.h"
#include "core/DialogAnimation.h"
#include "core/GameEvents.h"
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
#include "quiz/QuizAnswering.h"
#include "quiz/QuizHost.h"
#include "quiz/QuizLabels.h"
#include "quiz/QuizRound.h"
#include "quiz/QuizScoreScreen.h"
#include "services/firebase/analytics/Analytics.h"
#include "shell/LocalizedText.h"
#include "shell/Translation.h"
#include "shell/UnicodeToKrutidev.h"

using engine::Log;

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

QuizHelp::QuizHelp(QuizHost& host, QuizRound& round, QuizAnswering& answering, QuizLabels& labels,
                   QuizScoreScreen& scoreScreen)
    : mHost(host), mRound(round), mAnswering(answering), mLabels(labels), mScoreScreen(scoreScreen) {}

// ---- Hint ----

bool QuizHelp::QuestionTakesHelp(const char* who) const {
  std::string why;
  if (!mRound.isRoundActive || !mRound.currentQuizData())
    why = "the round is over";
  else if (mRound.isQuestionAnswered)
    why = "the question is already answered";
  else if (mRound.isAnswerRevealed)
    why = "the answer is already shown";
  if (why.empty()) return true;
  Log::Info(std::string(who) + ": " + why + "; nothing is given or taken");
  return false;
}

void QuizHelp::HintButtonClicked() {
  if (!QuestionTakesHelp("HintButtonClicked")) return;
  LogAnalyticsEvent("HintBtnClicked");
  ++mRound.mHintUsedCounter;

  engine::Text* answerBox = mRound.mTopAnswerText;
  if (const QuizData* quiz = mRound.currentQuizData()) {
    // The stored choice decides here, as the menu's language switch writes it first
    // (0 is English).
    const bool hindi = ContentStoredSettings::kUserSelectedLanguage.Get() != 0;
    const std::string& clue = quiz->mQuestion.mFirstClue;
    if (answerBox) answerBox->SetText(hindi ? UnicodeToKrutidev::UnicodeToKrutiDev(clue) : clue);
    mHost.UseFontForText(answerBox, hindi);
  }

  // Never refused for lack of coins: the deduction stops at zero.
  if (Model* model = mHost.model()) {
    model->DeductGoldCoinToPlayer(mHost.CurrentPlayerName(), HelpPriceInCoins());
    if (mRound.mTotalGoldCoinCount)
      mRound.mTotalGoldCoinCount->SetText(std::to_string(model->GetGoldCoinCountOfPlayer(mHost.CurrentPlayerName())));
  }
  if (mRound.mHintButton) mRound.mHintButton->SetActive(false);  // one hint per question

  GameEvents::Raise(GameEvents::HintRequested{});
  mHost.PlaySound("Poof");
  mHost.ShowTranslatedText(mRound.mTopAnswerTitleText, "hint");
  mRound.mHighlightTimer = kHelpFlashSeconds;
}

int QuizHelp::HelpPriceInCoins() const {
  Model* model = mHost.model();
  if (!model) return 0;
  return static_cast<int>(model->GetPlayerLevel(mHost.CurrentPlayerName())) + 1;
}

// ---- Answer reveal ----

void QuizHelp::AnswerButtonClicked() {
  if (!QuestionTakesHelp("AnswerButtonClicked")) return;
  LogAnalyticsEvent("AnswerBtnClicked");
  if (mHost.isConfirmBeforeShowingRewardedAdEnabled()) {
    mHost.ShowTranslatedInfoDialog(
        "attention", "ad_prompt", [this] { AnswerDialog_Ok(); }, [this] { AnswerDialog_Cancel(); });
    mRound.mPauseRound = true;  // the clock stands still while the player decides
    return;
  }
  mHost.ShowRewardedAd();
}

void QuizHelp::AnswerDialog_Ok() {
  LogAnalyticsEvent("Ok_To_Watch_RewardedAd");
  // The character can still be dropped on the answer behind the dialog.
  if (QuestionTakesHelp("AnswerDialog_Ok")) mHost.ShowRewardedAd();
  mRound.mPauseRound = false;
}

void QuizHelp::AnswerDialog_Cancel() {
  LogAnalyticsEvent("Not_Ok_To_Watch_RewardedAd");
  Log::Info("Cancel Pressed");
  mRound.mPauseRound = false;
}

void QuizHelp::HighlightCorrectAnswer() {
  Log::Info("HighlightCorrectAnswer");
  // A reward that arrives after the question was answered (or the round
  // ended) reveals nothing and costs nothing.
  if (!QuestionTakesHelp("HighlightCorrectAnswer")) return;
  mRound.isAnswerRevealed = true;
  if (mRound.mHintButton) mRound.mHintButton->SetActive(false);  // the answer is shown: no clue is sold after it
  ++mRound.mAnswerUsedCounter;
  GameEvents::Raise(GameEvents::ShowCorrectAnswer{});

  if (const QuizData* quiz = mRound.currentQuizData()) {
    const bool hindi = LocalizedText::IsHindiShown();
    const std::string& answer = quiz->mAnswer.mAnswerText;
    const std::string shown = hindi ? UnicodeToKrutidev::UnicodeToKrutiDev(answer) : answer;
    if (mRound.mTopAnswerText) mRound.mTopAnswerText->SetText(shown);
    mHost.UseFontForText(mRound.mTopAnswerText, hindi);
    MarkRevealedPlace(quiz->mQuestion.mLabel, shown);
  }

  if (Model* model = mHost.model()) {
    model->DeductGoldCoinToPlayer(mHost.CurrentPlayerName(), HelpPriceInCoins());
    if (mRound.mTotalGoldCoinCount)
      mRound.mTotalGoldCoinCount->SetText(std::to_string(model->GetGoldCoinCountOfPlayer(mHost.CurrentPlayerName())));
  }
  GameEvents::Raise(GameEvents::HintRequested{});
  mHost.PlaySound("Poof");
  mRound.mHighlightTimer = kHelpFlashSeconds;
}

void QuizHelp::MarkRevealedPlace(Question::Label label, const std::string& shownAnswer) {
  AnswerLayer where;
  switch (label) {
    case Question::Label::NONE:
      where = {mLabels.mStates, "State"};
      break;
    case Question::Label::NATIONAL_PARKS:
      where = {mLabels.mNationalParks, "National Park"};
      break;
    case Question::Label::RIVER_NAMES:
      where = {mLabels.mRivers, "River"};
      break;
    case Question::Label::CITY_NAMES:
      where = {mLabels.mCities, "City"};
      break;
    case Question::Label::MOUNTAIN_NAMES:
      where = {mLabels.mMountains, "Peak"};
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

void QuizHelp::BlinkHighlightedAnswer() {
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

void QuizHelp::StopHighlightingAnswer() {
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
    if (renderer == mAnswering.mRenderer) mAnswering.mDefaultColor = restored;
  }
  mCorrectAnsGameObj = nullptr;
}

// ---- Lives ----

void QuizHelp::ResetLives() {
  mLives = ROUND_LIVES;
  for (int i = 1; i <= ROUND_LIVES; ++i) {
    engine::GameObject* heart = FindHeart(i);
    if (!heart) continue;
    // A heart still being lost (lives bought at once) must not vanish after the refill.
    engine::DOKill(heart->transform());
    engine::DOScale(heart->transform(), {1, 1, 1}, kHeartsResetSeconds);
  }
}

engine::GameObject* QuizHelp::FindHeart(int number) const {
  engine::RectTransform* panel = mHost.gameUIPanel();
  if (!panel) return nullptr;
  return FindByName(panel->gameObject(), "Life" + std::to_string(number));
}

void QuizHelp::UseLife() {
  engine::GameObject* heart = FindHeart(mLives);  // "Life3" goes first
  if (!heart) return;
  --mLives;
  engine::Transform& transform = heart->transform();
  engine::DOKill(transform);  // a refill still growing must not bring the heart back
  engine::Sequence& loss = engine::DOTween::Sequence();
  loss.Append(engine::DOScale(transform, {2, 2, 0}, kHeartGrowSeconds).SetEase(engine::Ease::InOutElastic));
  loss.Append(engine::DOScale(transform, {0, 0, 0}, kHeartVanishSeconds));
  loss.SetLink(*heart);
  mHost.RegisterMethod("playPopSound", [this] { playPopSound(); });
  mHost.Behaviour().Invoke("playPopSound", kPopSoundDelaySeconds);
}

void QuizHelp::playPopSound() { mHost.PlaySound("pop"); }

void QuizHelp::BuyLives() {
  mRound.mPauseRound = true;
  if (!mHost.HasAnimatedInfoDialog()) {
    Log::Error("BuyLives: the scene has no animated dialog");
    mRound.mPauseRound = false;
    return;
  }
  Model* model = mHost.model();
  const Player::Level level = model ? model->GetPlayerLevel(mHost.CurrentPlayerName()) : Player::Level::BEGINNER;
  const int gemAnimation = level == Player::Level::BEGINNER ? dialog::Level_1_Gem
                           : level == Player::Level::MEDIUM ? dialog::Level_2_Gem
                                                            : dialog::Level_3_Gem;
  mHost.ShowTranslatedAnimatedInfoDialog(
      "buy_lives_title", "buy_lives_prompt", gemAnimation, "yes", "no", [this] { UserBoughtLives(); },
      [this] { UserRefusedLives(); });
}

void QuizHelp::UserBoughtLives() {
  LogAnalyticsEvent("UserBoughtLives");
  mLives = ROUND_LIVES;
  ResetLives();
  if (Model* model = mHost.model()) {
    const std::string& player = mHost.CurrentPlayerName();
    const Player::Level level = model->GetPlayerLevel(player);
    const int gems = model->GetGemstoneCountOfPlayer(player, level) - 1;
    model->SetGemStoneCountOfPlayer(player, gems, level);
    engine::GameObject* panel = mRound.mGemStonePanel;
    if (engine::GameObject* count = panel ? panel->FindChild("GemCount") : nullptr)
      if (auto* text = count->GetComponent<engine::Text>()) text->SetText(std::to_string(gems));
  }
  mRound.mPauseRound = false;
}

void QuizHelp::UserRefusedLives() {
  LogAnalyticsEvent("UserRefusedLives");
  mRound.mPauseRound = false;
}

// ---- Game over ----

void QuizHelp::GameOver() {
  mRound.mPauseRound = true;
  // The lost question takes nothing more: no help is sold during the wait.
  mRound.isQuestionAnswered = true;
  if (mRound.mHintButton) mRound.mHintButton->SetActive(false);
  engine::GameObject* gameOver = mRound.mGameOver;
  if (gameOver) gameOver->SetActive(true);
  if (engine::RectTransform* panel = mHost.gameUIPanel())
    engine::DOShakeAnchorPos(*panel, kGameOverShakeSeconds, kGameOverShakeStrength, kGameOverShakeVibrato,
                             kGameOverShakeRandomness, false, true);
  if (gameOver)
    engine::DOScale(gameOver->transform(), kGameOverScale, kGameOverGrowSeconds).SetEase(engine::Ease::OutElastic);
  mHost.RegisterMethod("_GameOver_ShowScoreScreen", [this] { mScoreScreen._GameOver_ShowScoreScreen(); });
  mHost.Behaviour().Invoke("_GameOver_ShowScoreScreen", kGameOverScoreDelaySeconds);
  mHost.PlaySound("NegativeFunny");
}
