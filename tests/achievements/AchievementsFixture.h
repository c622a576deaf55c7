#pragma once
// The smallest scene the achievements need: the event bus, the registry
// with the rules a test asks for, on a data folder of the test's own, with
// Play Games replaced by a recording stand-in whose answers the test gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "achievements/AchievementConstants.h"
#include "achievements/AchievementsManager.h"
#include "achievements/GameAchievementIds.h"
#include "core/GameEvents.h"
#include "engine/DataFolder.h"
#include "engine/EngineFixture.h"
#include "engine/Settings.h"
#include "services/playgames/PlayGames.h"

// Records every achievement report and holds its answer until the test
// gives one (Answer), as the real service answers later.
class RecordingPlayGames : public services::PlayGames {
 public:
  struct Report {
    std::string id;
    int steps = 0;          // increments
    double percent = 0;     // progress reports
    bool increment = false;
  };

  std::vector<Report> reports;
  std::vector<services::PlayGamesAchievement> listed;  // what LoadAchievements gives
  std::vector<services::PlayGamesAchievement> shownInView;
  int viewShowings = 0;

  // Answers the reports still waiting, oldest first.
  void Answer(bool success) {
    std::vector<ReportCallback> waiting;
    waiting.swap(mWaiting);
    for (ReportCallback& done : waiting)
      if (done) done(success);
  }
  std::size_t Waiting() const { return mWaiting.size(); }
  // The increments sent to the achievement named `name` (its steps).
  std::vector<int> IncrementsOf(const std::string& name) const {
    std::vector<int> steps;
    for (const Report& r : reports)
      if (r.increment && r.id == services::GameAchievementIds::IdOf(name)) steps.push_back(r.steps);
    return steps;
  }
  int CompletionsOf(const std::string& name) const {
    int count = 0;
    for (const Report& r : reports)
      if (!r.increment && r.id == services::GameAchievementIds::IdOf(name) && r.percent == 100.0) ++count;
    return count;
  }

  void InitializeInstance(const services::PlayGamesClientConfiguration&) override {}
  void Authenticate(services::SignInInteractivity, SignInCallback) override {}
  bool IsAuthenticated() const override { return true; }
  void SignOut() override {}
  std::string GetUserId() const override { return "g1"; }
  std::string GetUserDisplayName() const override { return "Asha"; }
  std::string GetUserImageUrl() const override { return ""; }
  std::string GetServerAuthCode() override { return ""; }
  void IncrementAchievement(const std::string& id, int steps, ReportCallback done) override {
    reports.push_back({id, steps, 0, true});
    mWaiting.push_back(std::move(done));
  }
  void ReportProgress(const std::string& id, double percent, ReportCallback done) override {
    reports.push_back({id, 0, percent, false});
    mWaiting.push_back(std::move(done));
  }
  void LoadAchievements(services::TaskCallback<std::vector<services::PlayGamesAchievement>> done) override {
    done(services::TaskResult<std::vector<services::PlayGamesAchievement>>::Success(listed));
  }
  void ShowAchievementsUI() override {
    if (mView) mView(listed);
  }
  void SetAchievementsView(AchievementsView view) override { mView = std::move(view); }
  bool HasView() const { return static_cast<bool>(mView); }

 private:
  std::vector<ReportCallback> mWaiting;
  AchievementsView mView;
};

class AchievementsTest : public EngineTest {
 protected:
  using Event = EventManager::_events;
  using Param = EventManager::EventParam;

  AchievementsTest() {
    mData = std::filesystem::temp_directory_path() /
            ("trivora-achievements-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(mData);
    engine::DataFolder::SetOverride(mData);
    services::GameAchievementIds::Reset();
    services::PlayGames::SetDefaultInstance(&games);
  }
  ~AchievementsTest() override {
    services::PlayGames::SetDefaultInstance(nullptr);
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(mData);
  }

  // The bus and the registry, and whatever `addRules` puts on the
  // registry's object; one frame so that the rules have started.
  void BuildScene(const std::function<void(engine::GameObject& registry)>& addRules = {}) {
    LoadScene([&](engine::Scene& scene) {
      scene.CreateGameObject("EventManager").AddComponent<EventManager>();
      engine::GameObject& object = scene.CreateGameObject("AchievementsManager");
      registry = &object.AddComponent<AchievementsManager>();
      if (addRules) addRules(object);
    });
    RunFrames(1);
  }

  // Raises untyped, as the bus's own raisers do (the game's raise typed,
  // GameEvents::Raise).
  static void Raise(Event event, Param* param) { EventManager::TriggerEvent(EventManager::getEventName(event), param); }

  std::filesystem::path File(const std::string& name) const { return mData / name; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
  std::string ReadText(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> Lines(const std::string& name) const {
    std::vector<std::string> lines;
    std::istringstream in(ReadText(name));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  void WriteLines(const std::string& name, const std::vector<std::string>& lines) const {
    std::filesystem::create_directories(mData);
    std::ofstream out(File(name), std::ios::binary);
    for (const std::string& line : lines) out << line << '\n';
  }
  // `count` round lines of `correct` answers at `grade` with `secondsLeft`.
  static std::vector<std::string> Rounds(int count, int correct = 5, int grade = 0, float secondsLeft = 20.0f,
                                         int hints = 0, int reveals = 0) {
    std::ostringstream line;
    line << R"({"mNumOfCorrectAns":)" << correct << R"(,"mGrade":)" << grade
         << R"(,"mLivesRemaining":3,"mHintsUsedCount":)" << hints << R"(,"mAnswerUsedCount":)" << reveals
         << R"(,"mTimeRemaining":)" << secondsLeft << R"(,"mIsLevelIncreased":false,"mIsLevelDecreased":false})";
    return std::vector<std::string>(static_cast<std::size_t>(count), line.str());
  }
  static std::vector<std::string> Answers(int count, int type, const std::string& question) {
    const std::string line = R"({"mCorrectAns":"Kerala","mQuestion":")" + question + R"(","mGrade":0,"mLabel":0,"mType":)" +
                             std::to_string(type) + "}";
    return std::vector<std::string>(static_cast<std::size_t>(count), line);
  }
  static std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  static int Stored(const std::string& key) { return engine::Settings::Shared().GetInt(key, 0); }

  // One check pass, then Play Games answers every report with `success`.
  void CheckAndAnswer(bool success = true) {
    registry->CheckForAchievements();
    games.Answer(success);
  }

  RecordingPlayGames games;
  AchievementsManager* registry = nullptr;
  std::filesystem::path mData;
};
