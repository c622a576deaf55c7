/*
 * Runs an HTTP server on a thread of its own that keeps a JSON tree, accounts and tokens in
 * memory, while a test on another thread inspects and disturbs it. A request passes from its route
 * to a handler, which locks the shared mutex, journals the request, makes its checks in a fixed
 * order and then reads or changes the state. A write to the tree compares the streams' query
 * results with what they last had and queues the differences as events, which the worker thread
 * serving each stream sends. The private helpers that touch this state expect the caller to hold
 * the mutex.
 */
#pragma once
// A stand-in for the cloud's REST interfaces, on 127.0.0.1 and a free port,
// answering as the documented APIs do:
//   /db/{path}.json           Realtime Database: GET with orderBy / startAt /
//                             endAt / equalTo / limitToFirst / limitToLast /
//                             auth, PUT, PATCH, DELETE, and streaming GETs
//                             (text/event-stream: put, patch, keep-alive,
//                             cancel, auth_revoked); the deployed rules file
//                             decides reads, writes and which orderings have
//                             an index
//   /identitytoolkit/v1/accounts:signUp, accounts:signInWithIdp
//   /securetoken/v1/token
// Tests steer it: expire tokens, drop or cancel streams, answer with an
// error status, ignore query parameters, stop and start again on the same
// port. It keeps a journal of the requests (without their auth parameter).

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "services/firebase/cloud/RulesEvaluator.h"
#include "services/firebase/database/DatabasePath.h"
#include "services/firebase/database/QueryEvaluator.h"
#include "services/firebase/database/QuerySpec.h"

namespace cloudtest {

// The asset folder is a compile-time definition, and the rules are found relative to its parent,
// so the path does not depend on the working directory.
inline std::string RulesFilePath() {
  return std::string(TRIVORA_ASSET_DIR) + "/../deploy/firebase/database.rules.json";
}

class LocalFirebaseServer {
 public:
  // Account requests must carry this in their key parameter; CheckKey answers 400 to anything
  // else. Database requests are not checked for it.
  static constexpr const char* kApiKey = "test-api-key";

  // The handlers look at these while they serve a request, so a change counts from the next
  // request on and needs no restart.
  struct Switches {
    bool ignoreQueryParameters = false;  // answer every read with the whole node, as a careless server might
    bool useRules = true;                // the deployed rules; false: everything allowed
    // Children that disappear from a result still go out as puts of null; the patch carries the
    // new and changed ones.
    bool changesAsPatch = false;         // live changes go out as one patch event instead of puts
    // Checked right after the request is journaled, before its query, token or path is looked at.
    // Account and token requests do not look at it.
    int failStatus = 0;                  // non-zero: every database request answers this status
    // The server only reports this number. It keeps no clock for its tokens: they stop working
    // through ExpireAllTokens.
    int expiresInSeconds = 3600;         // the lifetime the token answers report
    int accountFailures = 0;             // the next this many account requests answer 503
  };

  // The rules are loaded before Start, because requests can arrive as soon as the server listens.
  LocalFirebaseServer() : mRules(RulesEvaluator::FromFile(RulesFilePath())) { Start(); }
  ~LocalFirebaseServer() { Stop(); }

