/*
 * Runs the Model component inside the engine on a small quiz bank and checks what it offers the
 * game: players by name, questions by id or by filters, the change of language and the refresh
 * after sign-in. A test begins with StartModel, which writes the bank, loads a scene holding the
 * Model and lets some frames pass; only then are the Model and its stores ready. A filtered draw
 * seeds the engine's shared random numbers from a millisecond clock, which the tests replace, so
 * the checks on chance give the same result on every run.
 */
#include <cstdint>
#include <map>

#include "ContentFixture.h"
#include "content/EnumNames.h"
#include "content/InvalidPlayerNameException.h"
#include "content/Model.h"
#include "content/QuizDataDAOImpl.h"
#include "engine/Application.h"
#include "engine/Random.h"

namespace {

using content_test::BankText;
using content_test::Entry;
using content_test::IdsOf;
using G = Question::grade;
using T = Question::Type;

class ModelTest : public content_test::ContentEngineTest {
 protected:
  // Starts the first scene with the facade on a bank of `entries`.
  Model& StartModel(const std::vector<QuizData>& entries) {
    // Both languages get the same bank, written before the scene is loaded so that the files are
    // there when the Model starts. A test that needs another Hindi bank writes it afterwards.
    folders.WriteResource("quizData", BankText(entries));
    folders.WriteResource("quizData_Hindi", BankText(entries));
    // The Model loads this scene by itself when it starts, so it has to be registered before the
    // first scene runs. Its one object, GameController, shows that the load took place.
    world().RegisterScene(Model::kGameSceneName,
                          [](engine::Scene& scene) { scene.CreateGameObject("GameController"); });
    // The pointer is set while the scene is being built, so it may be used only after the frames
    // below have run.
    LoadScene([this](engine::Scene& scene) { mModel = &scene.CreateGameObject("Model").AddComponent<Model>(); },
              "First");
    // Gives the engine frames to start the Model and to carry out the scene change that it asks
    // for.
    RunFrames(3);
    return *mModel;
  }

  // Draws with every seed the clock can give (0..999) and counts what comes back.
  template <class Visit>
  void DrawWithEverySeed(const std::string& player, G grade, int num, bool unseen, T type, Visit visit) {
    for (int ms = 0; ms < 1000; ++ms) {
      mModel->SetMillisecondClock([ms] { return ms; });
      const auto drawn = mModel->getQuizData(player, grade, num, unseen, type);
      // A failed ASSERT leaves only this helper, not the test that called it: the remaining seeds
      // are skipped, and the checks after the call still run.
      ASSERT_TRUE(drawn.has_value());
      visit(*drawn);
    }
  }

