/*
 * Queues every read, write and listener start as a Job, runs the jobs in order against the store,
 * and posts completions and events to the main thread. WorkerLoop runs them on its thread; the
 * single-threaded build uses RunQueuedJobs instead. After a write, or when a poll finds that the
 * revision has moved, the watched queries are read again and compared with the children last
 * reported. With a worker, mMutex guards what the two threads share, while mWatched and
 * mSeenRevision belong to the jobs and polls alone and need no lock.
 */
#include "services/firebase/database/SqliteRealtimeDatabase.h"

#include <chrono>

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "services/firebase/database/SqliteTreeStore.h"

namespace services {
namespace {

constexpr const char* kFailSwitchReason = "database failure switched on (firebase_database_fail_operations)";

int CodeOf(const StoreError& error) { return static_cast<int>(error.code); }

}  // namespace

// The store only keeps the path and the timeout here (5.0 seconds becomes 5000 ms). The file is
// opened by the first operation, so a bad path shows up as that operation's failure.
SqliteRealtimeDatabase::SqliteRealtimeDatabase(Options options)
    : mOptions(std::move(options)),
      mStore(std::make_unique<SqliteTreeStore>(mOptions.file, static_cast<int>(mOptions.busyTimeoutSeconds * 1000.0))),
      mWorker(StartWorker()) {}

#if TRIVORA_SINGLE_THREADED
std::thread SqliteRealtimeDatabase::StartWorker() { return {}; }

void SqliteRealtimeDatabase::RunQueuedJobs() {
  // Cleared before the loop, so a job that enqueues another posts a new run; if this loop drains
  // that job too, the later run finds an empty queue.
  mJobsPosted = false;
  while (!mJobs.empty() && !mStopping) {
    Job job = std::move(mJobs.front());
    mJobs.pop_front();
    job.run();
  }
}
#else
std::thread SqliteRealtimeDatabase::StartWorker() {
  return std::thread([this] { WorkerLoop(); });
}

void SqliteRealtimeDatabase::RunQueuedJobs() {}
#endif

SqliteRealtimeDatabase::~SqliteRealtimeDatabase() {
  std::deque<Job> unfinished;
  {
    std::lock_guard lock(mMutex);
    mStopping = true;
    // Events already posted share this state and may run after the database is gone; the cleared
    // flag makes them do nothing.
    for (auto& [id, listener] : mListeners) listener->active = false;
    mListeners.clear();
  }
  mWake.notify_all();
  // The worker finishes the job in hand before it sees mStopping, so the join can last as long as
  // that job. Without a thread, the store is closed here instead.
  if (mWorker.joinable()) {
    mWorker.join();
  } else {
    *mSelf = nullptr;
    mStore->Close();
  }
  {
    std::lock_guard lock(mMutex);
    unfinished.swap(mJobs);
  }
  // These jobs never ran, so each callback gets either its result or a cancellation, not both.
  // Listener starts have no cancel and end silently.
  for (Job& job : unfinished)
    if (job.cancel) job.cancel();
}

// A relative file is resolved against the current directory: "data/a.sqlite" under /game gives
// "sqlite:/game/data/a.sqlite".
std::string SqliteRealtimeDatabase::Url() const {
  return "sqlite:" + std::filesystem::absolute(mOptions.file).string();
}

void SqliteRealtimeDatabase::Enqueue(Job job) {
  {
    std::lock_guard lock(mMutex);
    mJobs.push_back(std::move(job));
  }
#if TRIVORA_SINGLE_THREADED
  // One posted run drains the whole queue, so three calls in a frame post once.
  if (!mJobsPosted) {
    mJobsPosted = true;
    engine::MainThreadDispatcher::Instance().Post([self = mSelf] {
      if (SqliteRealtimeDatabase* database = *self) database->RunQueuedJobs();
    });
  }
#endif
  mWake.notify_all();
}

void SqliteRealtimeDatabase::WorkerLoop() {
  using Clock = std::chrono::steady_clock;
  // The floor of one millisecond keeps a zero or negative interval from turning the loop into a
  // busy spin.
  const auto interval = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(std::max(mOptions.pollIntervalSeconds, 0.001)));
  auto nextPoll = Clock::now() + interval;
  while (true) {
    std::optional<Job> job;
    {
      std::unique_lock lock(mMutex);
      mWake.wait_until(lock, nextPoll, [this] { return mStopping || !mJobs.empty(); });
      // Tested before the queue, so waiting jobs are left for the destructor to cancel.
      if (mStopping) break;
      if (!mJobs.empty()) {
        job = std::move(mJobs.front());
        mJobs.pop_front();
      }
    }
    // Runs without the lock, so callers can enqueue while SQLite is busy.
    if (job) job->run();
    // Checked after each job as well as after a timeout, so a steady stream of jobs cannot hold
    // off polling.
    if (Clock::now() >= nextPoll) {
      PollForOtherWriters();
      nextPoll = Clock::now() + interval;
    }
  }
  mStore->Close();
}