  // Starts on the port it had before (a free one the first time).
  void Start() {
    // Stop destroys the server object, so each start builds a new one and registers its routes
    // again.
    mServer = std::make_unique<httplib::Server>();
    // An open stream occupies a worker thread for as long as it lives, so the pool must have room
    // for the streams and for the ordinary requests beside them.
    mServer->new_task_queue = [] { return new httplib::ThreadPool(24); };
    Routes(*mServer);
    if (mPort == 0) {
      mPort = mServer->bind_to_any_port("127.0.0.1");
    } else {
      // Binding to the old port again can fail for a moment after a stop, so it is tried up to 200
      // times, 10 ms apart, about two seconds in all.
      for (int tries = 0; tries < 200 && !mServer->bind_to_port("127.0.0.1", mPort); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Cleared before listening begins; a stream opened while this is still set would end on its
    // first turn.
    mStopping = false;
    // listen_after_bind blocks until the server is stopped, hence the thread. The loop after it
    // holds the caller back until the server is running, so a test can send requests at once.
    mThread = std::thread([this] { mServer->listen_after_bind(); });
    while (!mServer->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Closes every stream and the listening socket: clients see the server gone.
  void Stop() {
    // Makes a second call harmless, as when a test has stopped the server and the destructor stops
    // it again.
    if (!mServer) return;
    {
      // The lock is given up before the join below: stream workers need the mutex to notice the
      // flags and finish, so joining with it held would hang.
      std::lock_guard lock(mMutex);
      mStopping = true;
      for (auto& stream : mStreams) stream->closed = true;
    }
    // Wakes the stream workers so that they see the flags now and not at the end of their 50 ms
    // wait.
    mChanged.notify_all();
    mServer->stop();
    if (mThread.joinable()) mThread.join();
    mServer.reset();
    // Only the streams are dropped. The data, tokens, accounts, journal and port stay, so a later
    // Start carries on with the same state.
    std::lock_guard lock(mMutex);
    mStreams.clear();
  }

  int Port() const { return mPort; }
  std::string Base() const { return BaseOf(mPort); }
  std::string DatabaseUrl() const { return Base() + "/db"; }
  std::string AuthUrl() const { return Base() + "/identitytoolkit/v1"; }
  std::string TokenUrl() const { return Base() + "/securetoken/v1"; }
  // The addresses of a server on `port` (another process's, say).
  static std::string BaseOf(int port) { return "http://127.0.0.1:" + std::to_string(port); }
  // The trivora.json members that point a game at this server.
  Json ConfigMembers() const {
    // The addresses contain the port, so they are right only once Start has bound one. The retry
    // delays are fractions of a second, which lets a client reconnect within a short test.
    return {{"firebase_project_id", "trivora-local"},   {"firebase_api_key", kApiKey},
            {"firebase_auth_url", AuthUrl()},           {"firebase_token_url", TokenUrl()},
            {"firebase_database_url", DatabaseUrl()},   {"firebase_stream_retry_seconds", 0.05},
            {"firebase_stream_retry_max_seconds", 0.4}, {"firebase_retry_seconds", 0.02}};
  }

  Switches& switches() { return mSwitches; }

  // ---- the database ----
  Json Node(const std::string& path) {
    // Returns a copy made under the lock, so the caller can use it while requests go on changing
    // the tree. A place with nothing there gives null.
    std::lock_guard lock(mMutex);
    const Json* node = Find(Keys(path));
    return node ? *node : Json();
  }
  // Writes as an administrator would (no rules), and tells the streams.
  void SetNode(const std::string& path, const Json& value) {
    std::lock_guard lock(mMutex);
    SetLocked(Keys(path), value, false);
  }
  // Every request so far: "GET /db/all_scores.json?orderBy=..." (auth left out).
  std::vector<std::string> Requests() {
    std::lock_guard lock(mMutex);
    return mRequests;
  }
  // The body of the last write that passed its token and rule checks; a refused write leaves it as
  // it was.
  std::string LastWriteBody() {
    std::lock_guard lock(mMutex);
    return mLastWriteBody;
  }
  // Counts the bodies of ordinary reads that succeeded. Stream events, error answers and the
  // answers to writes are not included.
  std::size_t BytesServed() {
    std::lock_guard lock(mMutex);
    return mBytesServed;
  }

  // ---- streams ----
  int OpenStreams() {
    std::lock_guard lock(mMutex);
    int open = 0;
    // A stream told to close after its outbox still counts as open until its worker has sent what
    // was queued.
    for (const auto& stream : mStreams) open += stream->closed ? 0 : 1;
    return open;
  }
  // Sends `text` on every stream, then closes them (a cut mid-event when
  // `text` is half an event).
  void DropStreams(const std::string& text = {}) {
    {
      std::lock_guard lock(mMutex);
      for (auto& stream : mStreams) {
        if (!text.empty()) stream->outbox.push_back(text);
        // The worker empties the outbox before it acts on this flag, so the text still reaches the
        // client. From here on SetLocked queues no more changes for the stream.
        stream->closeAfterOutbox = true;
      }
    }
    mChanged.notify_all();
  }
  void SendOnStreams(const std::string& text) {
    {
      std::lock_guard lock(mMutex);
      // The text goes out as it is and lastSent is not touched, so the next change is still
      // compared with the last real query result.
      for (auto& stream : mStreams) stream->outbox.push_back(text);
    }
    mChanged.notify_all();
  }
  void CancelStreams() { DropStreams("event: cancel\ndata: null\n\n"); }

  // ---- accounts ----
  // A one-time Play Games server authorization code for `playerId`.
  std::string IssuePlayGamesCode(const std::string& playerId, const std::string& name) {
    std::lock_guard lock(mMutex);
    // The counter is shared with the tokens and only goes up, so no two codes are equal.
    // SignInWithIdp erases a code when it is used.
    const std::string code = "code-" + std::to_string(++mCounter);
    mCodes[code] = {playerId, name};
    return code;
  }
  // Every ID token issued so far stops working; open streams hear auth_revoked.
  void ExpireAllTokens() {
    {
      std::lock_guard lock(mMutex);
      // Expired tokens stay in the map and are answered with 401. Refresh tokens are not touched,
      // so a client can still get a new ID token.
      for (auto& [token, account] : mTokens) account.expired = true;
      for (auto& stream : mStreams) {
        stream->outbox.push_back("event: auth_revoked\ndata: \"credential is no longer valid\"\n\n");
        stream->closeAfterOutbox = true;
      }
    }
    mChanged.notify_all();
  }
  int Refreshes() {
    std::lock_guard lock(mMutex);
    return mRefreshes;
  }
  int SignUps() {
    std::lock_guard lock(mMutex);
    return mSignUps;
  }
  // An ID token for `uid` without the sign-in round trip.
  std::string TokenFor(const std::string& uid) {
    std::lock_guard lock(mMutex);
    // The uid is taken as given: no account is created, no sign-up is counted and no refresh token
    // goes with it.
    return IssueTokenLocked(uid);
  }
  std::string UidOfAccountWithPlayer(const std::string& playerId) {
    std::lock_guard lock(mMutex);
    for (const auto& [uid, player] : mPlayers)
      if (player == playerId) return uid;
    return {};
  }

 private:
  // One streaming GET. The list of streams and the worker's callback share ownership, so it
  // outlives its removal from the list, and the server's mutex guards its fields.
  struct Stream {
    services::QuerySpec query;
    std::string token;
    // Notify compares new results with this and replaces it once the differences are queued, so it
    // describes the client after the outbox has been sent, not necessarily now.
    Json lastSent;  // the query result the client has, by key
    std::deque<std::string> outbox;
    // Ends the stream at once, leaving whatever is still queued unsent, while closeAfterOutbox
    // lets the queue go out first.
    bool closed = false;
    bool closeAfterOutbox = false;
  };
  struct TokenState {
    std::string uid;
    bool expired = false;
  };

  // An empty list stands for the root, and a path that does not parse gives one too. A caller that
  // must tell the two apart parses the path itself, as Write does.
  static std::vector<std::string> Keys(const std::string& path) {
    const auto parsed = services::DatabasePath::Parse(path);
    return parsed ? parsed->Keys() : std::vector<std::string>{};
  }
  // The pointer leads into mData, so it is good only while the mutex is held and the tree is
  // unchanged. Null means nothing is there; no keys give the root.
  const Json* Find(const std::vector<std::string>& keys) const {
    const Json* node = &mData;
    for (const std::string& key : keys) {
      if (!node->is_object() || !node->contains(key)) return nullptr;
      node = &(*node)[key];
    }
    return node;
  }
  // Walks down key by key, sets the value at the end and tidies up on the way back. With
  // {"a":{"b":1}} and null written to a/b, b is erased, which leaves a empty, so a is erased in
  // its parent as well.
  static void SetIn(Json& node, const std::vector<std::string>& keys, std::size_t depth, const Json& value) {
    if (depth == keys.size()) {
      node = value;
      return;
    }
    // A plain value on the way down has to become a map before it can hold a child.
    if (!node.is_object()) node = Json::object();
    SetIn(node[keys[depth]], keys, depth + 1, value);
    Json& child = node[keys[depth]];
    // The database stores neither nulls nor empty maps. This also removes the maps made on the way
    // down when null is written to a place that did not exist.
    if (child.is_null() || (child.is_object() && child.empty())) node.erase(keys[depth]);
  }
  // Every change to the tree goes through here, so that the streams hear of it. The caller holds
  // the mutex.
  void SetLocked(const std::vector<std::string>& keys, const Json& value, bool asPatch) {
    SetIn(mData, keys, 0, value);
    // SetIn erases an emptied child from its parent, but the root has no parent, so an empty root
    // is turned into null here.
    if (mData.is_object() && mData.empty()) mData = nullptr;
    for (auto& stream : mStreams)
      if (!stream->closeAfterOutbox) Notify(*stream, asPatch || mSwitches.changesAsPatch);
    mChanged.notify_all();
  }
  // What a read or a stream of this query gets now: null when the node is missing or no child is
  // selected. Selected children are collected into a map, so the order the query asked for is not
  // kept in the answer.
  Json ResultOf(const services::QuerySpec& query) const {
    const Json* node = Find(query.path.Keys());
    if (node == nullptr) return Json();
    if (query.IsWholeNode() || mSwitches.ignoreQueryParameters) return *node;
    Json selected = Json::object();
    for (const std::string& key : services::QueryEvaluator::SelectChildKeys(*node, query)) selected[key] = (*node)[key];
    return selected.empty() ? Json() : selected;
  }
  // The text of one stream event. dump writes compact JSON with line ends inside strings escaped,
  // so the data fits on one data line, and the empty line closes the event.
  static std::string Event(const std::string& name, const std::string& path, const Json& data) {
    return "event: " + name + "\ndata: " + Json{{"path", path}, {"data", data}}.dump() + "\n\n";
  }
  // Queues what turns the client's last result into the present one, child by child. From
  // {"a":1,"b":2} to {"b":3,"c":4} it queues a put of null at /a, then 3 at /b and 4 at /c; as a
  // patch, the last two travel together. A child pushed out of a limited query counts as removed,
  // though it is still in the tree.
  void Notify(Stream& stream, bool asPatch) {
    const Json now = ResultOf(stream.query);
    const Json before = stream.lastSent;
    Json patch = Json::object();
    if (before.is_object())
      for (auto it = before.begin(); it != before.end(); ++it)
        if (!now.is_object() || !now.contains(it.key())) stream.outbox.push_back(Event("put", "/" + it.key(), nullptr));
    if (now.is_object())
      for (auto it = now.begin(); it != now.end(); ++it) {
        // An unchanged child sends nothing, so a write outside a stream's query stays silent on
        // that stream.
        if (before.is_object() && before.contains(it.key()) && before[it.key()] == it.value()) continue;
        if (asPatch)
          patch[it.key()] = it.value();
        else
          stream.outbox.push_back(Event("put", "/" + it.key(), it.value()));
      }
    if (!patch.empty()) stream.outbox.push_back(Event("patch", "/", patch));
    if (!now.is_object() && !before.is_null() && !before.is_object()) stream.outbox.push_back(Event("put", "/", now));
    stream.lastSent = now;
  }

  std::string IssueTokenLocked(const std::string& uid) {
    // The counter makes each token different, even two for the same uid, so a test can tell a
    // renewed token from the old one.
    const std::string token = "SECRET-ID-" + std::to_string(++mCounter) + "-" + uid;
    mTokens[token] = {uid, false};
    return token;
  }
  // The uid behind a request's auth parameter: "" none, nullopt a bad or expired token.
  std::optional<std::string> AuthOf(const httplib::Request& request) const {
    if (!request.has_param("auth")) return std::string();
    const auto found = mTokens.find(request.get_param_value("auth"));
    if (found == mTokens.end() || found->second.expired) return std::nullopt;
    return found->second.uid;
  }
  // Handlers call this before any check, so refused and failed requests are in the journal too.
  // The API key is left out along with the auth token.
  void Journal(const httplib::Request& request) {
    std::string line = request.method + " " + request.path;
    std::string query;
    for (const auto& [name, value] : request.params) {
      if (name == "auth" || name == "key") continue;
      query += (query.empty() ? "?" : "&") + name + "=" + value;
    }
    mRequests.push_back(line + query);
  }
  static void Answer(httplib::Response& response, int status, const Json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
  }
  // Parses the REST query parameters; false (and a 400) when they are malformed.
  static bool ParseQuery(const httplib::Request& request, services::QuerySpec& query, httplib::Response& response) {
    // With exceptions turned off, malformed JSON gives a discarded value that the type check on
    // orderBy can refuse, instead of throwing out of the handler.
    auto value = [&](const char* name) { return Json::parse(request.get_param_value(name), nullptr, false); };
    const bool hasAny = request.has_param("startAt") || request.has_param("endAt") || request.has_param("equalTo") ||
                        request.has_param("limitToFirst") || request.has_param("limitToLast");
    if (!request.has_param("orderBy")) {
      // A filter or limit has no meaning without an ordering, so it is refused. With none of these
      // parameters the query stays a read of the whole node.
      if (hasAny) {
        Answer(response, 400, {{"error", "orderBy must be defined when other query parameters are defined"}});
        return false;
      }
      return true;
    }
    const Json orderBy = value("orderBy");
    if (!orderBy.is_string()) {
      Answer(response, 400, {{"error", "orderBy must be a valid JSON encoded path"}});
      return false;
    }
    // The value arrives as JSON, quotes included. For "$key" orderByChild stays unset, which means
    // ordering by key, and Read then asks for no index.
    if (orderBy.get<std::string>() != "$key")
      query.orderByChild = services::DatabasePath::Parse(orderBy.get<std::string>());
    // An exact match is a range whose two ends are the same value. It is set first, so an explicit
    // startAt or endAt replaces its end of the range.
    if (request.has_param("equalTo")) query.startAt = query.endAt = value("equalTo");
    if (request.has_param("startAt")) query.startAt = value("startAt");
    if (request.has_param("endAt")) query.endAt = value("endAt");
    if (request.has_param("limitToFirst")) {
      query.limit = services::QueryLimit::First;
      query.limitCount = std::stoi(request.get_param_value("limitToFirst"));
    }
    if (request.has_param("limitToLast")) {
      query.limit = services::QueryLimit::Last;
      query.limitCount = std::stoi(request.get_param_value("limitToLast"));
    }
    return true;
  }

  void Routes(httplib::Server& server) {
    // The first group is the database path without its ending: /db/a/b.json gives a/b and
    // /db/.json gives an empty path, the root.
    const std::string dbPattern = R"(/db/?(.*)\.json)";
    server.Get(dbPattern,
               [this](const httplib::Request& request, httplib::Response& response) { Read(request, response); });
    server.Put(dbPattern, [this](const httplib::Request& request, httplib::Response& response) {
      Write(request, response, false);
    });
    server.Patch(dbPattern, [this](const httplib::Request& request, httplib::Response& response) {
      Write(request, response, true);
    });
    // DELETE shares the handler with PUT; Write tells them apart by the request's method and takes
    // a deletion as a write of null.
    server.Delete(dbPattern, [this](const httplib::Request& request, httplib::Response& response) {
      Write(request, response, false);
    });
    server.Post("/identitytoolkit/v1/accounts:signUp",
                [this](const httplib::Request& request, httplib::Response& response) { SignUp(request, response); });
    server.Post(
        "/identitytoolkit/v1/accounts:signInWithIdp",
        [this](const httplib::Request& request, httplib::Response& response) { SignInWithIdp(request, response); });
    server.Post("/securetoken/v1/token",
                [this](const httplib::Request& request, httplib::Response& response) { Refresh(request, response); });
  }

  // The lock is held from the journal entry to the answer, so the checks and the result see one
  // state of the tree. The order decides which error wins: a malformed query is answered 400 even
  // if the token has expired too.
  void Read(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mMutex);
    Journal(request);
    if (mSwitches.failStatus != 0) return Answer(response, mSwitches.failStatus, {{"error", "Service unavailable"}});
    services::QuerySpec query;
    query.path = services::DatabasePath::Parse(request.matches[1].str()).value_or(services::DatabasePath());
    if (!ParseQuery(request, query, response)) return;
    const auto uid = AuthOf(request);
    if (!uid) return Answer(response, 401, {{"error", "Auth token is expired"}});
    // A refusal by the rules has the same status as an expired token; only the error text differs.
    if (mSwitches.useRules && !mRules.CanRead(query.path.Keys(), *uid))
      return Answer(response, 401, {{"error", "Permission denied"}});
    // Only ordering by a child needs an index in the rules. The error text names the missing index
    // and the path it belongs to.
    if (mSwitches.useRules && query.orderByChild) {
      const auto indexes = mRules.IndexesAt(query.path.Keys());
      if (std::find(indexes.begin(), indexes.end(), query.orderByChild->ToString()) == indexes.end())
        return Answer(response, 400,
                      {{"error", "Index not defined, add \".indexOn\": \"" + query.orderByChild->ToString() +
                                     "\", for path \"/" + query.path.ToString() + "\", to the rules"}});
    }
    // Reached only after the same checks as an ordinary read, so a stream with a bad token or
    // without permission is refused before it opens.
    if (request.get_header_value("Accept") == "text/event-stream") return OpenStream(query, request, response);
    const std::string body = ResultOf(query).dump();
    mBytesServed += body.size();
    response.status = 200;
    response.set_content(body, "application/json");
  }

  // Read still holds the mutex here, so no write can slip in between taking the first result and
  // joining the list. The first event is a put of the whole result at the root, null when there is
  // nothing.
  void OpenStream(const services::QuerySpec& query, const httplib::Request& request, httplib::Response& response) {
    auto stream = std::make_shared<Stream>();
    stream->query = query;
    stream->token = request.get_param_value("auth");
    stream->lastSent = ResultOf(query);
    stream->outbox.push_back(Event("put", "/", stream->lastSent));
    mStreams.push_back(stream);
    response.status = 200;
    // The library calls this again and again on the request's worker thread once the handler has
    // returned and released the mutex. Returning true asks for another turn.
    response.set_chunked_content_provider("text/event-stream", [this, stream](std::size_t, httplib::DataSink& sink) {
      std::unique_lock lock(mMutex);
      // The wait ends after 50 ms even when nothing happens, so that a client that has gone away
      // is noticed by the is_writable check below.
      mChanged.wait_for(lock, std::chrono::milliseconds(50),
                        [&] { return stream->closed || mStopping || !stream->outbox.empty(); });
      while (!stream->outbox.empty() && !stream->closed && !mStopping) {
        const std::string text = stream->outbox.front();
        stream->outbox.pop_front();
        // Writing can block on a slow client, and holding the mutex would stall the other requests
        // and the test. The text is copied and taken off the queue first, because the outbox may
        // grow meanwhile.
        lock.unlock();
        const bool written = sink.write(text.data(), text.size());
        lock.lock();
        if (!written) stream->closed = true;
      }
      // The mutex has been held since the loop last looked at the outbox, so a stream still open
      // here has sent everything queued before it is closed.
      if (stream->closeAfterOutbox || !sink.is_writable()) stream->closed = true;
      if (stream->closed || mStopping) {
        stream->closed = true;
        std::erase(mStreams, stream);
        return false;  // the connection goes without a proper end: a dropped stream
      }
      return true;
    });
  }

  void Write(const httplib::Request& request, httplib::Response& response, bool patch) {
    std::lock_guard lock(mMutex);
    Journal(request);
    if (mSwitches.failStatus != 0) return Answer(response, mSwitches.failStatus, {{"error", "Service unavailable"}});
    const auto path = services::DatabasePath::Parse(request.matches[1].str());
    if (!path) return Answer(response, 400, {{"error", "Invalid path"}});
    const auto uid = AuthOf(request);
    if (!uid) return Answer(response, 401, {{"error", "Auth token is expired"}});
    // null is how a removal is stored, so a DELETE and a PUT of null take the same way through
    // SetIn.
    const Json value = request.method == "DELETE" ? Json() : Json::parse(request.body, nullptr, false);
    if (value.is_discarded()) return Answer(response, 400, {{"error", "Invalid data; couldn't parse JSON object"}});
    std::vector<std::pair<std::vector<std::string>, Json>> writes;
    if (patch) {
      for (auto it = value.begin(); it != value.end(); ++it) {
        std::vector<std::string> keys = path->Keys();
        // A member name in a patch may itself be a path: b/name in a patch of /x writes to x, b,
        // name.
        for (const std::string& key : Keys(it.key())) keys.push_back(key);
        writes.emplace_back(keys, it.value());
      }
    } else {
      writes.emplace_back(path->Keys(), value);
    }
    // All parts are checked before the first is stored, so a patch with one forbidden part changes
    // nothing.
    for (const auto& [keys, data] : writes)
      if (mSwitches.useRules && !mRules.CanWrite(keys, *uid, data))
        return Answer(response, 401, {{"error", "Permission denied"}});
    mLastWriteBody = request.body;
    // Each part is stored and announced by itself, so a PATCH of two children can reach a stream
    // as two patch events.
    for (const auto& [keys, data] : writes) SetLocked(keys, data, patch);
    if (request.get_param_value("print") == "silent") {
      response.status = 204;
      return;
    }
    Answer(response, 200, value);
  }

  // Only whether there is a value counts: callers stop on nullopt, and by then the 400 has been
  // written.
  std::optional<std::string> CheckKey(const httplib::Request& request, httplib::Response& response) {
    if (request.get_param_value("key") == kApiKey) return std::string();
    Answer(response, 400, {{"error", {{"code", 400}, {"message", "API key not valid. Please pass a valid API key."}}}});
    return std::nullopt;
  }
  // Answers 503 while the switch asks for failures (and counts one down).
  bool FailsAsUnavailable(httplib::Response& response) {
    if (mSwitches.accountFailures <= 0) return false;
    --mSwitches.accountFailures;
    Answer(response, 503, {{"error", {{"code", 503}, {"message", "UNAVAILABLE"}}}});
    return true;
  }
  static void AuthError(httplib::Response& response, const std::string& message) {
    Answer(response, 400, {{"error", {{"code", 400}, {"message", message}}}});
  }
  Json Tokens(const std::string& uid) {
    // A refresh token is never removed from the map, so it can be used any number of times.
    const std::string refresh = "SECRET-REFRESH-" + std::to_string(++mCounter) + "-" + uid;
    mRefreshTokens[refresh] = uid;
    return {{"idToken", IssueTokenLocked(uid)},
            {"refreshToken", refresh},
            {"expiresIn", std::to_string(mSwitches.expiresInSeconds)},
            {"localId", uid}};
  }
  std::string NewUid() {
    static const char* const kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string uid;
    for (int i = 0; i < 28; ++i) uid.push_back(kLetters[mRandom() % 62]);
    return uid;
  }

  void SignUp(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mMutex);
    Journal(request);
    if (FailsAsUnavailable(response)) return;
    if (!CheckKey(request, response)) return;
    ++mSignUps;
    Answer(response, 200, Tokens(NewUid()));
  }

  void SignInWithIdp(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mMutex);
    Journal(request);
    if (FailsAsUnavailable(response)) return;
    if (!CheckKey(request, response)) return;
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("postBody") || !body.contains("requestUri"))
      return AuthError(response, "MISSING_REQUEST_URI");
    httplib::Params form;
    // The post body is form-encoded text inside a JSON member, so it is decoded a second time here
    // to get at the provider and the code.
    httplib::detail::parse_query_text(body["postBody"].get<std::string>(), form);
    const auto provider = form.find("providerId");
    const auto code = form.find("code");
    if (provider == form.end() || provider->second != "playgames.google.com" || code == form.end())
      return AuthError(response, "INVALID_IDP_RESPONSE : the provider or the code is missing");
    const auto player = mCodes.find(code->second);
    if (player == mCodes.end()) return AuthError(response, "INVALID_IDP_RESPONSE : the code was used or never issued");
    // The player is copied out before the erase, which would leave the iterator invalid. The code
    // is spent from here on, even if the link below is refused.
    const auto [playerId, name] = player->second;
    mCodes.erase(player);
    std::string owner;
    for (const auto& [uid, linked] : mPlayers)
      if (linked == playerId) owner = uid;
    std::string uid;
    // An ID token in the request makes this a link to that token's account; without one it is a
    // sign-in, which returns the player's account or makes a new one.
    if (body.contains("idToken")) {
      const auto token = mTokens.find(body["idToken"].get<std::string>());
      if (token == mTokens.end() || token->second.expired) return AuthError(response, "INVALID_ID_TOKEN");
      // Linking fails only if a different account owns the player; repeating a link to the same
      // account succeeds.
      if (!owner.empty() && owner != token->second.uid) return AuthError(response, "FEDERATED_USER_ID_ALREADY_LINKED");
      uid = token->second.uid;
    } else {
      uid = owner.empty() ? NewUid() : owner;
    }
    // An account holds one player, so linking a second one to the same uid replaces the first.
    mPlayers[uid] = playerId;
    Json answer = Tokens(uid);
    answer["providerId"] = "playgames.google.com";
    answer["federatedId"] = "playgames.google.com/" + playerId;
    answer["rawId"] = playerId;
    answer["displayName"] = name;
    answer["photoUrl"] = "";
    Answer(response, 200, answer);
  }

