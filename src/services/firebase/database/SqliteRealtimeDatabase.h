#pragma once
// The embedded realtime database that `./run` uses: the tree lives in a
// local SQLite file (by default in the data folder). Several game processes
// may point at one file; each sees the others' writes through its live
// queries, which a worker thread re-runs whenever the file's revision
// counter moves (checked at a modest interval).
//
// One worker thread owns the file: reads, writes and live-query refreshes
// run there in the order they were asked; completions and events are handed
// to the main thread. The destructor joins the worker; operations still
// waiting complete as not completed (Canceled).
//
// Built single-threaded (the browser build), the operations run on the main
// loop at the start of the frame after they were asked, in order; the file
// is this page's own, so nobody else's writes are looked for.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/firebase/database/ChildEventDiff.h"
#include "services/firebase/database/RealtimeDatabase.h"

namespace services {

class SqliteTreeStore;

class SqliteRealtimeDatabase : public RealtimeDatabase {
 public:
  struct Options {
    std::filesystem::path file;
    double pollIntervalSeconds = 0.25;  // how often other writers are looked for
    double busyTimeoutSeconds = 5.0;    // how long a write waits for another process's lock
    bool failOperations = false;        // every read and write fails (the game's error paths)
    bool leaveReadsIncomplete = false;  // every read ends not completed
  };

  explicit SqliteRealtimeDatabase(Options options);
  ~SqliteRealtimeDatabase() override;
  SqliteRealtimeDatabase(const SqliteRealtimeDatabase&) = delete;
  SqliteRealtimeDatabase& operator=(const SqliteRealtimeDatabase&) = delete;

  std::string Url() const override;
  void ReadOnce(const QuerySpec& query, TaskCallback<DataSnapshot> done) override;
  // Counted in the file's member index: no child is loaded.
  void CountChildren(const QuerySpec& query, TaskCallback<std::int64_t> done) override;
  void Write(const DatabasePath& path, const DatabaseValue& value, TaskCallback<NoValue> done) override;
  ListenerId AddChildListener(const QuerySpec& query, ChildListener listener) override;
  void RemoveChildListener(ListenerId id) override;

 private:
  struct Job {
    std::function<void()> run;     // on the worker
    std::function<void()> cancel;  // when the service closes first
  };
  // Shared with events on their way to the main thread, so that a removed
  // listener's events are dropped there.
  struct ListenerState {
    std::atomic<bool> active{true};
    ChildListener handlers;
  };
  struct WatchedQuery {
    QuerySpec query;
    std::shared_ptr<ListenerState> listener;
    std::vector<OrderedChild> children;  // the last result the listener was told about
  };

  void Enqueue(Job job);
  // Queues a read-like operation: `read(error)` runs on the worker and
  // gives the answer or nothing (with `error` set); the failure switches
  // apply as to every read.
  template <class T, class ReadOperation>
  void EnqueueRead(TaskCallback<T> done, ReadOperation read);
  void WorkerLoop();
  std::thread StartWorker();
  // Single-threaded: runs the queued jobs now (on the main thread).
  void RunQueuedJobs();
  // Worker thread only, from here on.
  void StartWatching(ListenerId id, WatchedQuery watched);
  void RefreshWatchedQueries();
  void PollForOtherWriters();
  void DropRemovedListeners();
  void NoteProblem(const std::string& problem);
  static void Deliver(const std::shared_ptr<ListenerState>& listener, ChildEvent event);
  static void DeliverCancelled(const std::shared_ptr<ListenerState>& listener, int code, std::string message);

  const Options mOptions;
  std::unique_ptr<SqliteTreeStore> mStore;      // worker only
  std::map<ListenerId, WatchedQuery> mWatched;  // worker only
  std::optional<std::int64_t> mSeenRevision;    // worker only
  std::string mLastProblem;                     // worker only: logged once until it changes

  std::mutex mMutex;
  std::condition_variable mWake;
  std::deque<Job> mJobs;                                            // guarded by mMutex
  std::map<ListenerId, std::shared_ptr<ListenerState>> mListeners;  // guarded by mMutex
  bool mStopping = false;                                           // guarded by mMutex
  std::atomic<ListenerId> mNextListenerId{1};
  bool mJobsPosted = false;  // single-threaded: RunQueuedJobs waits on the main loop
  // Single-threaded: queued runs on the main loop check that the database still exists.
  std::shared_ptr<SqliteRealtimeDatabase*> mSelf = std::make_shared<SqliteRealtimeDatabase*>(this);
  std::thread mWorker;  // last: starts once everything above exists
};

}  // namespace services
