"""A small stand-in for the cloud's realtime database REST interface, on a
loopback port, for the browser tests: a JSON tree read with GET (the whole
node: the game orders and limits the children itself, as it must with a
server that ignores the query), written with PUT, PATCH and DELETE, and
watched with server-sent events (put events, and keep-alive). Beside it,
the account service's anonymous sign-up and token renewal, so that the
game signs in and its writes carry an ID token: every write notes whose
token it carried. It answers the browser's cross-origin preflight, since
the page and this server are different origins.

    with FakeDatabase() as database:
        database.url            # "http://127.0.0.1:PORT"
        database.auth_config()  # the trivora.json members of the accounts
        database.node("all_scores")
        database.requests       # ["PUT /all_scores/<uid>.json", ...]
        database.writers        # [("PUT /all_scores/<uid>.json", uid of its token or None), ...]
        database.accounts       # uids signed up
"""

import itertools
import json
import queue
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

KEEP_ALIVE_SECONDS = 5
API_KEY = "browser-test-key"
AUTH_PATH = "/identitytoolkit/v1"
TOKEN_PATH = "/securetoken/v1"


def keys_of(path):
    path = urllib.parse.unquote(path)
    if path.endswith(".json"):
        path = path[:-len(".json")]
    return [key for key in path.split("/") if key]


