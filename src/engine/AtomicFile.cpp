#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"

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

// Replaces the file with `contents` (the body of AtomicFile::Write, without
// its wait for the store writer, which calls it).
bool WriteNow(const std::filesystem::path& path, std::string_view contents);

// A text handed to the store writer, made when it is written.
struct HandedText {
  std::filesystem::path path;
  std::function<std::string()> produce;
  std::string failureLine;
};

void WriteHanded(HandedText& text) {
  if (!WriteNow(text.path, text.produce())) Log::Error(text.failureLine);
}

// Puts `text` in the line of waiting texts: in place of a waiting text of
// the same file (only the newest is written), else last.
void Enqueue(std::vector<HandedText>& waiting, HandedText text) {
  const auto same = std::find_if(waiting.begin(), waiting.end(), [&](const HandedText& t) { return t.path == text.path; });
  if (same != waiting.end())
    *same = std::move(text);
  else
    waiting.push_back(std::move(text));
}

bool Waits(const std::vector<HandedText>& waiting, const std::filesystem::path& path) {
  return std::any_of(waiting.begin(), waiting.end(), [&](const HandedText& t) { return t.path == path; });
}

#if TRIVORA_SINGLE_THREADED

// One thread: the newest text of each file waits here until a frame is
// presented or someone waits for it, and is then written on the main loop.
class StoreWriter {
 public:
  static StoreWriter& Shared() {
    static StoreWriter writer;
    return writer;
  }
  ~StoreWriter() { WriteWaiting(); }

  void Hand(HandedText text) {
    const bool first = mWaiting.empty();
    Enqueue(mWaiting, std::move(text));
    // Normally the frame's present writes it; should no frame be presented
    // (no window), the start of the next frame does.
    if (first) MainThreadDispatcher::Instance().Post([] { Shared().Wait(nullptr); });
  }
  bool HasWork() const { return !mWaiting.empty(); }
  void Wait(const std::filesystem::path* path) {
    if (!path || Waits(mWaiting, *path)) WriteWaiting();
  }

 private:
  void WriteWaiting() {
    // A write may log, and a log line never hands a store over: the line
    // taken out is not changed while it is written.
    std::vector<HandedText> texts = std::move(mWaiting);
    mWaiting.clear();
    for (HandedText& text : texts) WriteHanded(text);
  }

  std::vector<HandedText> mWaiting;
};

#else

// The store writer: one thread that writes the texts handed to it, the
// newest per file, in the order the files were first handed over. It is
// started by the first hand-over and, at process exit, writes what waits
// before it ends.
class StoreWriter {
 public:
  static StoreWriter& Shared() {
    static StoreWriter writer;
    return writer;
  }
  ~StoreWriter() {
    {
      std::lock_guard lock(mMutex);
      mStopping = true;
    }
    mWake.notify_all();
    if (mThread.joinable()) mThread.join();
  }

  void Hand(HandedText text) {
    bool wake = false;
    {
      std::lock_guard lock(mMutex);
      if (mStopping) {
        // Exit has begun (a store written from a static's destructor):
        // nobody is left to wait for a writer, so write it here.
        WriteHanded(text);
        return;
      }
      Enqueue(mWaiting, std::move(text));
      mOutstanding.store(true, std::memory_order_release);
      if (!mThread.joinable()) mThread = std::thread([this] { Run(); });
      // A writer busy with a text looks at the line again before it sleeps:
      // only a sleeping one needs the wake-up (a system call, kept off the
      // frames that hand over more while a write is in flight).
      wake = mSleeping;
    }
    if (wake) mWake.notify_one();
  }

  // Cheap enough for every frame and every read: no lock when idle.
  bool HasWork() const { return mOutstanding.load(std::memory_order_acquire); }

  // Until nothing for `path` (anything, when null) waits or is being written.
  // The writer itself (a write observer reading the file it was told of)
  // never waits for its own write.
  void Wait(const std::filesystem::path* path) {
    if (!HasWork() || tOnWriterThread) return;
    std::unique_lock lock(mMutex);
    mDone.wait(lock, [&] {
      if (!path) return mWaiting.empty() && !mWriting;
      return !Waits(mWaiting, *path) && !(mWriting && mWritingPath == *path);
    });
  }

 private:
  void Run() {
    tOnWriterThread = true;
#ifdef SCHED_BATCH
    // A batch thread's wake-up never preempts the thread that woke it: the
    // main thread handing over a change goes on with its frame at once
    // (measured: the slowest 1% of hand-overs from 0.33 ms to 0.04 ms on a
    // loaded machine). The write still starts on the next free core.
    sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
#endif
    std::unique_lock lock(mMutex);
    for (;;) {
      mSleeping = true;
      mWake.wait(lock, [&] { return mStopping || !mWaiting.empty(); });
      mSleeping = false;
      if (mWaiting.empty()) return;  // stopping, and everything is written
      HandedText text = std::move(mWaiting.front());
      mWaiting.erase(mWaiting.begin());
      mWriting = true;
      mWritingPath = text.path;
      lock.unlock();
      WriteHanded(text);
      lock.lock();
      mWriting = false;
      mWritingPath.clear();
      if (mWaiting.empty()) mOutstanding.store(false, std::memory_order_release);
      mDone.notify_all();
    }
  }

  std::mutex mMutex;
  std::condition_variable mWake;
  std::condition_variable mDone;
  std::vector<HandedText> mWaiting;
  bool mWriting = false;
  std::filesystem::path mWritingPath;
  bool mSleeping = false;
  bool mStopping = false;
  std::atomic<bool> mOutstanding{false};  // something waits or is being written
  std::thread mThread;
  static inline thread_local bool tOnWriterThread = false;
};

#endif

std::atomic<bool>& WritesBehind() {
  static std::atomic<bool> behind{true};
  return behind;
}

}  // namespace

void AtomicFile::WriteBehind(const std::filesystem::path& path, std::function<std::string()> produce,
                             std::string failureLine) {
  HandedText text{path, std::move(produce), std::move(failureLine)};
  if (!WritesBehind().load(std::memory_order_relaxed)) {
    WaitForWrites(path);
    WriteHanded(text);
    return;
  }
  StoreWriter::Shared().Hand(std::move(text));
}

void AtomicFile::SetWritesBehind(bool behind) {
  if (!behind) WaitForWrites();
  WritesBehind().store(behind, std::memory_order_relaxed);
}

void AtomicFile::WaitForWrites() { StoreWriter::Shared().Wait(nullptr); }

void AtomicFile::WaitForWrites(const std::filesystem::path& path) { StoreWriter::Shared().Wait(&path); }

double AtomicFile::PresentKeptChanges() {
  StoreWriter& writer = StoreWriter::Shared();
  if (!writer.HasWork()) return 0;
  const auto start = std::chrono::steady_clock::now();
  writer.Wait(nullptr);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void AtomicFile::SetWriteObserver(WriteObserver observer) {
  std::lock_guard lock(ObserverSlot().mutex);
  ObserverSlot().observer = std::move(observer);
}

std::string AtomicFile::TempPrefixFor(const std::filesystem::path& path) {
  return path.filename().string() + ".tmp-";
}

AtomicFile::ReadResult AtomicFile::ReadWhole(const std::filesystem::path& path) {
  WaitForWrites(path);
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
  // After the texts already handed over, or an older one would land last.
  WaitForWrites(path);
  return WriteNow(path, contents);
}

namespace {

bool WriteNow(const std::filesystem::path& path, std::string_view contents) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::string pattern = (folder / (AtomicFile::TempPrefixFor(path) + "XXXXXX")).string();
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

}  // namespace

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
