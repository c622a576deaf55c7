#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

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

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  if (std::filesystem::is_directory(path, error)) {
    Log::Error("AtomicFile: cannot read " + path.string() + ": it is a folder");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("AtomicFile: cannot open " + path.string() + " for reading: " + ErrnoText());
    return std::nullopt;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  if (in.bad()) {
    Log::Error("AtomicFile: reading " + path.string() + " failed");
    return std::nullopt;
  }
  return std::move(contents).str();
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

}  // namespace engine
