#include "services/firebase/database/RestRealtimeDatabase.h"

#include <chrono>
#include <condition_variable>

#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "services/firebase/auth/IdTokenSource.h"
#include "services/firebase/database/DatabaseError.h"
#include "services/firebase/database/EventStreamParser.h"
#include "services/firebase/database/LiveNode.h"
#include "services/firebase/database/QueryEvaluator.h"
#include "services/firebase/rest/RestClient.h"

namespace services {
namespace {

constexpr int kCancelsBeforeGivingUp = 3;  // a stream the rules keep refusing is reported, not retried forever

std::string WithoutTrailingSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

std::string AppendParameter(const std::string& address, const std::string& parameter) {
  if (parameter.empty()) return address;
  return address + (address.find('?') == std::string::npos ? "?" : "&") + parameter;
}

// The selected children of `node` in query order, as a read delivers them.
DataSnapshot QueryResult(const QuerySpec& query, const DatabaseValue& node) {
  const std::string key = query.path.LastKey();
  if (query.IsWholeNode()) return DataSnapshot(key, node);
  std::vector<std::string> keys = QueryEvaluator::SelectChildKeys(node, query);
  if (keys.empty()) return DataSnapshot(key, DatabaseValue());
  DatabaseValue selected = DatabaseValue::object();
  for (const std::string& child : keys) selected[child] = node.at(child);
  return DataSnapshot(key, std::move(selected), std::move(keys));
}

nlohmann::ordered_json Ordered(const DatabaseValue& value, const std::vector<std::string>& firstMembers) {
  if (!value.is_object()) return nlohmann::ordered_json::parse(value.dump());
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const std::string& member : firstMembers)
    if (const auto found = value.find(member); found != value.end()) out[member] = Ordered(*found, {});
  for (auto it = value.begin(); it != value.end(); ++it)
    if (!out.contains(it.key())) out[it.key()] = Ordered(it.value(), {});
  return out;
}

// The server's reason: {"error": "..."} or the text itself.
std::string ServerReason(const RestResponse& response) {
  const auto parsed = DatabaseValue::parse(response.body, nullptr, false);
  if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_string())
    return parsed["error"].get<std::string>();
  return "HTTP status " + std::to_string(response.status);
}

}  // namespace

struct RestRealtimeDatabase::Answer {
  bool ok = false;
  bool canceled = false;  // the service closed before it ran
  DatabaseValue value;
  int code = 0;
  std::string error;
};

struct RestRealtimeDatabase::ListenerState {
  std::atomic<bool> active{true};
  // Read by the events on their way to the main thread: false drops them.
  std::shared_ptr<std::atomic<bool>> delivering = std::make_shared<std::atomic<bool>>(true);
  std::atomic<bool> finished{false};  // the stream thread has ended
  ChildListener handlers;
  QuerySpec query;
  EventStreamConnection connection;
  std::mutex sleepMutex;
  std::condition_variable wake;

  // Waits up to `seconds`; false when the listener was removed meanwhile.
  bool Pause(double seconds) {
    std::unique_lock lock(sleepMutex);
    wake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !active; });
    return active;
  }
  void Stop() {
    {
      std::lock_guard lock(sleepMutex);
      active = false;
      *delivering = false;
    }
    wake.notify_all();
    connection.Abort();
  }
};

RestRealtimeDatabase::RestRealtimeDatabase(Options options)
    : mOptions(std::move(options)), mBaseUrl(WithoutTrailingSlash(mOptions.url)) {
  engine::Log::Info("Realtime database: the cloud database at " + engine::Http::AddressForLog(mBaseUrl));
}

RestRealtimeDatabase::~RestRealtimeDatabase() {
  std::vector<Stream> streams;
  {
    std::lock_guard lock(mMutex);
    mClosing = true;
    for (auto& [id, listener] : mListeners) listener->Stop();
    mListeners.clear();
    streams.swap(mStreams);
  }
  for (Stream& stream : streams) stream.thread.join();
  mWorker.Stop();
}

