/*
 * Speaks to the cloud database over HTTP: reads, counts and writes become exchanges in one queue,
 * and each child listener holds an event stream of its own. An exchange stays at the front of the
 * queue through token refreshes and retries until Finish removes it and starts the next, which
 * keeps requests in order. A listener cycles through Connect, Received and StreamEnded, patching a
 * local copy of its node and reporting the differences between two query results. Callbacks that
 * can outlive the database share mAlive and check it before they touch the object.
 */
#include "services/firebase/database/RestRealtimeDatabase.h"

#include <algorithm>
#include <utility>

#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "services/firebase/auth/IdTokenSource.h"
#include "services/firebase/database/DatabaseError.h"
#include "services/firebase/database/EventStreamParser.h"
#include "services/firebase/database/LiveNode.h"
#include "services/firebase/database/QueryEvaluator.h"
#include "services/firebase/rest/MainThreadDelay.h"
#include "services/firebase/rest/RestClient.h"

namespace services {
namespace {

constexpr int kCancelsBeforeGivingUp = 3;  // a stream the rules keep refusing is reported, not retried forever

// QueryAddress adds its own slash after the base, so one left here would double it.
std::string WithoutTrailingSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// The first parameter follows "?", later ones "&": "x.json" with "a=1" and then "b=2" becomes
// "x.json?a=1&b=2". An empty parameter, as for a request without a token, leaves the address
// untouched.
std::string AppendParameter(const std::string& address, const std::string& parameter) {
  if (parameter.empty()) return address;
  return address + (address.find('?') == std::string::npos ? "?" : "&") + parameter;
}

// The selected children of `node` in query order, as a read delivers them.
DataSnapshot QueryResult(const QuerySpec& query, const DatabaseValue& node) {
  // A query that selects nothing yields a null value, just as a missing node does. Otherwise the
  // selected keys travel beside the object, because the object itself does not keep the query's
  // order.
  const std::string key = query.path.LastKey();
  if (query.IsWholeNode()) return DataSnapshot(key, node);
  std::vector<std::string> keys = QueryEvaluator::SelectChildKeys(node, query);
  if (keys.empty()) return DataSnapshot(key, DatabaseValue());
  DatabaseValue selected = DatabaseValue::object();
  for (const std::string& child : keys) selected[child] = node.at(child);
  return DataSnapshot(key, std::move(selected), std::move(keys));
}

// Copies the value into a JSON type that keeps insertion order. The member list applies to the top
// level only, since nested values are converted with an empty list. With "b" listed first,
// {"a":1,"b":2} is written as {"b":2,"a":1}; listed members that the value lacks are skipped.
nlohmann::ordered_json Ordered(const DatabaseValue& value, const std::vector<std::string>& firstMembers) {
  if (!value.is_object()) return nlohmann::ordered_json::parse(value.dump());
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const std::string& member : firstMembers)
    if (const auto found = value.find(member); found != value.end()) out[member] = Ordered(*found, {});
  for (auto it = value.begin(); it != value.end(); ++it)
    if (!out.contains(it.key())) out[it.key()] = Ordered(it.value(), {});
  return out;
}

// Whether an HTTP answer came at all (a refusal is an answer).
bool Reached(const engine::HttpResponse& response) { return response.statusCode != 0; }

// The server's reason: {"error": "..."} or the text itself.
std::string ServerReason(const engine::HttpResponse& response) {
  // Parsing without exceptions turns a body that is not JSON, such as a proxy's HTML page, into a
  // discarded value, and the status text is returned instead.
  const auto parsed = DatabaseValue::parse(response.Text(), nullptr, false);
  if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_string())
    return parsed["error"].get<std::string>();
  return "HTTP status " + std::to_string(response.statusCode);
}

}  // namespace

// Neither ok nor canceled means failure, and then code and error are filled in. A success without
// a body leaves the value null.
struct RestRealtimeDatabase::Answer {
  bool ok = false;
  bool canceled = false;  // the service closed before it ran
  DatabaseValue value;
  int code = 0;
  std::string error;
};

// One read or write on its way: retried with the same body, in its place
// in the line.
struct RestRealtimeDatabase::Exchange {
  std::string method;
  std::string address;
  std::string body;
  std::function<void(const Answer&)> done;
  // Counts from 1 and rises only for retries after silence or a 5xx; the extra try with a fresh
  // token does not raise it.
  int attempt = 1;
  bool refreshed = false;  // a fresh token was fetched for it already
  double delay = 0;        // before the next try, seconds
  std::string token;       // "auth=...", or empty
};

