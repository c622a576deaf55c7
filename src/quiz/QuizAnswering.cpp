/*
 * Turns the first finger on the map into an answer. ProcessAnswerTouch runs as a small state
 * machine: a new touch goes to SelectPlaceAt, which saves the place's look and highlights it;
 * still frames then add up until checkAnswer compares the answer box with the expected text. Each
 * outcome of checkAnswer goes through resetTouchedObject, which puts the saved look back and
 * clears the selection. Score and the answered flag live in the round, lives in the help object,
 * and both decide what a touch may still do.
 */
#include "quiz/QuizAnswering.h"

#include <algorithm>
#include <span>
#include <string>

#include "content/Model.h"
#include "content/PlaceKinds.h"
#include "core/GameEvents.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/ProcessMemory.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "quiz/HoldRing.h"
#include "quiz/PlaceFeedback.h"
#include "quiz/PlacePicker.h"
#include "quiz/QuizHelp.h"
#include "quiz/QuizHost.h"
#include "quiz/QuizRound.h"
#include "shell/UnicodeToKrutidev.h"

using engine::Log;
using engine::ProcessMemory;

namespace {

// The size of the hit buffer, which the constructor allocates once and each cast then reuses;
// shapes beyond the tenth are not seen.
constexpr int kRaycastHitCapacity = 10;
constexpr const char* kHighlightedSortingLayer = "Highlighted";
constexpr double kBytesPerMillion = 1e6;

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Takes a copy and strips every line feed at the end, so "Delhi\n\n" gives "Delhi"; line feeds
// inside the text stay.
std::string WithoutTrailingLineFeeds(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool IsHindi() { return engine::Localization::Shared().Language() == engine::Localization::kHindi; }

}  // namespace

QuizAnswering::QuizAnswering(QuizHost& host, QuizRound& round, QuizHelp& help)
    : mRaycastHitResults(kRaycastHitCapacity), mHost(host), mRound(round), mHelp(help) {}

bool QuizAnswering::IsSelectableForLabel(const std::string& tag, Question::Label label) {
  return PlaceKinds::IsSelectable(tag, label);
}

// The order of the tests matters: an answered question comes first, so that a place still held is
// let go before anything can be submitted, and a lift comes before the hold time is counted.
void QuizAnswering::ProcessAnswerTouch() {
  const QuizData* quiz = mRound.currentQuizData();
  if (!quiz) return;
  const engine::Touch& touch = engine::Engine::Current().input().GetTouch(0);
  // A touch cancelled by the system counts as a lift: it drops the selection and submits nothing.
  const bool lifted = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;

  if (mRound.isQuestionAnswered) {
    // While the coin of a right answer flies (or the game is lost) the
    // question is done: nothing is selected, held or checked.
    if (isTouched) resetTouchedObject();
    if (touch.phase == engine::TouchPhase::Began) Log::Info("Touch ignored: the question is already answered");
    return;
  }
  if (!isTouched) {
    // A new selection needs a finger that has come down on this question,
    // after the frame it appeared in.
    if (touch.phase != engine::TouchPhase::Began || engine::Time::frameCount() <= mRound.questionShownFrame()) return;
    // A finger that comes down on the answer box, a card or a button is
    // meant for the interface: the place under it is not picked.
    if (engine::EventSystem::Current().IsPointerOverGameObject(touch.fingerId)) {
      Log::Info("Touch ignored: it began on the interface");
      return;
    }
    SelectPlaceAt(touch.position, quiz->mQuestion.mLabel);
    return;
  }
  if (isLongPressDetected) {
    if (lifted) resetTouchedObject();
    return;
  }
  if (lifted) {
    resetTouchedObject();
    return;
  }
  // Only still frames count toward the hold; a moving finger keeps the selection.
  if (touch.phase != engine::TouchPhase::Stationary) return;
  // The box is more than display: checkAnswer reads its text back as the given answer, so the name
  // has to be written before the check.
  if (mSelection) mHost.ShowTranslatedText(mRound.mTopAnswerText, mSelection->gameObject().name());
  mHost.ShowTranslatedText(mRound.mTopAnswerTitleText, "your_answer");
  // Moving frames add nothing but do not reset the sum either: 0.6 s still, a slide, then 0.5 s
  // still makes 1.1 s and submits.
  mLongTouchTime += engine::Time::deltaTime();
  ShowHoldRing(touch.position);
  if (mLongTouchTime > kLongPressSeconds) {
    Log::Info("Long press detected-------------------------");
    isLongPressDetected = true;
    // The check clears the selection on each of its paths. The finger may still be down, but
    // without a new Began it selects nothing, so one hold submits once.
    checkAnswer();
  }
}

// Leaves the touch state unselected when there is no camera or no selectable place. Otherwise it
// saves scale, sorting layer and colour before changing them, since resetTouchedObject has only
// these copies to restore from.
void QuizAnswering::SelectPlaceAt(engine::Vector2 screenPixels, Question::Label label) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  m2DFilter = engine::ContactFilter2D::NoFilter();
  const engine::Vector3 world = camera->ScreenToWorldPoint({screenPixels.x, screenPixels.y, 0});
  const int hits = engine::Physics2D::Raycast(engine::Vector2(world), engine::Vector2{}, m2DFilter,
                                              std::span<engine::RaycastHit2D>(mRaycastHitResults));
  if (hits > 0) Log::Info("Hits:" + std::to_string(hits));
  // A small place also takes a finger that lands just beside it (its touch
  // halo), even on the sea around an island where the query finds nothing.
  const engine::RaycastHit2D hit = quiz::PlaceUnderFinger(
      engine::Vector2(world),
      std::span<const engine::RaycastHit2D>(mRaycastHitResults.data(), static_cast<size_t>(std::max(hits, 0))),
      [label](const engine::GameObject& place) { return IsSelectableForLabel(place.tag(), label); });
  if (!hit) return;
  // A place still flashing or shaking from the last answer takes its own
  // look back before it is remembered.
  if (mPlaceFeedback) mPlaceFeedback->Finish();
  mSelection = hit.transform();
  mRenderer = hit.collider->gameObject().GetComponent<engine::Renderer>();
  mOrigScale = mSelection->localScale();
  if (mRenderer) {
    mOrigSortingLayer = mRenderer->sortingLayerName();
    mRenderer->SetSortingLayerName(kHighlightedSortingLayer);
    mDefaultColor = mRenderer->color();
  }
  if (Contains(hit.collider->gameObject().tag(), "River")) {
    HighlightRiverInPlace(hit.collider->gameObject());
  } else {
    // The change is added, not multiplied: a scale of 1 becomes 1.5 and a scale of 2 becomes 2.5,
    // with z unchanged.
    mSelection->SetLocalScale(mOrigScale + mScaleChange);
  }
  isTouched = true;
  mRaycastHit = hit;
  // The hold time is still 0 here, so the ring appears empty under the finger at once.
  ShowHoldRing(screenPixels);
}

