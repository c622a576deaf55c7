// The map puzzle's screens: the mode selection screen's puzzle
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

#include "puzzle/PuzzleScreens.h"

#include <optional>
#include <string>

#include "core/AudioManager.h"
#include "core/GameEvents.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/ui/Text.h"
#include "puzzle/CONSTANTS.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/PuzzleTimeText.h"
#include "services/firebase/analytics/Analytics.h"
#include "shell/LocalizedText.h"

using engine::Log;
using Event = EventManager::_events;

namespace {

// The tag of the game's ad log lines, which the puzzle's start is one of.
constexpr const char* kAdsTag = "Trivora";
constexpr const char* kMenuMusic = "Vareve_MainMenu";
constexpr const char* kPuzzleMusic = "Vareve";

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

PuzzleScreens::PuzzleScreens(PuzzleHost& host)
    : mHost(host), mPieceDroppedListener(this, &PuzzleScreens::OnPuzzlePieceDroppedAtCorrAns) {}

void PuzzleScreens::StartListening() {
  EventManager::StartListening(EventManager::getEventName(Event::PUZZLE_PIECE_DROPPED_AT_CORRECT_ANSWER),
                               mPieceDroppedListener);
}

void PuzzleScreens::StopListening() {
  EventManager::StopListening(EventManager::getEventName(Event::PUZZLE_PIECE_DROPPED_AT_CORRECT_ANSWER),
                              mPieceDroppedListener);
}

std::string PuzzleScreens::FormatTime(float time) { return puzzle_text::MinutesAndSeconds(time); }

void PuzzleScreens::ModeSelectionScr_PlayPuzzleBtnPressed() {
  Log::Info(std::string(kAdsTag) + "ModeSelectionScr_PlayPuzzleBtnPressed");
  // The puzzle speaks the player's language like every other screen.
  Puzzle& puzzle = Puzzle::getInstance();
  puzzle.setPuzzlePiecesOrder(Puzzle::PUZZLE_PIECES_ORDER::RANDOM);
  GameEvents::Raise(GameEvents::PuzzleGameStarted{});
  services::Analytics::DefaultInstance().LogEvent("Play_Puzzle");

  AudioManager* sounds = mHost.Sounds();
  const bool music = sounds && !mHost.isMusicMuted();
  if (music) sounds->Stop(kMenuMusic);
  mHost.PlaySound("ButtonClick");
  if (music) sounds->Play(kPuzzleMusic, true);

  mHost.setupAds();
  showPuzzleScreen();

  GameEvents::Raise(GameEvents::PuzzleShowNextPiece{puzzle.getNextPiece().value_or("")});

  engine::Component& behaviour = mHost.Behaviour();
  mHost.RegisterMethod("ShowBannerAd", [this] { mHost.ShowBannerAd(); });
  behaviour.Invoke("ShowBannerAd", kPuzzleBannerDelaySeconds);
}

void PuzzleScreens::showPuzzleScreen() {
  mHost.SetCurrentWindow(GameWindow::PUZZLE_SCREEN);
  mHost.activatePanel(mPuzzlePanel);
  const float best = CONSTANTS::kPuzzleBestTime.Get();
  const std::string time = best == CONSTANTS::kNoBestTime ? " --:--" : FormatTime(best);
  const bool hindi = LocalizedText::IsHindiShown();
  mHost.ShowTranslatedText(mBestTimeText, "puzzle_best_time");
  if (mBestTimeText)
    mBestTimeText->SetText(mBestTimeText->text() + " " + (hindi ? puzzle_text::ForHindiDisplayFont(time) : time));
}

void PuzzleScreens::OnPuzzlePieceDroppedAtCorrAns(EventManager::EventParam*) {
  Log::Info("OnPuzzlePieceDroppedAtCorrAns");
  mHost.PlaySound("puzzle_correct_answer");
  if (const std::optional<std::string> next = Puzzle::getInstance().getNextPiece()) {
    GameEvents::Raise(GameEvents::PuzzleShowNextPiece{*next});
    return;
  }
  // Every piece is placed.
  CallOffBanner();
  BackToMenuMusic();
  // The stopwatch stores the final time inside this call, before the score
  // screen reads it.
  GameEvents::Raise(GameEvents::PuzzleGameEnded{});
  showPuzzleScorePanel();
}

void PuzzleScreens::showPuzzleScorePanel() {
  Log::Info("showPuzzleScorePanel");
  engine::Settings& settings = engine::Settings::Shared();
  const float time = CONSTANTS::kPuzzleTimerValue.Get(settings);
  Log::Info("showPuzzleScorePanel:" + puzzle_text::Decimal(time));
  const float best = CONSTANTS::kPuzzleBestTime.Get(settings);

  const bool newBest = time < best;  // a tie is not a new best
  if (newBest) CONSTANTS::kPuzzleBestTime.Set(settings, time);
  if (mPuzzleParticleEffect) mPuzzleParticleEffect->SetActive(newBest);
  mHost.PlaySound(newBest ? "Accomplishment" : "ScoreScreen");

  mHost.SetCurrentWindow(GameWindow::PUZZLE_SCORE_SCREEN);
  SetText(mPuzzleScoreTime, FormatTime(time));
  mHost.ShowTranslatedText(mPuzzleScoreMsg, newBest ? "puzzle_new_best" : "puzzle_no_best");
  mHost.activatePanel(mPuzzleScorePanel);
}

void PuzzleScreens::PuzzleScoreUI_OkBtnClicked() {
  if (mHost.currentWindow() != GameWindow::PUZZLE_SCORE_SCREEN) return;
  mHost.setLocale();
  if (mPuzzleParticleEffect) mPuzzleParticleEffect->SetActive(false);
  // A shown interstitial leads to the mode selection when it closes.
  if (!mHost.ShowInterstitialAd()) mHost.showChoosePlayModeMenu();
}

void PuzzleScreens::PuzzleUIPanel_EndGameBtn_Clicked() {
  if (mHost.currentWindow() != GameWindow::PUZZLE_SCREEN) return;
  mHost.setLocale();
  BackToMenuMusic();
  CallOffBanner();
  if (!mHost.ShowInterstitialAd()) mHost.showChoosePlayModeMenu();
  // The stopwatch stores the time, but no score screen compares it.
  GameEvents::Raise(GameEvents::PuzzleGameEnded{});
}

void PuzzleScreens::CallOffBanner() {
  mHost.DisposeBannerAd();
  mHost.Behaviour().CancelInvoke("ShowBannerAd");
}

void PuzzleScreens::BackToMenuMusic() {
  AudioManager* sounds = mHost.Sounds();
  if (sounds && !mHost.isMusicMuted()) {
    sounds->Stop(kPuzzleMusic);
    sounds->Play(kMenuMusic, true);
  }
}
