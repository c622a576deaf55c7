#pragma once
// One record log ("ROUND_ENDED_DATA" or "CORRECT_ANSWER_DATA") held in
// memory for every rule of a check pass. The logs are only ever appended
// to, so a refresh reads just the bytes added since the last one and
// parses each new line once; a file that shrank, was replaced or no longer
// starts and ends as it did is read again from the start, and a missing
// file is an empty log. A long log rewritten to the same size, keeping both
// ends, within one clock tick is not noticed: the game only ever appends. A last line without its line feed (one an earlier
// run did not finish) counts as read and is read again once it grows.
// Unreadable lines are skipped with a warning, once. Main thread.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

template <class Record>
class AchievementRecordLog {
 public:
  explicit AchievementRecordLog(std::string fileName) : mFileName(std::move(fileName)) {}

  // Brings the records up to date with the file in the data folder.
  void Refresh();
  // Reads at most `maxBytes` of what the file has beyond the records,
  // ending after a line feed (a slice inside one line goes on to its end,
  // so every slice reads at least one line); true when
  // the records are then up to date with the file. A long log read this way
  // over several frames never holds one frame for the whole of it.
  bool RefreshSome(std::uintmax_t maxBytes);
  // The readable records in file order.
  const std::vector<Record>& records() const { return mRecords; }
  // Every line of the file, readable or not.
  int lineCount() const { return mLineCount; }

 private:
  void Reset();
  bool StillTheFileRead(const std::filesystem::path& file) const;
  void ReadFrom(const std::filesystem::path& file, std::uintmax_t size, std::uintmax_t maxBytes);

  const std::string mFileName;
  std::filesystem::path mPath;
  std::vector<Record> mRecords;
  int mLineCount = 0;
  std::uintmax_t mReadEnd = 0;      // bytes of the file read so far
  std::uintmax_t mCommitted = 0;    // bytes up to the last line feed read
  bool mPendingLine = false;        // the last line read had no line feed
  bool mPendingReadable = false;    // ... and it was added to mRecords
  std::uint64_t mIdentity = 0;      // device and inode of the file read
  std::string mHead;                // its first bytes when read
  std::string mTail;                // its last bytes read
  std::string mCopy;                // all of it while it is short
  std::string mBuffer;              // the bytes of the slice being read
};