void QuizAnswering::ShowHoldRing(engine::Vector2 screenPixels) {
  const engine::Camera* camera = engine::Camera::main();
  if (!mHoldRing || !camera) return;
  const engine::Vector3 world = camera->ScreenToWorldPoint({screenPixels.x, screenPixels.y, 0});
  // The fill is the share of the hold time that has passed: 0.25 s gives 0.25. The last frame can
  // go slightly over 1, as the ring is drawn before the limit is tested.
  mHoldRing->Show({world.x, world.y}, mLongTouchTime / kLongPressSeconds);
}

// Needs mDefaultColor to be saved already, as the colour is overwritten here. A river without a
// band child is only recoloured.
void QuizAnswering::HighlightRiverInPlace(engine::GameObject& river) {
  if (mRenderer) mRenderer->SetColor(kRiverHighlightColor);
  mHighlightBand = river.FindChild(kHighlightBandName);
  if (mHighlightBand) mHighlightBand->SetActive(true);
}

// Judges the text in the answer box, not the selected object; the selection only decides which
// place flashes or shakes.
void QuizAnswering::checkAnswer() {
  const QuizData* quiz = mRound.currentQuizData();
  Log::Info("checkAnswer:memory in use (MB):" + std::to_string(ProcessMemory::ResidentBytes() / kBytesPerMillion));
  Log::Info("checkAnswer:heap in use (MB):" + std::to_string(ProcessMemory::HeapBytesInUse() / kBytesPerMillion));
  mHost.ShowTranslatedText(mRound.mTopAnswerTitleText, "your_answer");
  // Droppable questions are not judged by touch; the hold is simply undone, with no score and no
  // life lost.
  if (!quiz || quiz->mQuestion.mType == Question::Type::DROPPABLE || mRound.isQuestionAnswered) {
    resetTouchedObject();
    return;
  }

  // In Hindi the expected text is converted to its Krutidev form, because the comparison below is
  // made on the raw characters of the box.
  const std::string expected =
      IsHindi() ? UnicodeToKrutidev::UnicodeToKrutiDev(quiz->mAnswer.mAnswerText) : quiz->mAnswer.mAnswerText;
  const std::string given = mRound.mTopAnswerText ? mRound.mTopAnswerText->text() : "";
  Log::Info("checkAnswer:" + expected + "-");
  Log::Info("checkAnswer:" + given + "-");

  // Line feeds at the end of the expected text are forgiven: "Delhi" matches "Delhi\n". The given
  // text is not trimmed, so the reverse does not match.
  if (given != expected && given != WithoutTrailingLineFeeds(expected)) {
    // No second try after the last life: the box says the game is over.
    mHost.ShowTranslatedText(mRound.mTopAnswerText, mHelp.mLives != 0 ? "wrong" : "game_over");
    mHost.PlaySound("WrongAnswer");
    if (mHelp.mLives != 0) {
      Model* model = mHost.model();
      const std::string& player = mHost.CurrentPlayerName();
      const Player::Level level = model ? model->GetPlayerLevel(player) : Player::Level::BEGINNER;
      const int gems = model ? model->GetGemstoneCountOfPlayer(player, level) : 0;
      mHelp.UseLife();
      // The offer comes only when this mistake took the last life and a gem is there to pay. Going
      // from 1 life to 0 without a gem leaves the round running, and the next wrong answer ends
      // it.
      if (gems >= 1 && mHelp.mLives == 0) mHelp.BuyLives();
    } else {
      mHelp.GameOver();
    }
    // Taken before the reset, which clears mSelection; the shake then starts on a place that has
    // its own look back.
    engine::GameObject* place = mSelection ? &mSelection->gameObject() : nullptr;
    resetTouchedObject();
    if (place && mPlaceFeedback) mPlaceFeedback->Shake(*place);
    return;
  }

  Log::Info("YAY! Correct answer");
  mHost.PlaySound("CorrectAnswer");
  mHost.ShowTranslatedText(mRound.mTopAnswerText, "correct");
  mRound.isQuestionAnswered = true;  // scored once; the coin's landing moves on
  ++mRound.mPlayerScore;
  RaiseRightAnswer(expected);
  // If the revealed place is also the held one, this puts its unblinked colour into mDefaultColor
  // as well, and the reset below restores that.
  mHelp.StopHighlightingAnswer();
  engine::GameObject* place = mSelection ? &mSelection->gameObject() : nullptr;
  resetTouchedObject();
  if (place && mPlaceFeedback) mPlaceFeedback->Burst(*place);
}

