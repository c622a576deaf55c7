#pragma once
// Shared pieces of the content tests: a temporary data folder and asset
// folder (question banks, catalogues, translation tables), question entries
// built in one line, a local HTTP server for the question downloads, and a
// headless engine to run the stores' routines.

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "content/QuestionFile.h"
#include "content/QuizData.h"
#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/EngineFixture.h"
#include "engine/Http.h"
#include "engine/Localization.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/SingleInstance.h"

namespace content_test {

inline std::filesystem::path MakeTempFolder(const std::string& purpose) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("trivora-" + purpose + "-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  return folder;
}

inline QuizData Entry(int id, Question::grade grade = Question::grade::LEVEL_1,
                      Question::Type type = Question::Type::NORMAL, int appVersion = 0,
                      const std::string& answer = "Kerala", Question::Label label = Question::Label::NONE) {
  QuizData entry;
  entry.mId = id;
  entry.mQuestion.mQuestionText = "Question " + std::to_string(id);
  entry.mQuestion.mGrade = grade;
  entry.mQuestion.mFirstClue = "Clue " + std::to_string(id);
  entry.mQuestion.mType = type;
  entry.mQuestion.mCharacter =
      type == Question::Type::DROPPABLE ? Question::Character::TIGER : Question::Character::NONE;
  entry.mQuestion.mLabel = label;
  entry.mAnswer.mAnswerText = answer;
  entry.mAppVersion = appVersion;
  return entry;
}

inline std::string BankText(const std::vector<QuizData>& entries) { return QuestionFile::Write(QuizDataList{entries}); }

inline std::set<int> IdsOf(const std::vector<QuizData>& entries) {
  std::set<int> ids;
  for (const QuizData& e : entries) ids.insert(e.mId);
  return ids;
}

// A temporary data folder (settings, players, downloads) and asset folder
// for one test; the shared settings store and the localization layer are
// pointed at them and back again afterwards.
class ContentFolders {
 public:
  ContentFolders() : mData(MakeTempFolder("content-data")), mAssets(MakeTempFolder("content-assets")) {
    engine::DataFolder::SetOverride(mData);
    engine::SingleInstance<engine::Settings>::Forget();
    engine::Resources::SetAssetRoot(mAssets);
    mOriginalTables = engine::Localization::Shared().TableFolder();
    engine::Localization::Shared().SetTableFolder(mAssets / "localization");
    engine::Localization::Shared().SetLanguage(engine::Localization::kEnglish);
  }
  ~ContentFolders() {
    engine::Localization::Shared().SetLanguage(engine::Localization::kEnglish);
    engine::Localization::Shared().SetTableFolder(mOriginalTables);
    engine::Resources::ClearAssetRoot();
    engine::SingleInstance<engine::Settings>::Forget();
    engine::DataFolder::ClearOverride();
    std::error_code ignored;
    std::filesystem::remove_all(mData, ignored);
    std::filesystem::remove_all(mAssets, ignored);
  }
  ContentFolders(const ContentFolders&) = delete;
  ContentFolders& operator=(const ContentFolders&) = delete;

  const std::filesystem::path& data() const { return mData; }
  const std::filesystem::path& assets() const { return mAssets; }

  // A packaged text resource ("quizData" -> assets/Resources/quizData.json).
  void WriteResource(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(mAssets / "Resources");
    ASSERT_TRUE(engine::AtomicFile::Write(mAssets / "Resources" / (name + ".json"), text));
  }
  void WriteTable(const std::string& language, const std::string& json) const {
    std::filesystem::create_directories(mAssets / "localization");
    ASSERT_TRUE(engine::AtomicFile::Write(mAssets / "localization" / (language + ".json"), json));
  }
  void WriteDataFile(const std::string& name, const std::string& text) const {
    ASSERT_TRUE(engine::AtomicFile::Write(mData / name, text));
  }
  std::string ReadDataFile(const std::string& name) const {
    return engine::AtomicFile::Read(mData / name).value_or("<missing>");
  }
  bool DataFileExists(const std::string& name) const { return std::filesystem::exists(mData / name); }

 private:
  std::filesystem::path mData;
  std::filesystem::path mAssets;
  std::filesystem::path mOriginalTables;
};

// Serves fixed replies by path; a path can be held back until released, to
// make one download finish after another.
class LocalServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
  };

  LocalServer() {
    mServer.Get("/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
      const std::string path = "/" + std::string(request.matches[1]);
      std::unique_lock<std::mutex> lock(mMutex);
      ++mRequests[path];
      mChanged.notify_all();
      // Bounded so that a test that forgets to release cannot hang.
      mChanged.wait_for(lock, std::chrono::seconds(10), [&] { return mHeld.count(path) == 0; });
      const auto found = mReplies.find(path);
      if (found == mReplies.end()) {
        response.status = 404;
        response.set_content("not here", "text/plain");
        return;
      }
      response.status = found->second.status;
      response.set_content(found->second.body, "text/plain");
    });
    // One request per connection: stopping the server then never waits for an idle keep-alive.
    mServer.set_keep_alive_max_count(1);
    mPort = mServer.bind_to_any_port("127.0.0.1");
    mThread = std::thread([this] { mServer.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!mServer.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }
  ~LocalServer() {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mHeld.clear();
    }
    mChanged.notify_all();
    mServer.stop();
    mThread.join();
  }

  void Set(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mMutex);
    mReplies[path] = std::move(reply);
  }
  void Hold(const std::string& path) {
    std::lock_guard<std::mutex> lock(mMutex);
    mHeld.insert(path);
  }
  void Release(const std::string& path) {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mHeld.erase(path);
    }
    mChanged.notify_all();
  }
  int Requests(const std::string& path) {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests[path];
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

 private:
  httplib::Server mServer;
  int mPort = 0;
  std::thread mThread;
  std::mutex mMutex;
  std::condition_variable mChanged;
  std::map<std::string, Reply> mReplies;
  std::set<std::string> mHeld;
  std::map<std::string, int> mRequests;
};

// A headless engine over temporary folders.
class ContentEngineTest : public EngineTest {
 protected:
  ContentEngineTest() { engine::MainThreadDispatcher::Instance().Discard(); }
  ~ContentEngineTest() override { engine::MainThreadDispatcher::Instance().Discard(); }

  // Lets every HTTP request finish and its routine resume, step by step.
  void Settle(int steps = 12, std::chrono::milliseconds perStep = std::chrono::seconds(10)) {
    for (int i = 0; i < steps; ++i) {
      engine::Http::Shared().WaitUntilIdle(perStep);
      engine.RunFrame();
    }
  }

  // Runs frames until `done` holds while a request may still be held back;
  // false if it never does.
  bool SettleUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      engine::Http::Shared().WaitUntilIdle(std::chrono::milliseconds(5));
      engine.RunFrame();
    }
    return done();
  }

  ContentFolders folders;
};

}  // namespace content_test
