#include "quiz/QuizRound.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "content/InvalidPlayerNameException.h"
#include "content/Model.h"
#include "core/AudioManager.h"
#include "core/DialogAnimation.h"
#include "core/GameEvents.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "quiz/PlaceFeedback.h"
#include "quiz/QuizAnswering.h"
#include "quiz/QuizHelp.h"
#include "quiz/QuizHost.h"
#include "quiz/QuizLabels.h"
#include "quiz/QuizScoreScreen.h"
#include "quiz/ScrambledTextContainer.h"
#include "quiz/Scrambler.h"
#include "services/firebase/analytics/Analytics.h"
#include "shell/UnicodeToKrutidev.h"

using engine::Log;
using Event = EventManager::_events;

namespace {

// A device's first round always asks these, in bank order.
const std::vector<int> kFirstRoundQuestionIds = {466, 501, 574, 763, 776, 708, 797, 996, 812, 464};

// Shown when the bank cannot supply a round; the translation keys are used
// when the tables have them, these texts otherwise.
constexpr const char* kRoundUnavailableTitleKey = "round_unavailable_title";
constexpr const char* kRoundUnavailableBodyKey = "round_unavailable_body";
constexpr const char* kRoundUnavailableTitle = "No round available";
constexpr const char* kRoundUnavailableBody =
    "There are not enough questions for your level right now. Please try again later.";

bool IsHindi() { return engine::Localization::Shared().Language() == engine::Localization::kHindi; }

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// 0 -> length -> 0 as t runs over 2 * length (seconds).
float PingPong(float t, float length) { return length - std::fabs(std::fmod(t, 2 * length) - length); }

void LogAnalyticsEvent(const std::string& name) { services::Analytics::DefaultInstance().LogEvent(name); }

}  // namespace

QuizRound::QuizRound(QuizHost& host, QuizLabels& labels, QuizAnswering& answering, QuizHelp& help,
                     QuizScoreScreen& scoreScreen)
    : mHost(host), mLabels(labels), mAnswering(answering), mHelp(help), mScoreScreen(scoreScreen) {
  mBusHandlers.Add(Event::COIN_ADDED_TO_CHEST, {this, &QuizRound::onCoinAddedToChest});
}

void QuizRound::StartListening() { mBusHandlers.StartListening(); }

void QuizRound::StopListening() { mBusHandlers.StopListening(); }

const QuizData* QuizRound::currentQuizData() const {
  if (mEnumerator < 0 || mEnumerator >= static_cast<int>(mRoundQuizDataList.size())) return nullptr;
  return &mRoundQuizDataList[static_cast<size_t>(mEnumerator)];
}

bool QuizRound::isFirstRound() const { return QuizStoredSettings::kFirstRound.Get() == 0; }

bool QuizRound::isLongPressTipShown() const { return QuizStoredSettings::kLongpressTipShown.Get() != -1; }

// ---- Starting a round ----

void QuizRound::MainMenuUI_PlayQuiz() {
  // Under the ads' log tag ("Trivora"), as the round's start has always been logged.
  Log::Info("TrivoraMainMenuUI_PlayQuiz");
  LogAnalyticsEvent(IsHindi() ? "Play_Quiz_in_Hindi" : "Play_Quiz_in_English");
  mHost.RequestCurrentRank();

  AudioManager* sounds = mHost.Sounds();
  if (sounds && !mHost.isMusicMuted()) sounds->Stop("Vareve_MainMenu");
  mHost.PlaySound("ButtonClick");
  // The round's tune is shorter than the round: it loops until the round ends.
  if (sounds && !mHost.isMusicMuted()) sounds->Play("Vareve", true);

  GameEvents::Raise(GameEvents::HideObjects{});
  mHost.setupAds();
  if (!showGameScreen(mHost.CurrentPlayerName())) return;
  // The tip waits for a round it can stand in front of: when none could be
  // built it is still to be shown, and it counts as shown only once it is.
  // The round stands still behind the tip: its clock starts when the
  // player closes it, not while they read it.
  // (Only an OK answer: a cancel answer would show a second button.)
  if (!isLongPressTipShown() && mHost.HasAnimatedInfoDialog()) {
    mPauseRound = true;
    mHost.ShowTranslatedAnimatedInfoDialog("how_to_submit_title", "how_to_submit_body", dialog::TouchAndHold, "OK", "",
                                           [this] { mPauseRound = false; });
    QuizStoredSettings::kLongpressTipShown.Set(1);
  }
  GameEvents::Raise(GameEvents::RoundStarted{});
}