std::string RestRealtimeDatabase::QueryAddress(const QuerySpec& query) const {
  std::string address = mBaseUrl + "/";
  for (std::size_t i = 0; i < query.path.Keys().size(); ++i) {
    if (i > 0) address += "/";
    address += RestClient::Escape(query.path.Keys()[i]);
  }
  address += ".json";
  if (query.IsWholeNode()) return address;
  const std::string orderBy = query.orderByChild ? DatabaseValue(query.orderByChild->ToString()).dump() : "\"$key\"";
  address = AppendParameter(address, "orderBy=" + RestClient::Escape(orderBy));
  if (query.startAt && query.endAt && *query.startAt == *query.endAt) {
    address = AppendParameter(address, "equalTo=" + RestClient::Escape(query.startAt->dump()));
  } else {
    if (query.startAt) address = AppendParameter(address, "startAt=" + RestClient::Escape(query.startAt->dump()));
    if (query.endAt) address = AppendParameter(address, "endAt=" + RestClient::Escape(query.endAt->dump()));
  }
  if (query.limit == QueryLimit::First)
    address = AppendParameter(address, "limitToFirst=" + std::to_string(query.limitCount));
  if (query.limit == QueryLimit::Last)
    address = AppendParameter(address, "limitToLast=" + std::to_string(query.limitCount));
  return address;
}

