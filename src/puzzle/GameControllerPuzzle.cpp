// The map puzzle on GameController: the mode selection screen's puzzle
// button, the puzzle screen with the best time, the next piece after every
// correct drop, the score screen with the best-time rule, and the two ways
// back to the mode selection (OK on the score screen, or giving up with the
// end button).
//
// Two choices beyond the plain rules, both so that nothing of a puzzle
// outlives it: the banner scheduled 6 s after the start is called off when
// the puzzle ends before it appears (it would otherwise show over the mode
// selection and never be removed); and the end and OK buttons act only on
// their own screens.

#include <optional>
#include <string>

#include "ads/AdConstants.h"
#include "ads/AdManager.h"
#include "core/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/ui/Text.h"
#include "puzzle/CONSTANTS.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleTimeText.h"
#include "services/firebase/analytics/Analytics.h"
#include "shell/GameController.h"

using engine::Log;
using Event = EventManager::_events;

namespace {

constexpr const char* kMenuMusic = "Vareve_MainMenu";
constexpr const char* kPuzzleMusic = "Vareve";

void Raise(Event event, EventManager::EventParam* param) {
  EventManager::TriggerEvent(EventManager::getEventName(event), param);
}

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

std::string GameController::FormatTime(float time) { return puzzle_text::MinutesAndSeconds(time); }

void GameController::ModeSelectionScr_PlayPuzzleBtnPressed() {
  Log::Info(std::string(AdConstants::TAG) + "ModeSelectionScr_PlayPuzzleBtnPressed");
  // The puzzle speaks the player's language like every other screen.
  Puzzle& puzzle = Puzzle::getInstance();
  puzzle.setPuzzlePiecesOrder(Puzzle::PUZZLE_PIECES_ORDER::RANDOM);
  Raise(Event::PUZZLE_GAME_STARTED, nullptr);
  services::Analytics::DefaultInstance().LogEvent("Play_Puzzle");

  AudioManager* sounds = Sounds();
  const bool music = sounds && !isMusicMuted();
  if (music) sounds->Stop(kMenuMusic);
  PlaySound("ButtonClick");
  if (music) sounds->Play(kPuzzleMusic, true);

  setupAds();
  showPuzzleScreen();

  mEventParam.Clear();
  mEventParam.paramStr = puzzle.getNextPiece().value_or("");
  Raise(Event::PUZZLE_SHOW_NEXT_PIECE, &mEventParam);

  RegisterMethod("ShowBannerAd", [this] { ShowBannerAd(); });
  Invoke("ShowBannerAd", kPuzzleBannerDelaySeconds);
}

void GameController::showPuzzleScreen() {
  mCurrWindow = Windows::PUZZLE_SCREEN;
  activatePanel(mPuzzlePanel);
  const float best = engine::Settings::Shared().GetFloat(CONSTANTS::PUZZLE_BEST_TIME, CONSTANTS::kNoBestTime);
  const std::string time = best == CONSTANTS::kNoBestTime ? " --:--" : FormatTime(best);
  const bool hindi = IsHindiShown();
  ShowTranslatedText(mBestTimeText, "puzzle_best_time");
  if (mBestTimeText)
    mBestTimeText->SetText(mBestTimeText->text() + " " + (hindi ? puzzle_text::ForHindiDisplayFont(time) : time));
}

void GameController::OnPuzzlePieceDroppedAtCorrAns(EventManager::EventParam*) {
  Log::Info("OnPuzzlePieceDroppedAtCorrAns");
  PlaySound("puzzle_correct_answer");
  if (const std::optional<std::string> next = Puzzle::getInstance().getNextPiece()) {
    mEventParam.Clear();
    mEventParam.paramStr = *next;
    Raise(Event::PUZZLE_SHOW_NEXT_PIECE, &mEventParam);
    return;
  }
  // Every piece is placed.
  DisposeBannerAd();
  CancelInvoke("ShowBannerAd");
  AudioManager* sounds = Sounds();
  if (sounds && !isMusicMuted()) {
    sounds->Stop(kPuzzleMusic);
    sounds->Play(kMenuMusic, true);
  }
  // The stopwatch stores the final time inside this call, before the score
  // screen reads it.
  Raise(Event::PUZZLE_GAME_ENDED, nullptr);
  showPuzzleScorePanel();
}

void GameController::showPuzzleScorePanel() {
  Log::Info("showPuzzleScorePanel");
  engine::Settings& settings = engine::Settings::Shared();
  const float time = settings.GetFloat(CONSTANTS::PUZZLE_TIMER_VALUE, 0);
  Log::Info("showPuzzleScorePanel:" + puzzle_text::Decimal(time));
  const float best = settings.GetFloat(CONSTANTS::PUZZLE_BEST_TIME, CONSTANTS::kNoBestTime);

  const bool newBest = time < best;  // a tie is not a new best
  if (newBest) settings.SetFloat(CONSTANTS::PUZZLE_BEST_TIME, time);
  if (mPuzzleParticleEffect) mPuzzleParticleEffect->SetActive(newBest);
  PlaySound(newBest ? "Accomplishment" : "ScoreScreen");

  mCurrWindow = Windows::PUZZLE_SCORE_SCREEN;
  SetText(mPuzzleScoreTime, FormatTime(time));
  ShowTranslatedText(mPuzzleScoreMsg, newBest ? "puzzle_new_best" : "puzzle_no_best");
  activatePanel(mPuzzleScorePanel);
}

void GameController::PuzzleScoreUI_OkBtnClicked() {
  if (mCurrWindow != Windows::PUZZLE_SCORE_SCREEN) return;
  setLocale();
  if (mPuzzleParticleEffect) mPuzzleParticleEffect->SetActive(false);
  // A shown interstitial leads to the mode selection when it closes.
  if (!mAdManager || !mAdManager->ShowAd(AdConstants::AdType::INTERSTITIAL)) showChoosePlayModeMenu();
}

void GameController::PuzzleUIPanel_EndGameBtn_Clicked() {
  if (mCurrWindow != Windows::PUZZLE_SCREEN) return;
  setLocale();
  AudioManager* sounds = Sounds();
  if (sounds && !isMusicMuted()) {
    sounds->Stop(kPuzzleMusic);
    sounds->Play(kMenuMusic, true);
  }
  DisposeBannerAd();
  CancelInvoke("ShowBannerAd");
  if (!mAdManager || !mAdManager->ShowAd(AdConstants::AdType::INTERSTITIAL)) showChoosePlayModeMenu();
  // The stopwatch stores the time, but no score screen compares it.
  Raise(Event::PUZZLE_GAME_ENDED, nullptr);
}