  void Refresh(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mMutex);
    Journal(request);
    if (FailsAsUnavailable(response)) return;
    if (!CheckKey(request, response)) return;
    const auto found = mRefreshTokens.find(request.get_param_value("refresh_token"));
    if (request.get_param_value("grant_type") != "refresh_token" || found == mRefreshTokens.end())
      return AuthError(response, "INVALID_REFRESH_TOKEN");
    // Counts successful refreshes only, so tests can tell how many requests really led to a new
    // token.
    ++mRefreshes;
    Answer(response, 200,
           {{"id_token", IssueTokenLocked(found->second)},
            {"refresh_token", found->first},
            {"expires_in", std::to_string(mSwitches.expiresInSeconds)},
            {"token_type", "Bearer"},
            {"user_id", found->second}});
  }

  RulesEvaluator mRules;
  Switches mSwitches;
  std::unique_ptr<httplib::Server> mServer;
  std::thread mThread;
  // Zero until the first bind. It is kept through Stop so that clients find the restarted server
  // at the same address.
  int mPort = 0;

  // Held by the handlers, the stream workers and the public methods that touch the state below.
  std::mutex mMutex;
  // Stream workers wait on this. Notify it after queueing an event or setting a stop flag, or the
  // worker learns of it only when its wait runs out.
  std::condition_variable mChanged;
  bool mStopping = false;
  // null while the database is empty, as it is at the start.
  Json mData;
  std::vector<std::shared_ptr<Stream>> mStreams;
  std::vector<std::string> mRequests;
  std::string mLastWriteBody;
  std::size_t mBytesServed = 0;
  std::map<std::string, TokenState> mTokens;
  std::map<std::string, std::string> mRefreshTokens;                  // refresh token -> uid
  std::map<std::string, std::pair<std::string, std::string>> mCodes;  // code -> player id, name
  std::map<std::string, std::string> mPlayers;                        // uid -> Play Games player id
  int mRefreshes = 0;
  int mSignUps = 0;
  std::uint64_t mCounter = 0;
  std::mt19937 mRandom{std::random_device{}()};
};

}  // namespace cloudtest
