#pragma once
// Whole-file reads and crash-safe whole-file writes for the game's stores
// (settings, players, logs that are rewritten). A write goes to a temporary
// file in the same folder, is flushed to the disk and then renamed over the
// old file, so a reader sees either the old or the new contents, never half.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // What reading a whole file found. A store tells "there is no file yet"
  // (start empty, write freely) from "there is a file that cannot be read"
  // (a folder in its place, an I/O error, no permission): the second must
  // never be written over, or the progress in it is gone.
  struct ReadResult {
    enum class Outcome { Read, Missing, Unreadable };
    Outcome outcome = Outcome::Missing;
    std::string contents;  // the file, when Read
    std::string reason;    // why not, when Unreadable ("Input/output error")

    bool read() const { return outcome == Outcome::Read; }
    bool unreadable() const { return outcome == Outcome::Unreadable; }
  };

  // Reads the whole file; logs nothing (the caller knows what the file is).
  static ReadResult ReadWhole(const std::filesystem::path& path);

  // The whole file, or nothing when it is missing or unreadable (the reason
  // is logged unless the file simply does not exist).
  static std::optional<std::string> Read(const std::filesystem::path& path);

  // Replaces the file with `contents`. On any failure the old file is left
  // as it was, the reason is logged and false is returned.
  static bool Write(const std::filesystem::path& path, std::string_view contents);

  // Hands the file's next contents to the store writer and returns at once,
  // so that a store changed on every answer of a round keeps the disk's
  // flushes out of its frames. `produce` makes the text; it runs on the
  // writer's thread and must own everything it reads (a copy of the
  // records). The writer starts as soon as it is free: a change handed over
  // while an earlier one of the same file is being written replaces the one
  // still waiting, so only the newest text is written after it. A write that
  // fails logs `failureLine` as an error and leaves the old file.
  //
  // Every read and direct Write of the file through this class first waits
  // for what was handed over, so the game never reads older contents than it
  // wrote, and both backends wait for every handed-over write before a frame
  // is presented (PresentKeptChanges): what a frame shows is on disk before
  // the player can see it. Process exit writes what is still waiting.
  //
  // Built single-threaded (the browser build), there is no writer thread:
  // the newest text waits in memory and is written on the main loop when
  // the frame is presented (or when the file is read or waited for, or at
  // the start of the next frame if none was presented), one write for all
  // the changes of a frame.
  static void WriteBehind(const std::filesystem::path& path, std::function<std::string()> produce,
                          std::string failureLine);
  // False: WriteBehind writes at once on the caller's thread, before it
  // returns, as every store did before the writer existed (the peer the
  // benchmarks measure the writer against). True by default.
  static void SetWritesBehind(bool behind);
  // Returns once every text handed to WriteBehind (for `path` only, in the
  // second form) is on disk or has failed.
  static void WaitForWrites();
  static void WaitForWrites(const std::filesystem::path& path);
  // Called by a backend right before it presents a frame: waits for the
  // writes handed over so far (on one thread: makes them). Returns the
  // seconds it waited, so that the cost shows in measurements.
  static double PresentKeptChanges();

  // Temporary files of an interrupted write start with this prefix, in the
  // target's folder ("<name>.tmp-XXXXXX"); readers never look at them.
  static std::string TempPrefixFor(const std::filesystem::path& path);

  // Removes the temporary files ("<name>.tmp-XXXXXX") that a write killed
  // between creating and renaming its file left in `folder`. A write holds
  // a lock on its temporary file until it is renamed, so the file of a write
  // still running (another game on the same folder) is left alone. Returns
  // how many were removed; each one is logged.
  static int RemoveStrayTemporaryFiles(const std::filesystem::path& folder);

  // Makes every read of `path` fail with the error `errorNumber` (EIO, ...)
  // for as long as the object lives, as a failing disk would: how tests show
  // what the stores do with a file that is there but cannot be read (the
  // tests run as root, for whom no permission bit makes a file unreadable).
  class ScopedReadFault {
   public:
    ScopedReadFault(std::filesystem::path path, int errorNumber);
    ~ScopedReadFault();
    ScopedReadFault(const ScopedReadFault&) = delete;
    ScopedReadFault& operator=(const ScopedReadFault&) = delete;

   private:
    std::filesystem::path mPath;
  };

  // Told of every file a Write replaced, after the rename, on the writing
  // thread. The browser build keeps its data folder in the browser's own
  // storage and copies it there after each write; empty: nobody listens.
  using WriteObserver = std::function<void(const std::filesystem::path& path)>;
  static void SetWriteObserver(WriteObserver observer);
};

}  // namespace engine
