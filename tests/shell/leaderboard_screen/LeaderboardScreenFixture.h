#pragma once
// The real game on a data folder of its own (see ControllerFlowFixture.h),
// signed in as the anonymous player, with helpers to fill the embedded
// leaderboard database and to read the leaderboard screen's rows and the
// score screen's rank rows.

#include <optional>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/firebase/database/DatabaseReference.h"
#include "services/firebase/database/DatabaseValue.h"
#include "services/firebase/database/RealtimeDatabase.h"
#include "shell/controller/ControllerFlowFixture.h"
#include "shell/leaderboard/LeaderboardController.h"
#include "shell/leaderboard/LeaderboardTime.h"

namespace leaderboardscreentest {

constexpr const char* kBoardPath = "all_scores";
constexpr const char* kRowContainer = "Canvas/LeaderBoardPanel/Board/LeaderBoardEntryContainer";

struct StoredRecord {
  std::string userId;
  std::string name;
  std::int64_t score = 0;
  std::int64_t gem1 = 0, gem2 = 0, gem3 = 0;
};

// A record as the game posts it, a minute old.
inline services::DatabaseValue RecordValue(const StoredRecord& r) {
  return {{"user_id", r.userId},
          {"username", r.name},
          {"score", r.score},
          {"gem1", r.gem1},
          {"gem2", r.gem2},
          {"gem3", r.gem3},
          {"timestamp", UtcSecondsSinceYear1Now() - 60},
          {"user_photo_url", "https://pictures.example/" + r.userId}};
}

// What one row of the leaderboard screen shows.
struct ShownRow {
  std::string position, name, score;
  bool lighterBar = false;
  engine::Vector2 anchoredPosition;
};

class LeaderboardScreenTest : public ControllerFlowTest {
 protected:
  void StartSignedIn() {
    StartGame();
    Click("SkipButton");
    ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
    ASSERT_TRUE(Hub().mFirebaseUser.has_value());
    // The stored-score answer of the sign-in is in before a test goes on.
    ASSERT_TRUE(RunUntil([this] { return log.Contains("UserScoreRetrievedCallback:"); }));
  }

  LeaderboardController& Board() const { return *Hub().leaderboard(); }
  std::string UserId() const { return Hub().mFirebaseUser ? Hub().mFirebaseUser->userId : ""; }

  void Write(const std::string& path, const services::DatabaseValue& value) {
    std::optional<services::TaskResult<services::NoValue>> result;
    mPlatform->database()->GetReference(path).SetValueAsync(value, [&](const auto& r) { result = r; });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->IsCompleted()) << result->error;
  }
  void WriteRecord(const StoredRecord& record) {
    Write(std::string(kBoardPath) + "/" + record.userId, RecordValue(record));
  }
  // Players p1..pN named "Player n" with 10 × n coins, written at once.
  void SeedPlayers(int count) {
    services::DatabaseValue all = services::DatabaseValue::object();
    for (int n = 1; n <= count; ++n) {
      const std::string id = "p" + std::to_string(n);
      all[id] = RecordValue({id, "Player " + std::to_string(n), 10 * n, 1, 0, 0});
    }
    Write(kBoardPath, all);
  }

  // The rows the screen shows, top to bottom (the hidden template and rows
  // on their way out are not shown).
  std::vector<ShownRow> ShownRows() const {
    std::vector<ShownRow> rows;
    for (const auto& child : Find(kRowContainer)->children()) {
      if (!child->activeSelf() || child->IsDestroyed()) continue;
      ShownRow row;
      row.position = ChildText(*child, "PositionText");
      row.name = ChildText(*child, "NameText");
      row.score = ChildText(*child, "ScoreText");
      row.lighterBar = child->GetComponent<engine::Image>()->sprite() == Hub().mSprite_ListBar_LighterColor;
      row.anchoredPosition = child->GetComponent<engine::RectTransform>()->anchoredPosition();
      rows.push_back(row);
    }
    return rows;
  }
  static std::string ChildText(const engine::GameObject& parent, const std::string& child) {
    return parent.FindChild(child)->GetComponent<engine::Text>()->text();
  }
  bool SoundPlaying(const std::string& sound) const { return AudioManager::getInstance().isPlaying(sound); }
};

}  // namespace leaderboardscreentest