std::vector<QuizData> QuizRound::SelectRoundQuestions(const std::string& playerName, Question::grade grade) {
  Model* model = mHost.model();
  if (isFirstRound()) {
    std::vector<QuizData> fixed = model->getQuizData(playerName, grade, kFirstRoundQuestionIds);
    QuizStoredSettings::kFirstRound.Set(1);
    // A bank without any of the fixed questions gets a normal round instead.
    if (!fixed.empty()) return fixed;
  }
  std::optional<std::vector<QuizData>> list =
      model->getQuizData(playerName, grade, NUM_OF_QUESTIONS, true, Question::Type::ANY);
  if (!list || list->empty()) {
    model->ResetQuestionsShownToPlayer(playerName);
    list = model->getQuizData(playerName, grade, NUM_OF_QUESTIONS, true, Question::Type::ANY);
  }
  if (!list || list->empty()) return {};

  const bool hasDragQuestion = std::any_of(
      list->begin(), list->end(), [](const QuizData& q) { return q.mQuestion.mType == Question::Type::DROPPABLE; });
  if (!hasDragQuestion) {
    std::optional<std::vector<QuizData>> drag =
        model->getQuizData(playerName, grade, 1, true, Question::Type::DROPPABLE);
    if (!drag || drag->empty()) drag = model->getQuizData(playerName, grade, 1, false, Question::Type::DROPPABLE);
    // A bank with no drag question of the grade at all still plays its ten.
    if (drag && !drag->empty()) {
      list->erase(list->begin());
      list->push_back(drag->front());
    } else {
      Log::Warning("showGameScreen: the bank has no DROPPABLE question of this grade");
    }
  }
  return *list;
}

bool QuizRound::showGameScreen(const std::string& playerName) {
  Model* model = mHost.model();
  if (!model) {
    Log::Error("showGameScreen: no model");
    ShowRoundUnavailable();
    return false;
  }
  const Player* player = model->getPlayer(playerName);
  if (!player) {
    Log::Error("showGameScreen: no profile named " + playerName);
    ShowRoundUnavailable();
    return false;
  }
  const Player::Level level = player->mLevel;
  std::vector<QuizData> questions;
  try {
    questions = SelectRoundQuestions(playerName, static_cast<Question::grade>(level));
  } catch (const InvalidPlayerNameException& error) {
    Log::Error(std::string("showGameScreen: ") + error.what());
  }
  if (questions.empty()) {
    Log::Error("showGameScreen: the question bank cannot supply a round for " + playerName);
    ShowRoundUnavailable();
    return false;
  }

  mHost.SetCurrentWindow(GameWindow::GAME_SCREEN);
  mHintUsedCounter = 0;
  mAnswerUsedCounter = 0;
  // Nothing of an earlier round may hold this one: no pause, no score screen
  // already shown, no game over still waiting for its score screen.
  mPauseRound = false;
  mScoreScreen.ResetRoundScoreScreen();
  mHost.Behaviour().CancelInvoke("_GameOver_ShowScoreScreen");
  mHost.activatePanel(mHost.gameUIPanel());
  mRoundQuizDataList = std::move(questions);

  mEnumerator = -1;
  mTimeRemaining = ROUND_DURATION;
  mSecondsRemaining = kRoundSeconds;
  mHelp.ResetLives();
  isTimerEnabled = true;
  UpdateTimeRemainingDisplay();
  mPlayerScore = 0;
  mRoundCoinsEarned = 0;

  mEnumerator = 0;
  GameEvents::Raise(GameEvents::NextQuestion{});
  ShowQuestion();

  isRoundActive = true;
  SetText(mTotalGoldCoinCount, std::to_string(model->GetGoldCoinCountOfPlayer(playerName)));
  SetActive(mHintButton, true);

  if (mGemStonePanel) {
    const char* pictures[] = {"Gemstone", "blue_diamond", "red_diamond"};
    for (const char* picture : pictures) SetActive(mGemStonePanel->FindChild(picture), false);
    if (engine::GameObject* count = mGemStonePanel->FindChild("GemCount"))
      SetText(count->GetComponent<engine::Text>(), std::to_string(model->GetGemstoneCountOfPlayer(playerName, level)));
    const int shown = std::clamp(static_cast<int>(level), 0, 2);
    SetActive(mGemStonePanel->FindChild(pictures[shown]), true);
  }
  return true;
}