  // Borrowed: the component belongs to its game object. Null until StartModel has built the scene.
  Model* mModel = nullptr;
};

TEST_F(ModelTest, StartCreatesTheStoresSurvivesAndLoadsTheGameScene) {
  Model& model = StartModel({Entry(1), Entry(2)});
  EXPECT_NE(model.mPlayersDao, nullptr);
  ASSERT_NE(model.mQuizDataDaoImpl, nullptr);
  EXPECT_EQ(model.mQuizDataDaoImpl->getAllQuizData().size(), 2u);
  // The question store is a component on the Model's own object, so it lives as long as that
  // object and goes with it from scene to scene.
  EXPECT_EQ(&model.mQuizDataDaoImpl->gameObject(), &model.gameObject());
  EXPECT_NE(world().Find("GameController"), nullptr);
  // Found after the game scene was loaded, so the Model's object has outlived the scene it was
  // created in.
  EXPECT_EQ(world().FindObjectOfType<Model>(), &model);
  EXPECT_TRUE(log.Contains("Model:Start"));
}

TEST_F(ModelTest, PlayersByName) {
  Model& model = StartModel({Entry(1)});
  EXPECT_TRUE(model.AddPlayer(Player("Asha", Player::Level::MEDIUM, "a.png")));
  model.AddGoldCoinToPlayer("Asha", 5);
  // A second player of the same name is refused and changes nothing: the photo, the 5 coins and
  // the level MEDIUM checked below are still those of the first.
  EXPECT_FALSE(model.AddPlayer(Player("Asha", Player::Level::EXPERT, "other.png")));
  EXPECT_EQ(model.getPlayer("Asha")->mPhoto_url, "a.png");
  EXPECT_EQ(model.GetGoldCoinCountOfPlayer("Asha"), 5);
  EXPECT_EQ(model.GetPlayerLevel("Asha"), Player::Level::MEDIUM);
  EXPECT_TRUE(log.HasLine("Model:playerExists:Asha:true"));

  EXPECT_TRUE(model.AddPlayer(Player("Ravi", Player::Level::BEGINNER, "")));
  EXPECT_EQ(model.GetAllPlayers(), (std::vector<std::string>{"Asha", "Ravi"}));
  EXPECT_EQ(model.GetPlayerCount(), 2);
  EXPECT_TRUE(log.HasLine("Model:GetPlayerCount:2"));
  // An unknown name is a plain false for RemovePlayer and playerExists, while GetPlayerLevel
  // throws for it, as checked further down once Asha is removed.
  EXPECT_FALSE(model.RemovePlayer("Meera"));
  EXPECT_FALSE(model.playerExists("Meera"));
  EXPECT_TRUE(log.HasLine("Model:playerExists:Meera:false"));
  EXPECT_TRUE(model.RemovePlayer("Asha"));
  EXPECT_EQ(model.GetAllPlayers(), (std::vector<std::string>{"Ravi"}));
  EXPECT_THROW(model.GetPlayerLevel("Asha"), InvalidPlayerNameException);
  model.RemoveAllPlayers();
  EXPECT_EQ(model.GetPlayerCount(), 0);
}

TEST_F(ModelTest, AStoredLevelOutsideTheThreePlaysAsTheNearestLevel) {
  Model& model = StartModel({Entry(1)});
  struct Case {
    int stored;
    Player::Level played;
  };
  // The level is held to the range 0 to 2 when it is read: -1 plays as BEGINNER, 3 and 99 as
  // EXPERT.
  const Case cases[] = {
      {0, Player::Level::BEGINNER},    {2, Player::Level::EXPERT},          {3, Player::Level::EXPERT},
      {99, Player::Level::EXPERT},     {INT32_MAX, Player::Level::EXPERT},  {-1, Player::Level::BEGINNER},
      {INT32_MIN, Player::Level::BEGINNER},
  };
  for (const Case& c : cases) {
    // Each value gets a player name of its own, such as Stored99, because AddPlayer refuses a name
    // that is taken.
    const std::string name = "Stored" + std::to_string(c.stored);
    ASSERT_TRUE(model.AddPlayer(Player(name, static_cast<Player::Level>(c.stored), "")));
    EXPECT_EQ(model.GetPlayerLevel(name), c.played) << c.stored;
  }
}

TEST_F(ModelTest, SelectionByIdsKeepsBankOrderAndIgnoresEverythingElse) {
  // The bank's order is 5, 3, 9, 1, so asking for 1, 3, 5 and 777 gives 5, 3, 1. Entry 5 comes
  // back although its grade is not the one asked for, and 777, which is not in the bank, is passed
  // over without an error.
  Model& model = StartModel({Entry(5, G::LEVEL_3), Entry(3, G::LEVEL_1, T::DROPPABLE, 999), Entry(9), Entry(1)});
  model.AddPlayer(Player("Asha", Player::Level::BEGINNER, ""));
  model.setQuestionShownToPlayer("Asha", 3);
  const std::vector<QuizData> chosen = model.getQuizData("Asha", G::LEVEL_1, {1, 3, 5, 777});
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(chosen[0].mId, 5);
  EXPECT_EQ(chosen[1].mId, 3);  // shown, and too new for this version: still returned
  EXPECT_EQ(chosen[2].mId, 1);
  EXPECT_TRUE(log.HasLine("getQuizData:Asha"));
  // For an unknown player this overload returns an empty list, whereas the one with filters
  // throws.
  EXPECT_TRUE(model.getQuizData("Nobody", G::LEVEL_1, {1, 3}).empty());
}

TEST_F(ModelTest, SelectionByFiltersAppliesEveryFilter) {
  const int version = engine::Application::Version();
  Model& model = StartModel({
      Entry(1, G::LEVEL_1, T::NORMAL),
      Entry(2, G::LEVEL_1, T::DROPPABLE),
      Entry(3, G::LEVEL_1, T::SCRAMBLED),
      Entry(4, G::LEVEL_1, T::ANY),
      Entry(5, G::LEVEL_1, T::NORMAL, version),         // the running version may ask it
      Entry(6, G::LEVEL_1, T::DROPPABLE, version + 1),  // too new
      Entry(7, G::LEVEL_2, T::NORMAL),
      Entry(8, G::LEVEL_3, T::DROPPABLE),
  });
  model.AddPlayer(Player("Asha", Player::Level::BEGINNER, ""));
  model.setQuestionShownToPlayer("Asha", 1);
  model.setQuestionShownToPlayer("Asha", 2);
  struct Case {
    G grade;
    T type;
    bool unseen;
    std::set<int> ids;
  };
  // For LEVEL_1 and ANY, entry 6 falls out by its version, which leaves 1 to 5; with unseen set,
  // the shown entries 1 and 2 go as well, which leaves 3, 4 and 5.
  const std::vector<Case> cases = {
      {G::LEVEL_1, T::ANY, false, {1, 2, 3, 4, 5}}, {G::LEVEL_1, T::ANY, true, {3, 4, 5}},
      {G::LEVEL_1, T::DROPPABLE, false, {2}},       {G::LEVEL_1, T::DROPPABLE, true, {}},
      {G::LEVEL_1, T::NORMAL, false, {1, 5}},  // an entry of type ANY only for ANY selections
      {G::LEVEL_1, T::SCRAMBLED, true, {3}},        {G::LEVEL_2, T::ANY, true, {7}},
      {G::LEVEL_3, T::DROPPABLE, true, {8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.grade) + " " + EnumName(c.type) + (c.unseen ? " unseen" : " all"));
    // Asks for exactly as many as should match. Where nothing matches this is 0, and the answer is
    // then an empty list, not a missing one.
    const int count = static_cast<int>(c.ids.size());
    const auto all = model.getQuizData("Asha", c.grade, count, c.unseen, c.type);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(IdsOf(*all), c.ids);
    // The set of ids would hide an entry drawn twice; the size does not.
    EXPECT_EQ(static_cast<int>(all->size()), count);
    // One more than there are gives no list at all, rather than a shorter one.
    EXPECT_FALSE(model.getQuizData("Asha", c.grade, count + 1, c.unseen, c.type).has_value());
  }
}

TEST_F(ModelTest, SelectionByFiltersLogsAndRefusesUnknownPlayers) {
  Model& model = StartModel({Entry(1), Entry(2)});
  model.AddPlayer(Player("Asha", Player::Level::BEGINNER, ""));
  model.getQuizData("Asha", G::LEVEL_2, 10, true, T::ANY);
  EXPECT_TRUE(log.HasLine("getQuizData:Asha:Grade:LEVEL_2:num:10unseen:True"));
  // Written as try and catch because the message is checked too; FAIL is reached only if nothing
  // is thrown.
  try {
    model.getQuizData("Ravi", G::LEVEL_1, 1, false, T::ANY);
    FAIL() << "expected InvalidPlayerNameException";
  } catch (const InvalidPlayerNameException& e) {
    EXPECT_STREQ(e.what(), "Invalid Player Name: Ravi");
  }
}

TEST_F(ModelTest, ExactlyEnoughCandidatesComeBackAllInARandomOrder) {
  Model& model = StartModel({Entry(1), Entry(2), Entry(3), Entry(4)});
  model.AddPlayer(Player("Asha", Player::Level::BEGINNER, ""));
  std::set<std::vector<int>> orders;
  DrawWithEverySeed("Asha", G::LEVEL_1, 4, true, T::ANY, [&](const std::vector<QuizData>& drawn) {
    EXPECT_EQ(IdsOf(drawn), (std::set<int>{1, 2, 3, 4}));
    std::vector<int> order;
    for (const QuizData& e : drawn) order.push_back(e.mId);
    orders.insert(order);
  });
  // Four entries have 4 * 3 * 2 * 1 = 24 orders, so about 42 of the 1000 seeds fall on each.
  EXPECT_EQ(orders.size(), 24u);  // every order of four occurs over the thousand seeds
}

TEST_F(ModelTest, OneMoreCandidateThanAskedLeavesOutAnyOfThemAlike) {
  Model& model = StartModel({Entry(1), Entry(2), Entry(3), Entry(4), Entry(5)});
  model.AddPlayer(Player("Asha", Player::Level::BEGINNER, ""));
  std::map<int, int> leftOut;
  std::map<int, int> drawnFirst;
  DrawWithEverySeed("Asha", G::LEVEL_1, 4, false, T::ANY, [&](const std::vector<QuizData>& drawn) {
    // Leaves only this visit when it fails, but keeps drawn[0] below from reading an empty list.
    ASSERT_EQ(drawn.size(), 4u);
    const std::set<int> ids = IdsOf(drawn);
    ASSERT_EQ(ids.size(), 4u);
    // Four different ids out of five leave exactly one missing, so each draw adds one to leftOut
    // and one to drawnFirst, and both add up to 1000.
    for (int id = 1; id <= 5; ++id)
      if (ids.count(id) == 0) ++leftOut[id];
    ++drawnFirst[drawn[0].mId];
  });
  // 1000 draws over 5 candidates: 200 each expected; a biased draw (for
  // instance never the last candidate) falls far outside these bounds.
  for (int id = 1; id <= 5; ++id) {
    SCOPED_TRACE(id);
    EXPECT_GT(leftOut[id], 140);
    EXPECT_LT(leftOut[id], 260);
    EXPECT_GT(drawnFirst[id], 140);
    EXPECT_LT(drawnFirst[id], 260);
  }
}

TEST_F(ModelTest, TheSameClockMillisecondReplaysTheSameDraw) {
  Model& model = StartModel({Entry(1), Entry(2), Entry(3), Entry(4), Entry(5), Entry(6)});
  model.AddPlayer(Player("Asha", Player::Level::BEGINNER, ""));
  model.SetMillisecondClock([] { return 417; });
  const auto first = model.getQuizData("Asha", G::LEVEL_1, 3, true, T::ANY);
  // Takes the next number of the shared sequence right after the draw. It can match the one taken
  // after the second draw only if that draw seeds the sequence again and uses up as many numbers.
  const std::uint32_t nextAfterFirst = engine::Random::NextUInt();
  const auto second = model.getQuizData("Asha", G::LEVEL_1, 3, true, T::ANY);
  const std::uint32_t nextAfterSecond = engine::Random::NextUInt();
  ASSERT_TRUE(first && second);
  std::vector<int> a, b;
  for (const QuizData& e : *first) a.push_back(e.mId);
  for (const QuizData& e : *second) b.push_back(e.mId);
  EXPECT_EQ(a, b);
  // Later draws by other parts of the game continue the same seeded sequence.
  EXPECT_EQ(nextAfterFirst, nextAfterSecond);
}

TEST_F(ModelTest, ShownQuestionsAreResetThroughTheFacade) {
  Model& model = StartModel({Entry(1), Entry(2)});
  model.AddPlayer(Player("Asha", Player::Level::BEGINNER, ""));
  model.setQuestionShownToPlayer("Asha", 1);
  model.setQuestionShownToPlayer("Asha", 2);
  // Both entries are shown by now, so even a single unseen one cannot be had; after the reset, two
  // can.
  EXPECT_FALSE(model.getQuizData("Asha", G::LEVEL_1, 1, true, T::ANY).has_value());
  model.ResetQuestionsShownToPlayer("Asha");
  EXPECT_TRUE(model.getQuizData("Asha", G::LEVEL_1, 2, true, T::ANY).has_value());
}

TEST_F(ModelTest, LanguageChangedLoadsTheOtherBank) {
  std::vector<QuizData> english = {Entry(1), Entry(2)};
  std::vector<QuizData> hindi = english;
  hindi[0].mQuestion.mQuestionText = "हिंदी प्रश्न";
  Model& model = StartModel(english);
  // StartModel has put the English bank in the Hindi file as well, so the Hindi one must be
  // written after it and before LanguageChanged, which reads the file.
  folders.WriteResource("quizData_Hindi", BankText(hindi));
  model.LanguageChanged(QuizDataDAOImpl::HINDI);
  EXPECT_EQ(model.mQuizDataDaoImpl->getAllQuizData()[0].mQuestion.mQuestionText, "हिंदी प्रश्न");
  model.LanguageChanged(QuizDataDAOImpl::ENGLISH);
  EXPECT_EQ(model.mQuizDataDaoImpl->getAllQuizData()[0].mQuestion.mQuestionText, "Question 1");
}

TEST_F(ModelTest, SigninCompletedStartsARefresh) {
  Model& model = StartModel({Entry(1)});
  model.signinCompletedListener();
  // No frame runs between the call and these checks, so both lines must be logged before the
  // listener returns.
  EXPECT_TRUE(log.HasLine("signinCompletedListener"));
  EXPECT_TRUE(log.HasLine("refreshQuizData"));
  Settle(2);
}

}  // namespace
