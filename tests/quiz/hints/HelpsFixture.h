#pragma once
// A quiz round on the real scene with the question on screen chosen from
// the bank by its kind, for the helps (hint, reveal), the lives and the map
// labels.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ads/Rules.h"
#include "content/Model.h"
#include "content/QuizDataDAOImpl.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "quiz/round/QuizRoundFixture.h"

class HelpsTest : public QuizRoundTest {
 protected:
  // A round on screen whose current question is the bank's first of `label`
  // and `type` (asked again through ShowQuestion, so its layer is shown).
  void StartRoundWith(Question::Label label, Question::Type type = Question::Type::NORMAL,
                      int language = GameController::ENGLISH) {
    StartOnMainMenu(language);
    ASSERT_NO_FATAL_FAILURE(WaitForAdRules());
    StartRound();
    AskBankQuestion(label, type);
  }
  // The ad rules are made by the game's cloud check (each game a test
  // starts makes its own); the helps need them fetched.
  void WaitForAdRules() {
    ASSERT_TRUE(RunUntil([] { return Rules::IsCreated() && Rules::getInstance().IsConfigFetched(); }))
        << "the ad rules were never fetched";
  }
  void AskBankQuestion(Question::Label label, Question::Type type = Question::Type::NORMAL) {
    for (const QuizData& quiz : TheModel().mQuizDataDaoImpl->getAllQuizData()) {
      if (quiz.mQuestion.mLabel != label || quiz.mQuestion.mType != type) continue;
      for (QuizData& slot : Hub().mRoundQuizDataList)
        if (&slot == Hub().currentQuizData()) slot = quiz;
      Hub().ShowQuestion();
      RunFrames(2);
      return;
    }
    throw std::runtime_error("the bank has no question of the kind asked for");
  }

  // Sets the player's level, coins and gems of that level.
  void SetPlayer(Player::Level level, int coins, int gems = 0) {
    TheModel().SetPlayerLevel(level, GameController::ANONYMOUS);
    TheModel().SetGoldCoinCountOfPlayer(GameController::ANONYMOUS, coins);
    TheModel().SetGemStoneCountOfPlayer(GameController::ANONYMOUS, gems, level);
  }
  int Coins() const { return TheModel().GetGoldCoinCountOfPlayer(GameController::ANONYMOUS); }

  // A wrong place held for longer than the submit time.
  void AnswerWrong() {
    engine::GameObject* wrong = WrongPlace();
    ASSERT_NE(wrong, nullptr);
    Hold(*wrong, 1.2f);
  }

  engine::Button& ButtonAt(const std::string& path) const {
    engine::GameObject* object = Find(path);
    if (!object || !object->GetComponent<engine::Button>()) throw std::runtime_error("no button at " + path);
    return *object->GetComponent<engine::Button>();
  }
  static engine::Color ColourOf(const engine::GameObject& place) {
    return place.GetComponent<engine::Renderer>()->color();
  }
  // A map layer by its name, shown or hidden.
  engine::GameObject* Layer(const std::string& name) const {
    GameController& c = Hub();
    for (engine::GameObject* layer : {c.mStates, c.mRivers, c.mNationalParks, c.mCities, c.mMountains})
      if (layer && layer->name() == name) return layer;
    throw std::runtime_error("no map layer " + name);
  }
  std::string Translation(const std::string& key) const { return Hub().getLocaleSpecificTranslation(key); }

  static constexpr const char* kAnswerBox = "Canvas/GameUIPanel/TopAnswerParchment/TopAnswerText";
  static constexpr const char* kAnswerTitle = "Canvas/GameUIPanel/TopAnswerParchment/TopAnswerTitleText";
  static constexpr const char* kAnimatedDialog = "DialogCanvas/AnimatedDialogPanel";
};