// Lives on across reconnections. The map owns it, and a pending token request or delayed reconnect
// may hold it a little longer, which is why such work checks active first.
struct RestRealtimeDatabase::ListenerState {
  enum class Ending { Dropped, Cancelled, Revoked };

  // Governs the connection, while delivering governs events already posted. They part when the
  // rules refuse the query for good: connecting stops at once, but earlier events and the
  // cancellation still go out.
  bool active = true;
  // Read by the events on their way to the listener: false drops them.
  std::shared_ptr<bool> delivering = std::make_shared<bool>(true);
  ChildListener handlers;
  QuerySpec query;
  std::string where;
  LiveNode node;
  std::vector<OrderedChild> known;  // what the listener has been told, in query order
  double wait = 0;                  // before the next reconnection, seconds
  int cancels = 0;                  // in a row
  // Consumed by the next Connect, which then asks for a fresh token.
  bool refreshToken = false;
  // Allows one immediate refresh after a 401; it is cleared only when an event has been applied,
  // so a server that keeps answering 401 cannot cause an endless loop.
  bool refreshedForThisConnection = false;
  bool dropLogged = false;
  // The connection under way.
  std::shared_ptr<engine::HttpStream> stream;
  EventStreamParser parser;
  // Set by the first event that could be applied, not by the stream opening.
  bool connected = false;
  Ending ending = Ending::Dropped;

  void Stop() {
    // Cleared before the stream closes, so a callback that still arrives finds the listener
    // inactive and does not reconnect it.
    active = false;
    *delivering = false;
    if (stream) stream->Close();
  }
};

RestRealtimeDatabase::RestRealtimeDatabase(Options options)
    : mOptions(std::move(options)),
      mBaseUrl(WithoutTrailingSlash(mOptions.url)),
      mHttp(mOptions.http ? *mOptions.http : engine::Http::Shared()) {
  engine::Log::Info("Realtime database: the cloud database at " + engine::Http::AddressForLog(mBaseUrl));
}

RestRealtimeDatabase::~RestRealtimeDatabase() {
  *mAlive = false;
  // Pending closures may still hold a listener after the map lets go of it, so each one is stopped
  // explicitly.
  for (auto& [id, listener] : mListeners) listener->Stop();
  mListeners.clear();
  // Whatever was asked still gets its answer: cancelled.
  std::deque<std::shared_ptr<Exchange>> unanswered;
  // The front exchange is still queued while under way, so it is cancelled here too. A write
  // reported as cancelled may therefore have reached the server already.
  unanswered.swap(mQueue);
  Answer closed;
  closed.canceled = true;
  for (const auto& exchange : unanswered) exchange->done(closed);
}

