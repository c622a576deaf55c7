#pragma once
// `trivora --headless --autoplay N [--seed S]`: a tireless player. It plays
// N quiz rounds and N puzzles on the real headless game with random but
// valid input — right and wrong answers, hints, answer reveals, drags,
// pans and pinches of the map, language and music switches, and restarts of
// the whole game between rounds — through the script runner's commands, as
// a player's fingers would. After every round and puzzle it checks what must
// always hold:
//   - coins and gems never negative, the level one of the three;
//   - the coins, gems and level exactly as the rules of the round make them
//     (every paid answer, every hint and reveal, a gem spent on lives, the
//     level and gem rules at the end), the score no more than the questions;
//   - one score screen per round, and the puzzle's best time the best one;
//   - after a restart the player finds what they had;
//   - every file of the data folder parses, the database is sound;
//   - no error line in the log that a player could not cause.
// It stops at the first broken one with a clear message (exit status 1).
// The same seed plays the same game again, to replay a failure.
//
// What it has shown is printed on stdout as it happens ("autoplay: shown
// ..."; see Progress.h), with a line before every spend ("autoplay: spends
// ..."), so that a test killing the process knows what the player saw.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/DataFolderCheck.h"
#include "app/autoplay/Progress.h"
#include "content/Question.h"
#include "core/GameEvents.h"
#include "engine/Math.h"

namespace engine {
class Collider2D;
class Config;
class Engine;
class GameObject;
class HeadlessBackend;
}  // namespace engine

class GameController;

namespace app {

class PlatformServices;
class ScriptRunner;

struct AutoplayOptions {
  int rounds = 0;           // quiz rounds, and as many puzzles
  std::uint32_t seed = 1;   // the player's choices, the question selection and the puzzle order
};

class Autoplay {
 public:
  Autoplay(const AutoplayOptions& options, const engine::Config& config, engine::HeadlessBackend& backend);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Plays everything; 0 when every check held, 1 at the first fault (logged
  // as "Autoplay: FAULT ...").
  int Run();

  // The log lines at error level that a player can cause by playing (an
  // empty leaderboard asked for a rank); any other error line is a fault.
  static bool IsPlayerCausedError(const std::string& line);

 private:
  class ErrorSink;
  struct Fault {
    std::string what;
  };

  // Starting and stopping the game as the device would.
  void StartGame();
  void StopGame();
  void RestartGame();
  void ReachModeSelection();

  void PlayQuizRound();
  void PlayQuestion(int& rightAnswers);
  void AnswerOnMap(bool right, int& rightAnswers);
  void AnswerByDrag(bool right, int& rightAnswers);
  void WaitForTheCoin(int questionNum, const std::string& answer);
  void TakeHint();
  void RevealAnswer();
  void HandleNoLivesLeft();
  void LeaveScoreScreen(const std::string& okButton);
  void PlayPuzzle();
  void SwitchLanguage();
  void PanMap();
  void PinchMap();
  void WaitForStillCamera();
  void ZoomOutFully();

  // Input through the script runner; a failed command is a fault.
  void Play(const std::vector<std::string>& commands);
  bool TryPlay(const std::vector<std::string>& commands);
  void HoldAt(float x, float y, float seconds);
  void DragBetween(float fromX, float fromY, float toX, float toY);
  bool RunFramesUntil(const std::function<bool()>& done, float seconds);

  // What the game holds and shows now.
  GameController& Hub() const;
  Progress Current() const;
  int Price() const;  // a paid answer's coins, a hint's and a reveal's cost at the player's level
  engine::GameObject* PlaceOnMap(bool answer, bool onScreenOnly, bool forHold = true) const;
  engine::GameObject* BringAnswerIntoView();
  const engine::Collider2D* TopPlaceAt(engine::Vector2 pixels, Question::Label label) const;
  bool ScreenPoint(const engine::GameObject& object, float& x, float& y) const;

  // Checks; each throws Fault.
  void Expect(bool holds, const std::string& what) const;
  void ExpectProgress(const Progress& expected, const std::string& when);
  void CheckPlayerInvariants(const std::string& when);
  void CheckFilesAndLog(const std::string& when);
  void Announce(const std::string& line);
  void AnnounceIfChanged();

  void OnWindowChanged(const GameEvents::WindowChanged& changed);
  void OnNextPiece(const GameEvents::PuzzleShowNextPiece& next);
  void ListenToGame(bool listen);

  int Chance(int percent);  // 1 with that chance, else 0
  int Pick(int count) const;  // 0 .. count-1

  AutoplayOptions mOptions;
  const engine::Config& mConfig;
  engine::HeadlessBackend& mBackend;
  mutable std::mt19937 mRandom;  // the player's whims, drawn even while looking at the map
  std::unique_ptr<engine::Engine> mEngine;
  std::unique_ptr<PlatformServices> mPlatform;
  std::unique_ptr<ScriptRunner> mRunner;
  std::shared_ptr<ErrorSink> mErrors;
  DataFolderCheck mFileCheck;

  Progress mExpected;         // what the rules say the player has now
  Progress mLastShown;        // the last progress announced
  bool mShownAny = false;
  int mScoreScreens = 0;      // GAME_SCORE_SCREEN shown since the round started
  int mPuzzleScoreScreens = 0;
  std::string mOfferedPiece;  // the puzzle piece on offer
  mutable engine::Vector2 mAim;  // where PlaceOnMap's place is touched, screen pixels
  int mRoundsPlayed = 0;
  int mPuzzlesPlayed = 0;
  int mRestarts = 0;
  int mIgnoredHolds = 0;  // holds on a wrong place the game did not take as an answer
  int mLostDrops = 0;  // drops on the answer the game took as wrong drops
  int mCharacterLeftOnMapAt = -1;  // the question whose character a wrong drop left on the map
  GameEvents::Listeners mGameListeners;  // the two above
};

}  // namespace app