void QuizRound::ShowRoundUnavailable() {
  // The player stays on (or goes back to) the main menu; the music of the
  // menu comes back if the round's music had started.
  if (AudioManager* sounds = mHost.Sounds(); sounds && !mHost.isMusicMuted()) {
    sounds->Stop("Vareve");
    if (!sounds->isPlaying("Vareve_MainMenu")) sounds->Play("Vareve_MainMenu", true);
  }
  mHost.CloseAnimatedInfoDialog();
  const bool translated = mHost.getLocaleSpecificTranslation(kRoundUnavailableBodyKey) != kRoundUnavailableBodyKey;
  if (translated)
    mHost.ShowTranslatedInfoDialog(kRoundUnavailableTitleKey, kRoundUnavailableBodyKey);
  else
    mHost.ShowInfoDialog(kRoundUnavailableTitle, kRoundUnavailableBody);
  if (mHost.currentWindow() != GameWindow::MAIN_MENU) mHost.showMainMenu();
}

// ---- Questions ----

void QuizRound::ShowQuestion() {
  const QuizData* quiz = currentQuizData();
  if (!quiz) return;
  const Question& question = quiz->mQuestion;

  // A new question starts with no selection and takes answers and helps
  // again; a finger already down must be lifted and put down anew. The last
  // answer's flash or shake is over: every place shows its own look.
  if (mAnswering.mPlaceFeedback) mAnswering.mPlaceFeedback->Finish();
  mAnswering.resetTouchedObject();
  isQuestionAnswered = false;
  isAnswerRevealed = false;
  mQuestionShownFrame = engine::Time::frameCount();

  ++mQuestionNum;
  if (mQuestionNumText) {
    mQuestionNumText->SetText(std::to_string(mQuestionNum));
    engine::Transform& counter = mQuestionNumText->transform();
    engine::Sequence& pop = engine::DOTween::Sequence();
    pop.Append(engine::DOScale(counter, 1.0f, 0.1f).SetEase(engine::Ease::Linear));
    pop.Append(engine::DOScale(counter, 2.0f, 1.6f).SetEase(engine::Ease::OutElastic));
  }
  mHost.PlaySound("NextQuestion");
  if (mCanvasScrambledText) SetActive(mCanvasScrambledText->FindChild("ScrambledTextContainerBottom"), false);

  Log::Info("Question:" + question.mQuestionText);
  std::string questionText = question.mQuestionText;
  if (IsHindi()) {
    questionText = UnicodeToKrutidev::UnicodeToKrutiDev(questionText);
    Log::Info("Question:" + question.mQuestionText);
  }
  SetText(mQuestionText, questionText);
  mHost.UseFontForText(mQuestionText, IsHindi());
  mHost.ShowTranslatedText(mTopAnswerText, "submit_answer_prompt");
  mHost.ShowTranslatedText(mTopAnswerTitleText, "your_answer");

  switch (question.mType) {
    case Question::Type::SCRAMBLED:
      // The answer as stored, never font-converted: tiles convert one by one.
      Log::Info("SCRAMBLED_TEXT:AllocMem");
      setScrambledText(Scrambler::Join(Scrambler::ScrambleAnswer(quiz->mAnswer.mAnswerText)));
      break;
    case Question::Type::DROPPABLE:
      mHost.ShowTranslatedText(mTopAnswerText, "drag_drop_prompt");
      GameEvents::Raise(GameEvents::EnableDroppable{static_cast<std::int32_t>(question.mCharacter)});
      break;
    default:
      break;
  }

  mLabels.HideAllMapLabels();
  const std::string& answer = quiz->mAnswer.mAnswerText;
  switch (question.mLabel) {
    case Question::Label::NATIONAL_PARKS:
      SetActive(mLabels.mNationalParks, true);
      break;
    case Question::Label::RIVER_NAMES:
      SetActive(mLabels.mRivers, true);
      break;
    case Question::Label::CITY_NAMES:
      SetActive(mLabels.mCities, true);
      mLabels.ShowCities(answer, QuizLabels::MAX_CITIES_TO_SHOW);
      break;
    case Question::Label::MOUNTAIN_NAMES:
      SetActive(mLabels.mMountains, true);
      mLabels.ShowMountains(answer, QuizLabels::MAX_MOUNTAINS_TO_SHOW);
      break;
    default:
      break;
  }

  if (Model* model = mHost.model()) model->setQuestionShownToPlayer(mHost.CurrentPlayerName(), quiz->mId);
  GameEvents::Raise(GameEvents::CorrectAnswer{answer, question.mLabel});
}