std::string RestRealtimeDatabase::BodyText(const DatabaseValue& value) const {
  return Ordered(value, mOptions.memberOrder).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string RestRealtimeDatabase::TokenParameter(bool forceRefresh) const {
  if (mOptions.tokens == nullptr) return {};
  const std::string token = mOptions.tokens->IdToken(forceRefresh);
  return token.empty() ? std::string() : "auth=" + RestClient::Escape(token);
}

void RestRealtimeDatabase::NoteReachable() {
  if (mUnreachableLogged.exchange(false))
    engine::Log::Info("Realtime database: the server at " + engine::Http::AddressForLog(mBaseUrl) + " answers again");
}

RestRealtimeDatabase::Answer RestRealtimeDatabase::Refusal(const RestResponse& response) {
  Answer answer;
  if (!response.Reached()) {
    answer.code = static_cast<int>(DatabaseErrorCode::Unavailable);
    answer.error = "the server cannot be reached (" + response.error + ")";
    if (!mUnreachableLogged.exchange(true))
      engine::Log::Warning("Realtime database: the server at " + engine::Http::AddressForLog(mBaseUrl) +
                           " cannot be reached (" + response.error +
                           "); the leaderboard stays offline until it answers");
    return answer;
  }
  NoteReachable();
  answer.error = ServerReason(response);
  if (response.status == 401 || response.status == 403) {
    answer.code = static_cast<int>(DatabaseErrorCode::PermissionDenied);
  } else if (response.status >= 500) {
    answer.code = static_cast<int>(DatabaseErrorCode::Unavailable);
  } else {
    answer.code = static_cast<int>(DatabaseErrorCode::OperationFailed);
  }
  return answer;
}

RestRealtimeDatabase::Answer RestRealtimeDatabase::Send(const std::string& method, const std::string& address,
                                                        const std::string& body) {
  bool refreshed = false;
  double delay = mOptions.retryDelaySeconds;
  std::string token = TokenParameter(false);
  for (int attempt = 1;; ++attempt) {
    {
      std::lock_guard lock(mMutex);
      if (mClosing) {
        Answer closed;
        closed.canceled = true;
        return closed;
      }
    }
    RestRequest request;
    request.method = method;
    request.url = AppendParameter(address, token);
    request.body = body;
    request.timeoutSeconds = mOptions.timeoutSeconds;
    if (!body.empty()) request.headers.push_back("Content-Type: application/json");
    const RestResponse response = RestClient::Perform(request);
    if (response.IsSuccess()) {
      NoteReachable();
      Answer answer;
      answer.ok = true;
      if (!response.body.empty()) {
        answer.value = DatabaseValue::parse(response.body, nullptr, false);
        if (answer.value.is_discarded()) {
          answer.ok = false;
          answer.code = static_cast<int>(DatabaseErrorCode::OperationFailed);
          answer.error = "the server's answer is not JSON";
        }
      }
      return answer;
    }
    if (response.status == 401 && !refreshed && mOptions.tokens != nullptr) {
      // The token expired or was revoked: one fresh token, one more try.
      refreshed = true;
      token = TokenParameter(true);
      --attempt;
      continue;
    }
    const bool worthRetrying = !response.Reached() || response.status >= 500;
    if (!worthRetrying || attempt >= mOptions.attempts) return Refusal(response);
    std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    delay *= 2;
  }
}

void RestRealtimeDatabase::ReadOnce(const QuerySpec& query, TaskCallback<DataSnapshot> done) {
  mWorker.Post([this, query, done = std::move(done)]() mutable {
    const Answer answer = Send("GET", QueryAddress(query), {});
    if (answer.canceled) return CompleteOnMainThread(std::move(done), TaskResult<DataSnapshot>::Cancelled());
    if (!answer.ok)
      return CompleteOnMainThread(std::move(done), TaskResult<DataSnapshot>::Failure(answer.code, answer.error));
    CompleteOnMainThread(std::move(done), TaskResult<DataSnapshot>::Success(QueryResult(query, answer.value)));
  });
}

void RestRealtimeDatabase::CountChildren(const QuerySpec& query, TaskCallback<std::int64_t> done) {
  mWorker.Post([this, query, done = std::move(done)]() mutable {
    const Answer answer = Send("GET", QueryAddress(query), {});
    if (answer.canceled) return CompleteOnMainThread(std::move(done), TaskResult<std::int64_t>::Cancelled());
    if (!answer.ok)
      return CompleteOnMainThread(std::move(done), TaskResult<std::int64_t>::Failure(answer.code, answer.error));
    const std::int64_t count = query.IsWholeNode()
                                   ? static_cast<std::int64_t>(answer.value.is_object() ? answer.value.size() : 0)
                                   : QueryEvaluator::CountChildren(answer.value, query);
    CompleteOnMainThread(std::move(done), TaskResult<std::int64_t>::Success(count));
  });
}

void RestRealtimeDatabase::Write(const DatabasePath& path, const DatabaseValue& value, TaskCallback<NoValue> done) {
  QuerySpec node;
  node.path = path;
  // print=silent: the server answers 204 instead of echoing the record back.
  const std::string address = AppendParameter(QueryAddress(node), "print=silent");
  std::string body = value.is_null() ? std::string() : BodyText(value);
  mWorker.Post([this, address, body = std::move(body), remove = value.is_null(), done = std::move(done)]() mutable {
    const Answer answer = Send(remove ? "DELETE" : "PUT", address, body);
    if (answer.canceled) return CompleteOnMainThread(std::move(done), TaskResult<NoValue>::Cancelled());
    if (!answer.ok)
      return CompleteOnMainThread(std::move(done), TaskResult<NoValue>::Failure(answer.code, answer.error));
    CompleteOnMainThread(std::move(done), TaskResult<NoValue>::Success({}));
  });
}

ListenerId RestRealtimeDatabase::AddChildListener(const QuerySpec& query, ChildListener handlers) {
  const ListenerId id = mNextListenerId++;
  auto listener = std::make_shared<ListenerState>();
  listener->handlers = std::move(handlers);
  listener->query = query;
  std::lock_guard lock(mMutex);
  if (mClosing) return id;  // no events ever: the service is going away
  // Threads of streams that ended (their listener removed) are joined here,
  // so that a long game does not collect them.
  std::erase_if(mStreams, [](Stream& stream) {
    if (!stream.listener->finished) return false;
    stream.thread.join();
    return true;
  });
  mListeners.emplace(id, listener);
  mStreams.push_back({listener, std::thread([this, listener] { RunStream(listener); })});
  return id;
}

void RestRealtimeDatabase::RemoveChildListener(ListenerId id) {
  std::lock_guard lock(mMutex);
  const auto found = mListeners.find(id);
  if (found == mListeners.end()) return;
  found->second->Stop();  // events already posted are dropped on the main thread
  mListeners.erase(found);
}

namespace {

void Deliver(const std::shared_ptr<std::atomic<bool>>& active, const ChildListener& handlers, ChildEvent event) {
  engine::MainThreadDispatcher::Instance().Post([active, handlers, event = std::move(event)] {
    if (!*active) return;
    handlers.Raise(event);
  });
}

const char* EventName(ChildEventType type) {
  switch (type) {
    case ChildEventType::Added:
      return "added";
    case ChildEventType::Changed:
      return "changed";
    case ChildEventType::Removed:
      return "removed";
  }
  return "";
}

}  // namespace

void RestRealtimeDatabase::RunStream(const std::shared_ptr<ListenerState>& listener) {
  const std::shared_ptr<std::atomic<bool>> active = listener->delivering;
  const QuerySpec& query = listener->query;
  const std::string where = query.Describe();
  LiveNode node;
  std::vector<OrderedChild> known;  // what the listener has been told, in query order
  double wait = mOptions.streamRetrySeconds;
  int cancels = 0;
  bool refreshToken = false;
  bool refreshedForThisConnection = false;
  bool dropLogged = false;

  auto apply = [&](const StreamEvent& event) {
    const auto message = DatabaseValue::parse(event.data, nullptr, false);
    if (!message.is_object() || !message.contains("path") || !message["path"].is_string()) return false;
    const std::string path = message["path"].get<std::string>();
    const DatabaseValue data = message.value("data", DatabaseValue());
    const bool applied = event.name == "put" ? node.Put(path, data) : node.Patch(path, data);
    if (!applied) return false;
    std::vector<OrderedChild> children = OrderedChildrenOf(QueryResult(query, node.Value()));
    for (ChildEvent& change : DiffChildren(known, children)) {
      engine::Log::Info(std::string("Realtime database: live child ") + EventName(change.type) + " " +
                        query.path.Child(change.snapshot.Key()).ToString());
      Deliver(active, listener->handlers, std::move(change));
    }
    known = std::move(children);
    return true;
  };

  while (listener->active) {
    enum class Ending { Dropped, Cancelled, Revoked } ending = Ending::Dropped;
    bool connected = false;
    EventStreamParser parser;
    RestRequest request;
    request.url = AppendParameter(QueryAddress(query), TokenParameter(refreshToken));
    request.headers = {"Accept: text/event-stream"};
    request.timeoutSeconds = mOptions.timeoutSeconds;
    refreshToken = false;
    const RestResponse response =
        listener->connection.Open(request, mOptions.streamIdleSeconds, [&](std::string_view chunk) {
          for (const StreamEvent& event : parser.Feed(chunk)) {
            if (event.name == "put" || event.name == "patch") {
              if (!apply(event)) {
                engine::Log::Warning("Realtime database: live query " + where + " sent an unreadable " + event.name);
                continue;
              }
              if (!connected) {
                connected = true;
                wait = mOptions.streamRetrySeconds;
                refreshedForThisConnection = false;
                if (dropLogged) engine::Log::Info("Realtime database: live query " + where + " is back");
                dropLogged = false;
              }
            } else if (event.name == "cancel") {
              ending = Ending::Cancelled;
              return false;
            } else if (event.name == "auth_revoked") {
              ending = Ending::Revoked;
              return false;
            }  // keep-alive: nothing to do
          }
          return listener->active.load();
        });
    if (!listener->active) break;
    if (response.Reached() && !response.IsSuccess()) {
      if (response.status == 401 && !refreshedForThisConnection) {
        refreshedForThisConnection = true;
        refreshToken = true;
        continue;
      }
      ending = (response.status == 401 || response.status == 403) ? Ending::Cancelled : Ending::Dropped;
    } else if (response.Reached()) {
      NoteReachable();
    }
    if (ending != Ending::Cancelled) cancels = 0;  // only cancels in a row count
    if (ending == Ending::Revoked) {
      engine::Log::Info("Realtime database: live query " + where + ": the sign-in expired; renewing it");
      refreshToken = true;
      if (!connected && !listener->Pause(wait)) break;  // revoked again at once: do not spin
      continue;
    }
    if (ending == Ending::Cancelled) {
      if (++cancels >= kCancelsBeforeGivingUp) {
        engine::Log::Warning("Realtime database: live query " + where + " is refused by the database rules");
        const ChildListener handlers = listener->handlers;
        engine::MainThreadDispatcher::Instance().Post([active, handlers] {
          if (!*active) return;
          *active = false;  // no event follows a cancellation
          if (handlers.onCancelled)
            handlers.onCancelled(static_cast<int>(DatabaseErrorCode::PermissionDenied), "Permission denied");
        });
        break;
      }
      refreshToken = true;  // the rules may have refused a stale sign-in
    } else if (!dropLogged) {
      dropLogged = true;
      const std::string reason = response.Reached()       ? ServerReason(response)
                                 : response.error.empty() ? std::string("closed by the server")
                                                          : response.error;
      engine::Log::Warning("Realtime database: live query " + where + " dropped (" + reason + "); reconnecting");
      if (!response.Reached()) Refusal(response);
    }
    if (!listener->Pause(wait)) break;
    wait = std::min(wait * 2, mOptions.streamRetryMaxSeconds);
  }
  listener->finished = true;
}

}  // namespace services
