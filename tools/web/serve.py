#!/usr/bin/env python3
"""Serves the built web page (build/web/site) the way the hosting
configuration in deploy/web does: hashed files cached for a year, the page
itself always looked at again, wasm with its own type, and gzip for the
clients that ask for it.

    serve.py [--host 127.0.0.1] [--port 8080] [--root build/web/site]
"""

import argparse
import functools
import gzip
import io
import http.server
import os
import re
import sys

HASHED = re.compile(r"\.[0-9a-f]{12}\.(js|wasm|data)$")
COMPRESSIBLE = (".js", ".wasm", ".data", ".html", ".json", ".txt")


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }
    _gzipped = {}

    def end_headers(self):
        path = self.path.split("?", 1)[0]
        if HASHED.search(path):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (wants_gzip and os.path.isfile(path) and path.endswith(COMPRESSIBLE)):
            return super().send_head()
        stamp = os.stat(path).st_mtime_ns
        cached = self._gzipped.get(path)
        if not cached or cached[0] != stamp:
            with open(path, "rb") as source:
                cached = (stamp, gzip.compress(source.read(), 6))
            self._gzipped[path] = cached
        body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, format, *args):
        if os.environ.get("TRIVORA_SERVE_QUIET"):
            return
        super().log_message(format, *args)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Serves the Trivora web page.")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--root", default=os.path.join(here, "..", "..", "build", "web", "site"))
    options = parser.parse_args()
    root = os.path.abspath(options.root)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit(f"serve: no page in {root}; build it with tools/web/build.sh")
    handler = functools.partial(PageHandler, directory=root)
    server = http.server.ThreadingHTTPServer((options.host, options.port), handler)
    print(f"Trivora is served on http://{options.host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