void QuizRound::onCoinAddedToChest(EventManager::EventParam*) {
  // The coin of the last right answer can land after the clock (or a game
  // over) has ended the round: the answer was right in time, so its coins are
  // paid at the round's level, but the round does not move on or end again.
  Model* model = mHost.model();
  const std::string& player = mHost.CurrentPlayerName();
  const Player::Level level = isRoundActive || !model
                                  ? (model ? model->GetPlayerLevel(player) : Player::Level::BEGINNER)
                                  : mPreviousPlayerLevel;
  if (model) {
    model->AddGoldCoinToPlayer(player, static_cast<int>(level) + 1);
    mRoundCoinsEarned += static_cast<int>(level) + 1;
    SetText(mTotalGoldCoinCount, std::to_string(model->GetGoldCoinCountOfPlayer(player)));
  }
  if (!isRoundActive) {
    // The score screen counts the late coin too.
    if (mScoreScreen.roundScoreScreenShown()) mScoreScreen.ShowRoundSummary();
    Log::Info("onCoinAddedToChest: the round has already ended; coins paid, no next question");
    return;
  }
  ShowNextQuestion();
}

void QuizRound::ShowNextQuestion() {
  mHost.PlaySound("ButtonClick");
  if (mEnumerator + 1 < static_cast<int>(mRoundQuizDataList.size())) {
    ++mEnumerator;
    GameEvents::Raise(GameEvents::HideObjects{});
    SetText(mTopAnswerText, "");
    SetActive(mHintButton, true);
    ShowQuestion();
    GameEvents::Raise(GameEvents::NextQuestion{});
    return;
  }
  mEnumerator = static_cast<int>(mRoundQuizDataList.size());  // past the last
  if (mPlayerScore >= static_cast<int>(mRoundQuizDataList.size())) {
    SetActive(mWellDoneAnimation, true);
    mHost.PlaySound("WellDone");
    isTimerEnabled = false;
    SetActive(mHintButton, false);
    GameEvents::Raise(GameEvents::HideObjects{});
  }
  EndRound();
}

// ---- The clock ----

void QuizRound::updateGameScreen() {
  const float frameSeconds = engine::Time::deltaTime();
  mTimeRemaining = std::max(0.0f, mTimeRemaining - frameSeconds);
  mHelp.BlinkHighlightedAnswer();
  FlashAnswerBox();
  if (isTimerEnabled) UpdateTimeRemainingDisplay();

  AudioManager* sounds = mHost.Sounds();
  if (mTimeRemaining <= kClockTickingFromSeconds && isRoundActive && sounds && !sounds->isPlaying("ClockTicking"))
    sounds->Play("ClockTicking", false);

  if (mTimeRemaining <= 0 && isRoundActive) {
    SetActive(mTimeupAnimation, true);
    mHost.PlaySound("AlarmClock");
    SetActive(mHintButton, false);
    EndRound();
  }

  const QuizData* quiz = currentQuizData();
  if (quiz && isRoundActive && quiz->mQuestion.mType != Question::Type::DROPPABLE &&
      engine::Engine::Current().input().touchCount() > 0)
    mAnswering.ProcessAnswerTouch();
}