class FakeDatabase:
    def __init__(self):
        self.tree = {}
        self.requests = []
        self.lock = threading.Lock()
        self.streams = []  # (keys, queue of event texts)
        self.accounts = []
        self.writers = []
        self.tokens = {}    # ID token -> uid
        self.refresh = {}   # refresh token -> uid
        self.counter = itertools.count(1)
        database = self

        class Handler(BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def cors(self):
                self.send_header("Access-Control-Allow-Origin", self.headers.get("Origin") or "*")
                self.send_header("Access-Control-Allow-Methods", "GET, PUT, PATCH, DELETE, POST, OPTIONS")
                self.send_header("Access-Control-Allow-Headers", "Content-Type, Accept")
                self.send_header("Access-Control-Max-Age", "600")

            def answer(self, status, body=None):
                data = b"" if body is None else json.dumps(body).encode()
                self.send_response(status)
                self.cors()
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            def do_OPTIONS(self):
                self.send_response(204)
                self.cors()
                self.send_header("Content-Length", "0")
                self.end_headers()

            def target(self):
                address = urllib.parse.urlsplit(self.path)
                return keys_of(address.path), urllib.parse.parse_qs(address.query)

            def do_GET(self):
                keys, _ = self.target()
                database.note("GET", keys)
                if "text/event-stream" in self.headers.get("Accept", ""):
                    return self.stream(keys)
                self.answer(200, database.node_at(keys))

            def stream(self, keys):
                events = queue.Queue()
                with database.lock:
                    events.put(FakeDatabase.event("put", "/", database.node_at_locked(keys)))
                    database.streams.append((keys, events))
                self.send_response(200)
                self.cors()
                self.send_header("Content-Type", "text/event-stream")
                self.send_header("Cache-Control", "no-cache")
                self.end_headers()
                try:
                    while True:
                        try:
                            text = events.get(timeout=KEEP_ALIVE_SECONDS)
                        except queue.Empty:
                            text = "event: keep-alive\ndata: null\n\n"
                        if text is None:
                            return
                        self.wfile.write(text.encode())
                        self.wfile.flush()
                except OSError:
                    pass  # the game closed it
                finally:
                    with database.lock:
                        database.streams = [s for s in database.streams if s[1] is not events]

            def body(self):
                length = int(self.headers.get("Content-Length") or 0)
                return json.loads(self.rfile.read(length) or b"null")

            def write(self, method):
                keys, query = self.target()
                database.note(method, keys)
                with database.lock:
                    token = (query.get("auth") or [None])[0]
                    database.writers.append((f"{method} /{'/'.join(keys)}.json", database.tokens.get(token)))
                value = None if method == "DELETE" else self.body()
                database.set(keys, value, patch=(method == "PATCH"))
                if query.get("print") == ["silent"] or method == "DELETE":
                    self.send_response(204)
                    self.cors()
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                else:
                    self.answer(200, value)

            def do_PUT(self):
                self.write("PUT")

            def do_PATCH(self):
                self.write("PATCH")

            def do_DELETE(self):
                self.write("DELETE")

            def do_POST(self):
                address = urllib.parse.urlsplit(self.path)
                query = urllib.parse.parse_qs(address.query)
                length = int(self.headers.get("Content-Length") or 0)
                sent = self.rfile.read(length).decode()
                with database.lock:
                    database.requests.append(f"POST {address.path}")
                if query.get("key") != [API_KEY]:
                    return self.answer(400, {"error": {"code": 400, "message": "API_KEY_INVALID"}})
                if address.path == AUTH_PATH + "/accounts:signUp":
                    uid = f"browser-player-{next(database.counter)}"
                    with database.lock:
                        database.accounts.append(uid)
                    return self.answer(200, {"localId": uid, "expiresIn": "3600", **database.issue(uid)})
                if address.path == TOKEN_PATH + "/token":
                    form = urllib.parse.parse_qs(sent)
                    with database.lock:
                        uid = database.refresh.get((form.get("refresh_token") or [""])[0])
                    if form.get("grant_type") != ["refresh_token"] or uid is None:
                        return self.answer(400, {"error": {"code": 400, "message": "INVALID_REFRESH_TOKEN"}})
                    tokens = database.issue(uid)
                    return self.answer(200, {"id_token": tokens["idToken"], "refresh_token": tokens["refreshToken"],
                                             "expires_in": "3600", "user_id": uid})
                self.answer(404, {"error": {"code": 404, "message": "NOT_FOUND"}})

        self.server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        with self.lock:
            for _, events in self.streams:
                events.put(None)
        self.server.shutdown()
        self.server.server_close()

    def auth_config(self):
        """The trivora.json members that send the game's accounts here."""
        return {"firebase_api_key": API_KEY, "firebase_auth_url": self.url + AUTH_PATH,
                "firebase_token_url": self.url + TOKEN_PATH}

    def issue(self, uid):
        number = next(self.counter)
        with self.lock:
            id_token, refresh_token = f"id-{number}-{uid}", f"refresh-{number}-{uid}"
            self.tokens[id_token] = uid
            self.refresh[refresh_token] = uid
        return {"idToken": id_token, "refreshToken": refresh_token}

    @staticmethod
    def event(name, path, data):
        return f"event: {name}\ndata: {json.dumps({'path': path, 'data': data})}\n\n"

    def note(self, method, keys):
        with self.lock:
            self.requests.append(f"{method} /{'/'.join(keys)}.json")

    def node_at_locked(self, keys):
        node = self.tree
        for key in keys:
            if not isinstance(node, dict) or key not in node:
                return None
            node = node[key]
        return node

    def node_at(self, keys):
        with self.lock:
            return self.node_at_locked(keys)

    def node(self, path):
        return self.node_at(keys_of(path))

    def set(self, keys, value, patch=False):
        with self.lock:
            if patch and isinstance(value, dict):
                for key, child in value.items():
                    self.set_locked(keys + [key], child)
            else:
                self.set_locked(keys, value)
            for watched, events in self.streams:
                if keys[:len(watched)] == watched:
                    below = keys[len(watched):]
                    events.put(FakeDatabase.event("patch" if patch else "put", "/" + "/".join(below), value))

    def set_locked(self, keys, value):
        if not keys:
            self.tree = value if isinstance(value, dict) else {}
            return
        node = self.tree
        for key in keys[:-1]:
            if not isinstance(node.get(key), dict):
                node[key] = {}
            node = node[key]
        if value is None:
            node.pop(keys[-1], None)
        else:
            node[keys[-1]] = value