// Without a current question the event is still raised, carrying only the answer text.
void QuizAnswering::RaiseRightAnswer(const std::string& answer) {
  const QuizData* quiz = mRound.currentQuizData();
  GameEvents::RightAnswerGivenByUser right{.answer = answer};
  if (quiz) {
    right.question = quiz->mQuestion.mQuestionText;
    right.grade = static_cast<std::int32_t>(quiz->mQuestion.mGrade);
    right.label = quiz->mQuestion.mLabel;
    right.type = quiz->mQuestion.mType;
  }
  GameEvents::Raise(right);
}

// Undoes whatever SelectPlaceAt changed. Each pointer is cleared once its object is restored, so a
// second call only resets the flags and the time and hides the ring.
void QuizAnswering::resetTouchedObject() {
  isLongPressDetected = false;
  if (mRenderer) {
    mRenderer->SetSortingLayerName(mOrigSortingLayer);
    mRenderer->SetColor(mDefaultColor);
    mRenderer = nullptr;
  }
  if (mHighlightBand) {
    mHighlightBand->SetActive(false);
    mHighlightBand = nullptr;
  }
  if (mSelection) {
    mSelection->SetLocalScale(mOrigScale);
    mSelection = nullptr;
  }
  isTouched = false;
  mLongTouchTime = 0;
  if (mHoldRing) mHoldRing->Hide();
}