template <class T, class ReadOperation>
void SqliteRealtimeDatabase::EnqueueRead(TaskCallback<T> done, ReadOperation read) {
  // Both run and cancel need the callback, and std::function requires copyable captures, hence the
  // shared pointer.
  auto shared = std::make_shared<TaskCallback<T>>(std::move(done));
  Enqueue({[this, read = std::move(read), shared] {
             if (mOptions.failOperations) {
               CompleteOnMainThread(*shared, TaskResult<T>::Failure(
                                                 static_cast<int>(DatabaseErrorCode::OperationFailed), kFailSwitchReason));
               return;
             }
             if (mOptions.leaveReadsIncomplete) {
               CompleteOnMainThread(*shared, TaskResult<T>::Cancelled());
               return;
             }
             StoreError error;
             std::optional<T> answer = read(error);
             if (!answer) {
               NoteProblem(error.message);
               CompleteOnMainThread(*shared, TaskResult<T>::Failure(CodeOf(error), error.message));
               return;
             }
             CompleteOnMainThread(*shared, TaskResult<T>::Success(std::move(*answer)));
           },
           [shared] { CompleteOnMainThread(*shared, TaskResult<T>::Cancelled()); }});
}

void SqliteRealtimeDatabase::ReadOnce(const QuerySpec& query, TaskCallback<DataSnapshot> done) {
  // The query is captured by value because the job runs after the caller's reference may have
  // ended.
  EnqueueRead(std::move(done), [this, query](StoreError& error) { return mStore->Read(query, error); });
}

void SqliteRealtimeDatabase::CountChildren(const QuerySpec& query, TaskCallback<std::int64_t> done) {
  EnqueueRead(std::move(done), [this, query](StoreError& error) { return mStore->Count(query, error); });
}

void SqliteRealtimeDatabase::Write(const DatabasePath& path, const DatabaseValue& value, TaskCallback<NoValue> done) {
  auto shared = std::make_shared<TaskCallback<NoValue>>(std::move(done));
  Enqueue({[this, path, value, shared] {
             if (mOptions.failOperations) {
               CompleteOnMainThread(*shared,
                                    TaskResult<NoValue>::Failure(static_cast<int>(DatabaseErrorCode::OperationFailed),
                                                                 kFailSwitchReason));
               return;
             }
             StoreError error;
             if (!mStore->Write(path, value, error)) {
               NoteProblem(error.message);
               CompleteOnMainThread(*shared, TaskResult<NoValue>::Failure(CodeOf(error), error.message));
               return;
             }
             // Listeners hear of the change before the writer hears it is done, as with the cloud SDK.
             RefreshWatchedQueries();
             // The write is already committed, so a problem while refreshing is only logged and
             // success is still reported.
             CompleteOnMainThread(*shared, TaskResult<NoValue>::Success({}));
           },
           [shared] { CompleteOnMainThread(*shared, TaskResult<NoValue>::Cancelled()); }});
}

ListenerId SqliteRealtimeDatabase::AddChildListener(const QuerySpec& query, ChildListener handlers) {
  const ListenerId id = mNextListenerId++;
  auto listener = std::make_shared<ListenerState>();
  listener->handlers = std::move(handlers);
  {
    // Registered before the job is queued, so a removal that comes first clears the flag and
    // StartWatching then does nothing.
    std::lock_guard lock(mMutex);
    mListeners.emplace(id, listener);
  }
  Enqueue({[this, id, query, listener] { StartWatching(id, WatchedQuery{query, listener, {}}); }, {}});
  return id;
}