// Ordering by child "score" with the last 10 gives, before escaping,
// {base}/a/b.json?orderBy="score"&limitToLast=10 for the path a/b. The root path gives
// {base}/.json.
std::string RestRealtimeDatabase::QueryAddress(const QuerySpec& query) const {
  std::string address = mBaseUrl + "/";
  for (std::size_t i = 0; i < query.path.Keys().size(); ++i) {
    if (i > 0) address += "/";
    address += RestClient::Escape(query.path.Keys()[i]);
  }
  address += ".json";
  if (query.IsWholeNode()) return address;
  // The REST interface expects JSON here, so the quotes are part of the value; dump supplies them
  // for a child path. The order is sent even for a bare limit, because the server accepts limits
  // only together with orderBy.
  const std::string orderBy = query.orderByChild ? DatabaseValue(query.orderByChild->ToString()).dump() : "\"$key\"";
  address = AppendParameter(address, "orderBy=" + RestClient::Escape(orderBy));
  // Equal bounds select a single value, which equalTo expresses in one parameter. Bounds are sent
  // as JSON, so the number 5 and the string "5" stay distinct.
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

void RestRealtimeDatabase::WithTokenParameter(bool forceRefresh,
                                              std::function<void(const std::string& parameter)> next) {
  // Without a token source the continuation runs before this function returns, so callers must
  // have their state ready before the call.
  if (mOptions.tokens == nullptr) return next({});
  mOptions.tokens->RequestIdToken(forceRefresh, [alive = mAlive, next = std::move(next)](const std::string& token) {
    // The continuations passed in capture the database itself, so this check has to come before
    // they run.
    if (!*alive) return;
    next(token.empty() ? std::string() : "auth=" + RestClient::Escape(token));
  });
}

void RestRealtimeDatabase::After(double seconds, std::function<void()> work) const {
  RunOnMainThreadAfter(seconds, mAlive, std::move(work));
}

void RestRealtimeDatabase::NoteReachable() {
  // The exchange clears the flag and returns its old value, so the line appears once per outage
  // and not after every good answer.
  if (std::exchange(mUnreachableLogged, false))
    engine::Log::Info("Realtime database: the server at " + engine::Http::AddressForLog(mBaseUrl) + " answers again");
}

// Silence and 5xx become Unavailable, 401 and 403 PermissionDenied, and other refusals such as 400
// OperationFailed. It also keeps the reachability flag up to date, so calling it has an effect
// even when the result is ignored.
RestRealtimeDatabase::Answer RestRealtimeDatabase::Refusal(const engine::HttpResponse& response) {
  Answer answer;
  if (!Reached(response)) {
    answer.code = static_cast<int>(DatabaseErrorCode::Unavailable);
    answer.error = "the server cannot be reached (" + response.error + ")";
    if (!std::exchange(mUnreachableLogged, true))
      engine::Log::Warning("Realtime database: the server at " + engine::Http::AddressForLog(mBaseUrl) +
                           " cannot be reached (" + response.error +
                           "); the leaderboard stays offline until it answers");
    return answer;
  }
  NoteReachable();
  answer.error = ServerReason(response);
  if (response.statusCode == 401 || response.statusCode == 403) {
    answer.code = static_cast<int>(DatabaseErrorCode::PermissionDenied);
  } else if (response.statusCode >= 500) {
    answer.code = static_cast<int>(DatabaseErrorCode::Unavailable);
  } else {
    answer.code = static_cast<int>(DatabaseErrorCode::OperationFailed);
  }
  return answer;
}

void RestRealtimeDatabase::Enqueue(std::string method, std::string address, std::string body,
                                   std::function<void(const Answer&)> done) {
  auto exchange = std::make_shared<Exchange>();
  exchange->method = std::move(method);
  exchange->address = std::move(address);
  exchange->body = std::move(body);
  exchange->done = std::move(done);
  exchange->delay = mOptions.retryDelaySeconds;
  mQueue.push_back(exchange);
  // A size of 1 means nothing was under way. Otherwise the front exchange is still running, and
  // Finish will get to this one in turn.
  if (mQueue.size() == 1) StartNext();
}

void RestRealtimeDatabase::StartNext() {
  if (mQueue.empty()) return;
  const std::shared_ptr<Exchange> exchange = mQueue.front();
  // The token is requested when the exchange's turn comes, not when it is queued, so a long wait
  // in line does not age it.
  WithTokenParameter(false, [this, exchange](const std::string& token) {
    exchange->token = token;
    Attempt(exchange);
  });
}

void RestRealtimeDatabase::Attempt(const std::shared_ptr<Exchange>& exchange) {
  engine::HttpRequest request;
  request.method = exchange->method;
  request.url = AppendParameter(exchange->address, exchange->token);
  // Copied, not moved: a retry sends the same body again.
  request.body = exchange->body;
  request.timeoutSeconds = mOptions.timeoutSeconds;
  if (!exchange->body.empty()) request.headers.push_back("Content-Type: application/json");
  mHttp.Send(std::move(request), [this, alive = mAlive, exchange](const engine::HttpResponse& response) {
    if (*alive) Answered(exchange, response);
  });
}

// Ends in one of three ways: Finish, another try with a fresh token, or a delayed retry. In the
// last two the exchange keeps its place at the front, so later requests wait behind it.
void RestRealtimeDatabase::Answered(const std::shared_ptr<Exchange>& exchange, const engine::HttpResponse& response) {
  if (response.success) {
    NoteReachable();
    Answer answer;
    answer.ok = true;
    // A silent write is answered with 204 and no body; that is a success with a null value.
    if (!response.body.empty()) {
      answer.value = DatabaseValue::parse(response.Text(), nullptr, false);
      if (answer.value.is_discarded()) {
        answer.ok = false;
        answer.code = static_cast<int>(DatabaseErrorCode::OperationFailed);
        answer.error = "the server's answer is not JSON";
      }
    }
    return Finish(exchange, answer);
  }
  // This try comes on top of the counted ones, so 3 attempts can mean four sends. A second 401
  // falls through and ends as PermissionDenied.
  if (response.statusCode == 401 && !exchange->refreshed && mOptions.tokens != nullptr) {
    // The token expired or was revoked: one fresh token, one more try.
    exchange->refreshed = true;
    return WithTokenParameter(true, [this, exchange](const std::string& token) {
      exchange->token = token;
      Attempt(exchange);
    });
  }
  // With 3 attempts and a delay of 0.5 s, the second try follows after 0.5 s and the third after 1
  // s; then the failure is reported. Other 4xx answers would only repeat themselves, so they fail
  // at once.
  const bool worthRetrying = !Reached(response) || response.statusCode >= 500;
  if (!worthRetrying || exchange->attempt >= mOptions.attempts) return Finish(exchange, Refusal(response));
  ++exchange->attempt;
  const double delay = exchange->delay;
  exchange->delay *= 2;
  After(delay, [this, exchange] { Attempt(exchange); });
}

void RestRealtimeDatabase::Finish(const std::shared_ptr<Exchange>& exchange, const Answer& answer) {
  if (!mQueue.empty() && mQueue.front() == exchange) mQueue.pop_front();
  // Runs after the pop and before StartNext, so done must not enqueue directly: on an emptied
  // queue Enqueue would start the new exchange and StartNext would start it again. The done
  // functions here hand their results to CompleteOnMainThread instead.
  exchange->done(answer);
  StartNext();
}

void RestRealtimeDatabase::ReadOnce(const QuerySpec& query, TaskCallback<DataSnapshot> done) {
  Enqueue("GET", QueryAddress(query), {}, [query, done = std::move(done)](const Answer& answer) {
    if (answer.canceled) return CompleteOnMainThread(done, TaskResult<DataSnapshot>::Cancelled());
    if (!answer.ok) return CompleteOnMainThread(done, TaskResult<DataSnapshot>::Failure(answer.code, answer.error));
    // The query is evaluated again on the answer, which supplies the order that the server's JSON
    // object lacks.
    CompleteOnMainThread(done, TaskResult<DataSnapshot>::Success(QueryResult(query, answer.value)));
  });
}

void RestRealtimeDatabase::CountChildren(const QuerySpec& query, TaskCallback<std::int64_t> done) {
  Enqueue("GET", QueryAddress(query), {}, [query, done = std::move(done)](const Answer& answer) {
    if (answer.canceled) return CompleteOnMainThread(done, TaskResult<std::int64_t>::Cancelled());
    if (!answer.ok) return CompleteOnMainThread(done, TaskResult<std::int64_t>::Failure(answer.code, answer.error));
    // A whole node that is null or a plain value has no children and counts as 0.
    const std::int64_t count = query.IsWholeNode()
                                   ? static_cast<std::int64_t>(answer.value.is_object() ? answer.value.size() : 0)
                                   : QueryEvaluator::CountChildren(answer.value, query);
    CompleteOnMainThread(done, TaskResult<std::int64_t>::Success(count));
  });
}

void RestRealtimeDatabase::Write(const DatabasePath& path, const DatabaseValue& value, TaskCallback<NoValue> done) {
  QuerySpec node;
  node.path = path;
  // print=silent: the server answers 204 instead of echoing the record back.
  const std::string address = AppendParameter(QueryAddress(node), "print=silent");
  // A null value removes the node: it goes out as DELETE with an empty body, and Attempt then
  // leaves out the Content-Type header.
  std::string body = value.is_null() ? std::string() : BodyText(value);
  Enqueue(value.is_null() ? "DELETE" : "PUT", address, std::move(body), [done = std::move(done)](const Answer& answer) {
    if (answer.canceled) return CompleteOnMainThread(done, TaskResult<NoValue>::Cancelled());
    if (!answer.ok) return CompleteOnMainThread(done, TaskResult<NoValue>::Failure(answer.code, answer.error));
    CompleteOnMainThread(done, TaskResult<NoValue>::Success({}));
  });
}

ListenerId RestRealtimeDatabase::AddChildListener(const QuerySpec& query, ChildListener handlers) {
  const ListenerId id = mNextListenerId++;
  auto listener = std::make_shared<ListenerState>();
  listener->handlers = std::move(handlers);
  listener->query = query;
  listener->where = query.Describe();
  listener->wait = mOptions.streamRetrySeconds;
  // Registered before connecting, as Connect can go straight on to opening the stream when there
  // is no token source.
  mListeners.emplace(id, listener);
  Connect(listener);
  return id;
}

void RestRealtimeDatabase::RemoveChildListener(ListenerId id) {
  const auto found = mListeners.find(id);
  if (found == mListeners.end()) return;
  found->second->Stop();  // events already posted are dropped on their way
  mListeners.erase(found);
}

namespace {

// The handlers are copied into the posted work, so it does not depend on the listener state. The
// flag is read when the event arrives, not when it is posted, which lets a removal stop events
// already waiting.
void Deliver(const std::shared_ptr<bool>& delivering, const ChildListener& handlers, ChildEvent event) {
  engine::MainThreadDispatcher::Instance().Post([delivering, handlers, event = std::move(event)] {
    if (!*delivering) return;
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

void RestRealtimeDatabase::Connect(const std::shared_ptr<ListenerState>& listener) {
  if (!listener->active) return;
  const bool refresh = std::exchange(listener->refreshToken, false);
  WithTokenParameter(refresh, [this, listener](const std::string& token) {
    // The listener may have been removed while the token was being fetched.
    if (!listener->active) return;
    // A fresh parser keeps half an event from the old connection from running into the new one.
    // The node and the known children stay, so after a reconnection the listener hears only what
    // changed in between.
    listener->parser = EventStreamParser();
    listener->connected = false;
    listener->ending = ListenerState::Ending::Dropped;
    engine::HttpRequest request;
    request.url = AppendParameter(QueryAddress(listener->query), token);
    request.headers = {"Accept: text/event-stream"};
    request.timeoutSeconds = mOptions.timeoutSeconds;
    // The listener owns the stream, so a stream callback owning the listener in return could keep
    // both alive forever.
    const std::weak_ptr<ListenerState> weak = listener;
    listener->stream = mHttp.OpenStream(
        std::move(request), mOptions.streamIdleSeconds,
        [this, alive = mAlive, weak](std::string_view chunk) {
          const auto listener = weak.lock();
          if (!*alive || !listener || !listener->active) return;
          Received(listener, chunk);
        },
        [this, alive = mAlive, weak](const engine::HttpResponse& response) {
          const auto listener = weak.lock();
          if (!*alive || !listener || !listener->active) return;
          StreamEnded(listener, response);
        });
  });
}

bool RestRealtimeDatabase::ApplyEvent(ListenerState& listener, const StreamEvent& event) {
  const auto message = DatabaseValue::parse(event.data, nullptr, false);
  if (!message.is_object() || !message.contains("path") || !message["path"].is_string()) return false;
  const std::string path = message["path"].get<std::string>();
  const DatabaseValue data = message.value("data", DatabaseValue());
  const bool applied = event.name == "put" ? listener.node.Put(path, data) : listener.node.Patch(path, data);
  if (!applied) return false;
  // The query runs again over the patched copy, so range and limit hold after each event. With a
  // last-2 limit and known scores 20 and 30, a new 40 makes the result 30 and 40: one child is
  // added and 20 is reported as removed.
  std::vector<OrderedChild> children = OrderedChildrenOf(QueryResult(listener.query, listener.node.Value()));
  for (ChildEvent& change : DiffChildren(listener.known, children)) {
    engine::Log::Info(std::string("Realtime database: live child ") + EventName(change.type) + " " +
                      listener.query.path.Child(change.snapshot.Key()).ToString());
    Deliver(listener.delivering, listener.handlers, std::move(change));
  }
  // Brought up to date when the events are posted, so the next event is compared with what is
  // already on its way to the listener.
  listener.known = std::move(children);
  return true;
}

void RestRealtimeDatabase::Received(const std::shared_ptr<ListenerState>& listener, std::string_view chunk) {
  const std::vector<StreamEvent> events = listener->parser.Feed(chunk);
  for (const StreamEvent& event : events) {
    if (event.name == "put" || event.name == "patch") {
      if (!ApplyEvent(*listener, event)) {
        engine::Log::Warning("Realtime database: live query " + listener->where + " sent an unreadable " + event.name);
        // An unreadable event is skipped and the stream stays open; it does not count as a sign of
        // a working connection.
        continue;
      }
      if (!listener->connected) {
        listener->connected = true;
        // The wait starts over only once data has arrived, so a server that accepts streams and
        // drops them at once still meets growing pauses.
        listener->wait = mOptions.streamRetrySeconds;
        listener->refreshedForThisConnection = false;
        if (listener->dropLogged) engine::Log::Info("Realtime database: live query " + listener->where + " is back");
        listener->dropLogged = false;
      }
    } else if (event.name == "cancel" || event.name == "auth_revoked") {
      listener->ending = event.name == "cancel" ? ListenerState::Ending::Cancelled : ListenerState::Ending::Revoked;
      listener->stream->Close();
      engine::HttpResponse closed;  // closed by the game, after the server's word
      // A successful status makes StreamEnded keep the ending set above instead of taking this for
      // a refusal or an unreachable server. Returning here also discards later events of the same
      // chunk, which belong to the closed stream.
      closed.statusCode = 200;
      closed.success = true;
      return StreamEnded(listener, closed);
    }  // keep-alive: nothing to do
  }
}

// Decides what follows a stream's end: connect again at once, connect after a pause, or give up
// and tell the listener. An HTTP refusal overrides the ending noted while the stream ran.
void RestRealtimeDatabase::StreamEnded(const std::shared_ptr<ListenerState>& listener,
                                       const engine::HttpResponse& response) {
  using Ending = ListenerState::Ending;
  ListenerState& state = *listener;
  Ending ending = state.ending;
  if (Reached(response) && !response.success) {
    if (response.statusCode == 401 && !state.refreshedForThisConnection) {
      state.refreshedForThisConnection = true;
      state.refreshToken = true;
      return Connect(listener);
    }
    // A 401 that survived the fresh token counts as a refusal by the rules, like a 403; other
    // error statuses such as 503 count as a drop.
    ending = (response.statusCode == 401 || response.statusCode == 403) ? Ending::Cancelled : Ending::Dropped;
  } else if (Reached(response)) {
    NoteReachable();
  }
  if (ending != Ending::Cancelled) state.cancels = 0;  // only cancels in a row count
  if (ending == Ending::Revoked) {
    engine::Log::Info("Realtime database: live query " + state.where + ": the sign-in expired; renewing it");
    state.refreshToken = true;
    if (state.connected) return Connect(listener);
    // Revoked again at once: wait before asking again, not to spin.
    return After(state.wait, [this, listener] { Connect(listener); });
  }
  if (ending == Ending::Cancelled) {
    // With a first wait of 0.5 s and no data in between, the first refusal is followed by 0.5 s,
    // the second by 1 s, and the third ends the query.
    if (++state.cancels >= kCancelsBeforeGivingUp) {
      engine::Log::Warning("Realtime database: live query " + state.where + " is refused by the database rules");
      const ChildListener handlers = state.handlers;
      const std::shared_ptr<bool> delivering = state.delivering;
      // The listener stays in the map, inactive, until RemoveChildListener or the destructor takes
      // it out. The delivering flag is left alone here, or the cancellation posted below would be
      // dropped as well.
      state.active = false;
      engine::MainThreadDispatcher::Instance().Post([delivering, handlers] {
        if (!*delivering) return;
        *delivering = false;  // no event follows a cancellation
        if (handlers.onCancelled)
          handlers.onCancelled(static_cast<int>(DatabaseErrorCode::PermissionDenied), "Permission denied");
      });
      return;
    }
    state.refreshToken = true;  // the rules may have refused a stale sign-in
  } else if (!state.dropLogged) {
    // One warning per outage: the flag is cleared when an event is applied again.
    state.dropLogged = true;
    const std::string reason = Reached(response)        ? ServerReason(response)
                               : response.error.empty() ? std::string("closed by the server")
                                                        : response.error;
    engine::Log::Warning("Realtime database: live query " + state.where + " dropped (" + reason + "); reconnecting");
    // Called for its log line and flag alone, so streams and requests share one report of an
    // unreachable server.
    if (!Reached(response)) Refusal(response);
  }
  // Read before doubling. From 0.5 s with a maximum of 30 s the pauses run 0.5, 1, 2, 4, 8, 16, 30
  // and then stay at 30.
  const double pause = state.wait;
  state.wait = std::min(state.wait * 2, mOptions.streamRetryMaxSeconds);
  After(pause, [this, listener] { Connect(listener); });
}

}  // namespace services
