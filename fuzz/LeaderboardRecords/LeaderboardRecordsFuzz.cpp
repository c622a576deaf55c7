// libFuzzer target of the leaderboard records: any JSON tree under
// "all_scores" (as the database hands it out) gives, for each child, a valid
// record or none; a valid record written back reads into the same record.
// The record integers' own reader is fed the raw bytes as well.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "services/firebase/database/DataSnapshot.h"
#include "shell/leaderboard/UserScore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  if (const std::optional<std::int64_t> number = ParseRecordInteger(text)) {
    if (ParseRecordInteger(std::to_string(*number)) != number) fuzz::Fail();
  }

  const services::DatabaseValue tree = services::DatabaseValue::parse(text, nullptr, false);
  if (tree.is_discarded()) return 0;
  const services::DataSnapshot board("all_scores", tree);
  for (const services::DataSnapshot& child : board.Children()) {
    const std::optional<UserScore> score = UserScore::CreateScoreFromRecord(child);
    if (!score) continue;
    const std::optional<UserScore> written =
        UserScore::CreateScoreFromRecord(services::DataSnapshot(child.Key(), score->ToDictionary()));
    if (!written || !(*written == *score)) fuzz::Fail();
  }
  return 0;
}