// Unknown or already removed ids are ignored. mWatched belongs to the worker, which drops its
// entry at the next refresh or poll.
void SqliteRealtimeDatabase::RemoveChildListener(ListenerId id) {
  std::lock_guard lock(mMutex);
  const auto found = mListeners.find(id);
  if (found == mListeners.end()) return;
  found->second->active = false;  // events already posted are dropped on the main thread
  mListeners.erase(found);
}

void SqliteRealtimeDatabase::StartWatching(ListenerId id, WatchedQuery watched) {
  if (!watched.listener->active) return;
  if (mOptions.failOperations) {
    DeliverCancelled(watched.listener, static_cast<int>(DatabaseErrorCode::OperationFailed), kFailSwitchReason);
    return;
  }
  StoreError error;
  // Taken before the read, so a write landing in between still triggers a refresh. An existing
  // value is kept: if older queries have seen 7 and the file is at 8, storing 8 here would hide
  // that change from them.
  if (!mSeenRevision) mSeenRevision = mStore->Revision(error);
  auto snapshot = mStore->Read(watched.query, error);
  if (!snapshot) {
    NoteProblem(error.message);
    DeliverCancelled(watched.listener, CodeOf(error), error.message);
    return;
  }
  // The current children arrive as Added events, as they do from the cloud.
  for (ChildEvent& event : DiffChildren({}, OrderedChildrenOf(*snapshot))) Deliver(watched.listener, std::move(event));
  watched.children = OrderedChildrenOf(*snapshot);
  mWatched.emplace(id, std::move(watched));
}

void SqliteRealtimeDatabase::DropRemovedListeners() {
  std::erase_if(mWatched, [](const auto& entry) { return !entry.second.listener->active; });
}

void SqliteRealtimeDatabase::RefreshWatchedQueries() {
  DropRemovedListeners();
  if (mWatched.empty()) return;
  StoreError error;
  // Read first: a write that lands while the queries re-run moves the
  // revision again and the next poll runs them once more.
  const auto revision = mStore->Revision(error);
  if (!revision) {
    NoteProblem(error.message);
    return;
  }
  mSeenRevision = revision;
  for (auto& [id, watched] : mWatched) {
    auto snapshot = mStore->Read(watched.query, error);
    if (!snapshot) {
      NoteProblem(error.message);  // a passing lock or I/O problem: the next poll tries again
      continue;
    }
    std::vector<OrderedChild> children = OrderedChildrenOf(*snapshot);
    for (ChildEvent& event : DiffChildren(watched.children, children)) Deliver(watched.listener, std::move(event));
    watched.children = std::move(children);
  }
}

void SqliteRealtimeDatabase::PollForOtherWriters() {
  DropRemovedListeners();
  if (mWatched.empty()) return;
  StoreError error;
  const auto revision = mStore->Revision(error);
  if (!revision) {
    NoteProblem(error.message);
    return;
  }
  // An own write that moves the revision from 7 to 8 has already refreshed and stored 8, so the
  // poll does nothing; another process's 9 re-runs the queries.
  if (revision != mSeenRevision) RefreshWatchedQueries();
}

void SqliteRealtimeDatabase::NoteProblem(const std::string& problem) {
  // Polling repeats a lasting failure several times a second; only a different message is logged.
  if (problem == mLastProblem) return;
  mLastProblem = problem;
  engine::Log::Warning("Realtime database: " + problem);
}

void SqliteRealtimeDatabase::Deliver(const std::shared_ptr<ListenerState>& listener, ChildEvent event) {
  engine::MainThreadDispatcher::Instance().Post([listener, event = std::move(event)] {
    // Tested when the event runs, not when it is posted, so a removal in between still counts.
    if (!listener->active) return;
    listener->handlers.Raise(event);
  });
}

void SqliteRealtimeDatabase::DeliverCancelled(const std::shared_ptr<ListenerState>& listener, int code,
                                              std::string message) {
  engine::MainThreadDispatcher::Instance().Post([listener, code, message = std::move(message)] {
    if (!listener->active) return;
    listener->active = false;  // no event follows a cancellation
    if (listener->handlers.onCancelled) listener->handlers.onCancelled(code, message);
  });
}

}  // namespace services
