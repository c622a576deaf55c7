#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

// mkstemp replaces these six letters of the pattern.
constexpr std::size_t kTempSuffixLength = 6;
constexpr std::string_view kTempMarker = ".tmp-";

// The read faults tests have put on files (path -> errno).
struct ReadFaults {
  std::mutex mutex;
  std::map<std::filesystem::path, int> byPath;
};

ReadFaults& Faults() {
  static ReadFaults faults;
  return faults;
}

std::optional<int> InjectedReadFault(const std::filesystem::path& path) {
  ReadFaults& faults = Faults();
  std::lock_guard lock(faults.mutex);
  if (faults.byPath.empty()) return std::nullopt;
  const auto found = faults.byPath.find(path.lexically_normal());
  if (found == faults.byPath.end()) return std::nullopt;
  return found->second;
}

AtomicFile::ReadResult Unreadable(std::string reason) {
  AtomicFile::ReadResult result;
  result.outcome = AtomicFile::ReadResult::Outcome::Unreadable;
  result.reason = std::move(reason);
  return result;
}

// "<name>.tmp-XXXXXX" as mkstemp makes it from TempPrefixFor's prefix.
bool IsTemporaryFileName(const std::string& name) {
  if (name.size() <= kTempMarker.size() + kTempSuffixLength) return false;
  const std::size_t marker = name.size() - kTempSuffixLength - kTempMarker.size();
  if (name.compare(marker, kTempMarker.size(), kTempMarker) != 0) return false;
  for (std::size_t i = name.size() - kTempSuffixLength; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// Writes all of `data`, retrying short writes and interrupted calls.
bool WriteFully(int fd, std::string_view data) {
  const char* cursor = data.data();
  size_t left = data.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, cursor, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    cursor += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// Makes the rename itself durable; a failure here does not undo the write,
// so it is only logged.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0) Log::Warning("AtomicFile: could not sync folder " + folder.string() + ": " + ErrnoText());
  ::close(fd);
}

struct WriteObserverSlot {
  std::mutex mutex;
  AtomicFile::WriteObserver observer;
};

WriteObserverSlot& ObserverSlot() {
  static WriteObserverSlot slot;
  return slot;
}

void TellWriteObserver(const std::filesystem::path& path) {
  AtomicFile::WriteObserver observer;
  {
    std::lock_guard lock(ObserverSlot().mutex);
    observer = ObserverSlot().observer;
  }
  if (observer) observer(path);
}

}  // namespace

void AtomicFile::SetWriteObserver(WriteObserver observer) {
  std::lock_guard lock(ObserverSlot().mutex);
  ObserverSlot().observer = std::move(observer);
}

std::string AtomicFile::TempPrefixFor(const std::filesystem::path& path) {
  return path.filename().string() + ".tmp-";
}

AtomicFile::ReadResult AtomicFile::ReadWhole(const std::filesystem::path& path) {
  if (const std::optional<int> fault = InjectedReadFault(path)) return Unreadable(std::strerror(*fault));
  // Non-blocking, so that a pipe put in the file's place cannot hang the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return Unreadable(ErrnoText());
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ReadResult result = Unreadable(ErrnoText());
    ::close(fd);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return Unreadable(S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a plain file");
  }
  ReadResult result;
  result.outcome = ReadResult::Outcome::Read;
  if (info.st_size > 0) result.contents.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result = Unreadable(ErrnoText());
      break;
    }
    if (got == 0) break;
    result.contents.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return result;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
  ReadResult result = ReadWhole(path);
  if (result.unreadable()) Log::Error("AtomicFile: cannot read " + path.string() + ": " + result.reason);
  if (!result.read()) return std::nullopt;
  return std::move(result.contents);
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::string pattern = (folder / (TempPrefixFor(path) + "XXXXXX")).string();
  std::vector<char> tempName(pattern.begin(), pattern.end());
  tempName.push_back('\0');

  const int fd = ::mkstemp(tempName.data());
  if (fd < 0) {
    Log::Error("AtomicFile: cannot create a temporary file beside " + path.string() + ": " + ErrnoText());
    return false;
  }
  const std::string tempPath(tempName.data());
  // Held until the file is renamed (or the process dies): the clean-up at
  // start leaves the temporary file of a write in progress alone.
  ::flock(fd, LOCK_EX);
  // Called right after the failing call, before anything else can change errno.
  auto fail = [&](const std::string& step, bool closeFirst) {
    const std::string reason = ErrnoText();
    if (closeFirst) ::close(fd);
    ::unlink(tempPath.c_str());
    Log::Error("AtomicFile: writing " + path.string() + " failed (" + step + "): " + reason);
    return false;
  };

  // mkstemp creates the file with mode 0600, which is what a private store wants.
  if (!WriteFully(fd, contents)) return fail("write", true);
  if (::fsync(fd) != 0) return fail("fsync", true);
  if (::close(fd) != 0) return fail("close", false);
  if (std::rename(tempPath.c_str(), path.c_str()) != 0) return fail("rename", false);
  SyncFolder(folder);
  TellWriteObserver(path);
  return true;
}

int AtomicFile::RemoveStrayTemporaryFiles(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return 0;  // no folder yet: nothing was ever written there
  int removed = 0;
  for (const std::filesystem::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (!IsTemporaryFileName(name) || !entry.is_regular_file(error)) continue;
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;  // renamed away by its writer since the listing
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);  // a write still running holds it
      continue;
    }
    if (::unlink(entry.path().c_str()) == 0) {
      ++removed;
      Log::Warning("AtomicFile: removed " + name + ", left in " + folder.string() + " by a write that was interrupted");
    } else {
      Log::Warning("AtomicFile: could not remove " + entry.path().string() + ": " + ErrnoText());
    }
    ::close(fd);
  }
  return removed;
}

AtomicFile::ScopedReadFault::ScopedReadFault(std::filesystem::path path, int errorNumber)
    : mPath(std::move(path).lexically_normal()) {
  ReadFaults& faults = Faults();
  std::lock_guard lock(faults.mutex);
  faults.byPath[mPath] = errorNumber;
}

AtomicFile::ScopedReadFault::~ScopedReadFault() {
  ReadFaults& faults = Faults();
  std::lock_guard lock(faults.mutex);
  faults.byPath.erase(mPath);
}

}  // namespace engine
