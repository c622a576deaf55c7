#include "achievements/AchievementRecordLog.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

#include "achievements/AchievementsManager.h"
#include "achievements/RightAnswerData.h"
#include "achievements/RoundEndedData.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace {

constexpr std::size_t kEdgeBytes = 64;  // compared at each end to notice a replaced file
// Up to this size the whole text read is kept and compared: a short log
// rewritten to the same size within one clock tick is still noticed.
constexpr std::uintmax_t kWholeCopyBytes = 256 * 1024;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Up to this size the buffer of a slice is kept for the next one: a fresh
// megabyte each frame would cost the process new pages each time.
constexpr std::size_t kKeptBufferBytes = 2 * 1024 * 1024;

// Appends at most `size` bytes from `offset` to `bytes`; false when nothing could be read.
bool AppendAt(std::FILE* file, std::uintmax_t offset, std::size_t size, std::string& bytes) {
  const std::size_t had = bytes.size();
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return false;
  bytes.resize(had + size);
  bytes.resize(had + std::fread(bytes.data() + had, 1, size, file));
  return bytes.size() > had;
}

std::string ReadAt(std::FILE* file, std::uintmax_t offset, std::size_t size) {
  std::string bytes;
  AppendAt(file, offset, size, bytes);
  return bytes;
}

}  // namespace

template <class Record>
void AchievementRecordLog<Record>::Reset() {
  mRecords.clear();
  mLineCount = 0;
  mReadEnd = mCommitted = 0;
  mPendingLine = mPendingReadable = false;
  mHead.clear();
  mTail.clear();
  mCopy.clear();
}

template <class Record>
bool AchievementRecordLog<Record>::StillTheFileRead(const std::filesystem::path& file) const {
  File in(std::fopen(file.c_str(), "rb"));
  if (!in) return false;
  if (mReadEnd <= kWholeCopyBytes) return ReadAt(in.get(), 0, static_cast<std::size_t>(mReadEnd)) == mCopy;
  if (ReadAt(in.get(), 0, mHead.size()) != mHead) return false;
  return ReadAt(in.get(), mReadEnd - mTail.size(), mTail.size()) == mTail;
}

template <class Record>
void AchievementRecordLog<Record>::Refresh() {
  RefreshSome(std::numeric_limits<std::uintmax_t>::max());
}

template <class Record>
bool AchievementRecordLog<Record>::RefreshSome(std::uintmax_t maxBytes) {
  const std::filesystem::path file = engine::DataFolder::PathFor(mFileName);
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    Reset();
    mPath = file;
    return true;
  }
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  const std::uint64_t identity = (static_cast<std::uint64_t>(status.st_dev) << 40) ^ status.st_ino;
  // A file rewritten within the same clock tick may keep its size and time,
  // so both ends are compared on every refresh.
  if (file != mPath || identity != mIdentity || size < mReadEnd || !StillTheFileRead(file)) Reset();
  mPath = file;
  mIdentity = identity;
  if (size == mReadEnd) return true;
  ReadFrom(file, size, maxBytes);
  return mReadEnd == size;
}

template <class Record>
void AchievementRecordLog<Record>::ReadFrom(const std::filesystem::path& file, std::uintmax_t size,
                                            std::uintmax_t maxBytes) {
  if (mPendingLine) {
    // The unfinished line is read again with whatever was added to it.
    if (mPendingReadable) mRecords.pop_back();
    --mLineCount;
    mPendingLine = mPendingReadable = false;
    const std::uintmax_t unfinished = mReadEnd - mCommitted;
    mTail.erase(mTail.size() - std::min<std::uintmax_t>(unfinished, mTail.size()));
    mReadEnd = mCommitted;
    if (mCopy.size() > mReadEnd) mCopy.resize(static_cast<std::size_t>(mReadEnd));
  }
  File in(std::fopen(file.c_str(), "rb"));
  if (!in) {
    engine::Log::Error(std::string(AchievementsManager::TAG) + "could not read " + file.string());
    Reset();
    return;
  }
  std::string& bytes = mBuffer;
  bytes.clear();
  if (size - mReadEnd <= maxBytes) {
    AppendAt(in.get(), mReadEnd, static_cast<std::size_t>(size - mReadEnd), bytes);
  } else {
    // A slice ends after its last line feed; the rest of a line cut in two
    // is left to the next slice. A slice within one line goes on to its end.
    AppendAt(in.get(), mReadEnd, static_cast<std::size_t>(maxBytes), bytes);
    std::size_t lastFeed = bytes.rfind('\n');
    while (lastFeed == std::string::npos && mReadEnd + bytes.size() < size) {
      const std::size_t searched = bytes.size();
      const std::uintmax_t more = std::min<std::uintmax_t>(std::max<std::uintmax_t>(maxBytes, 4096),
                                                           size - mReadEnd - searched);
      if (!AppendAt(in.get(), mReadEnd + searched, static_cast<std::size_t>(more), bytes)) break;
      lastFeed = bytes.find('\n', searched);
    }
    if (lastFeed != std::string::npos) bytes.resize(lastFeed + 1);
  }
  if (mReadEnd == 0) mHead = bytes.substr(0, kEdgeBytes);
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    const bool finished = end != std::string::npos;
    const std::size_t stop = finished ? end : bytes.size();
    std::string_view line(bytes.data() + start, stop - start);  // read in place
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++mLineCount;
    std::optional<Record> record = Record::FromJson(line);
    if (record) {
      mRecords.push_back(std::move(*record));
    } else if (finished) {
      engine::Log::Warning(std::string(AchievementsManager::TAG) + "skipping unreadable line " +
                           std::to_string(mLineCount) + " of " + mFileName);
    }
    if (!finished) {
      mPendingLine = true;
      mPendingReadable = record.has_value();
    } else {
      mCommitted = mReadEnd + end + 1;
    }
    start = stop + 1;
  }
  mReadEnd += bytes.size();
  // The records of a long log read in slices: room for all of them at the
  // rate of the lines read so far, rather than growing step by step.
  if (mReadEnd < size && mReadEnd > 0) {
    const auto expected = static_cast<std::size_t>(static_cast<double>(mRecords.size()) *
                                                   static_cast<double>(size) / static_cast<double>(mReadEnd) * 1.05);
    if (expected > mRecords.capacity()) mRecords.reserve(expected);
  }
  if (mReadEnd <= kWholeCopyBytes)
    mCopy += bytes;
  else
    std::string().swap(mCopy);
  const std::string& all = bytes;
  if (all.size() >= kEdgeBytes) {
    mTail = all.substr(all.size() - kEdgeBytes);
  } else {
    mTail = (mTail + all);
    if (mTail.size() > kEdgeBytes) mTail.erase(0, mTail.size() - kEdgeBytes);
  }
  if (bytes.capacity() > kKeptBufferBytes) std::string().swap(bytes);
}

template class AchievementRecordLog<RoundEndedData>;
template class AchievementRecordLog<RightAnswerData>;