void QuizRound::FlashAnswerBox() {
  if (!mTopAnswerParchment) return;
  if (mTimeRemaining > kFirstSecondsFlashing || mHighlightTimer > 0) {
    const float p = PingPong(engine::Time::time(), 0.5f);
    mTopAnswerParchment->SetColor(engine::Color::Lerp({0, 1, 0, 1}, engine::Color::Black(), p));
    if (mHighlightTimer > 0) mHighlightTimer -= engine::Time::deltaTime();
  } else {
    mTopAnswerParchment->SetColor(engine::Color::White());
  }
}

void QuizRound::UpdateTimeRemainingDisplay() {
  const int whole = static_cast<int>(mTimeRemaining);  // toward zero
  // The last second shows rounded up (0:01); when the clock is out it
  // reads 0:00, beside the time's-up banner.
  const bool out = mTimeRemaining <= 0;
  if (whole >= mSecondsRemaining && !(out && mSecondsRemaining == 0)) return;
  mSecondsRemaining = out ? kClockOut : whole;
  // Ties to even, as the display has always rounded.
  const int rounded = out ? 0 : static_cast<int>(std::nearbyint(mTimeRemaining));
  const int seconds = rounded % 60;
  SetText(timeRemainingDisplay,
          std::to_string(rounded / 60) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds));
}

void QuizRound::stopTimer() { isTimerEnabled = false; }

void QuizRound::startTimer() {
  isTimerEnabled = true;
  UpdateTimeRemainingDisplay();
}

// ---- The end ----

void QuizRound::EndRound() {
  // The round ends once: a coin or a timer arriving late finds it over.
  if (!isRoundActive) {
    Log::Warning("EndRound: the round has already ended");
    return;
  }
  try {
    if (mGameOver) {
      engine::DOScale(mGameOver->transform(), 1.0f, 0.1f);
      mGameOver->SetActive(false);
    }
    mQuestionNum = 0;
    mLabels.HideAllMapLabels();
    // The last question's letter tiles go with the round.
    if (mCanvasScrambledText) SetActive(mCanvasScrambledText->FindChild("ScrambledTextContainerBottom"), false);

    LogAnalyticsEvent("EndRound");

    AudioManager* sounds = mHost.Sounds();
    if (sounds && !mHost.isMusicMuted()) sounds->Stop("Vareve");
    GameEvents::Raise(GameEvents::HideObjects{});
    mHelp.StopHighlightingAnswer();
    // A dialog the round opened (the reveal's confirmation, the offer of
    // lives) is answered "no", so that the pause it set ends with it; the
    // round leaves no pause behind in any case.
    mHost.DismissInfoDialog();
    mHost.DismissAnimatedInfoDialog();
    mPauseRound = false;
    if (sounds) sounds->Stop("ClockTicking");
    mAnswering.resetTouchedObject();

    isRoundActive = false;
    isQuestionAnswered = true;
    Log::Info("EndRound: " + std::to_string(mPlayerScore) + "/" + std::to_string(mRoundQuizDataList.size()));
    // Raises ROUND_ENDED, on which the leaderboard screen posts the record.
    mScoreScreen.ApplyLevelAndGemRules();
    SetText(mQuestionText, "");
  } catch (const std::exception& error) {
    // What is done stays done; the rest of the ending is skipped.
    Log::Error(std::string("EndRound: ") + error.what());
  }
}

// ---- Scrambled answers ----

void QuizRound::setScrambledText(const std::string& text) {
  Log::Info("setScrambledText:" + text);
  engine::GameObject* row =
      mCanvasScrambledText ? mCanvasScrambledText->FindChild("ScrambledTextContainerBottom") : nullptr;
  SetActive(row, true);
  if (!row) {
    Log::Error("setScrambledText: the scene has no ScrambledTextContainerBottom");
    return;
  }
  const bool hindi = IsHindi();
  ScrambledTextContainer::setTextInContainer(Scrambler::TilesForDisplay(Scrambler::SplitIntoLetters(text), hindi), row,
                                             hindi);
}
