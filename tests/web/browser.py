"""Headless Chromium (Debian's package) playing the served page: a browser
with its own profile, pages in fresh browser contexts (each an empty
IndexedDB, so a fresh data folder), real touch events on the canvas and the
game's own answers read through the functions the page exports."""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

from cdp import ProtocolError, Session

CHROMIUM = os.environ.get("TRIVORA_CHROMIUM", "/usr/bin/chromium")


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="trivora-chromium-")
        self.process = subprocess.Popen(
            [CHROMIUM, "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
             "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0", f"--user-data-dir={self.profile}",
             "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
             "--disable-backgrounding-occluded-windows", "--disable-extensions", "--mute-audio",
             "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise ProtocolError("chromium did not start")
            time.sleep(0.05)
        port, path = open(port_file).read().split("\n")[:2]
        self.session = Session(f"ws://127.0.0.1:{port}{path}")

    def new_page(self, url, width, height, scale, mobile, before_load=None, start=True):
        return Page(self, url, width, height, scale, mobile, before_load, start)

    def close(self):
        try:
            self.session.call("Browser.close", timeout=5)
        except (ProtocolError, OSError):
            pass
        self.session.close()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """One tab in a browser context of its own."""

    def __init__(self, browser, url, width, height, scale, mobile, before_load=None, start=True):
        self.browser = browser
        self.session = browser.session
        self.url = url
        self.context = self.session.call("Target.createBrowserContext")["browserContextId"]
        target = self.session.call("Target.createTarget", {"url": "about:blank", "browserContextId": self.context})
        self.target = target["targetId"]
        self.id = self.session.call("Target.attachToTarget", {"targetId": self.target, "flatten": True})["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.resize(width, height, scale, mobile)
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        if before_load:
            self.call("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})
        if start:
            self.load()
        else:
            self.call("Page.navigate", {"url": self.url})

    def call(self, method, params=None, timeout=60):
        return self.session.call(method, params, session=self.id, timeout=timeout)

    def resize(self, width, height, scale, mobile):
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile,
                   "screenOrientation": {"type": "portraitPrimary" if height >= width else "landscapePrimary",
                                         "angle": 0 if height >= width else 90}})

    def evaluate(self, expression, timeout=60):
        answer = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True},
                           timeout=timeout)
        if "exceptionDetails" in answer:
            raise ProtocolError("page script failed: " + json.dumps(answer["exceptionDetails"])[:400])
        return answer["result"].get("value")

    def load(self, reload=False):
        started = time.monotonic()
        if reload:
            self.evaluate("window.trivoraBeforeReload = true")
            self.call("Page.reload", {"ignoreCache": False})
        else:
            self.call("Page.navigate", {"url": self.url})
        # The new document's game, not the old one still answering.
        self.wait_for("!window.trivoraBeforeReload && typeof Module !== 'undefined' && !!Module._trivora_frame_count"
                      " && Module._trivora_frame_count() > 2", 60, "the game did not start")
        return time.monotonic() - started

    def wait_for(self, expression, seconds, why):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                if self.evaluate(expression):
                    return
            except ProtocolError:
                pass  # the page is between documents
            time.sleep(0.05)
        raise ProtocolError(why + "; the page said:\n" + "\n".join(self.console()[-25:]))

    def console(self):
        """What the page printed and threw, oldest first."""
        lines = []
        for event in self.session.events:
            if event.get("sessionId") != self.id:
                continue
            params = event.get("params", {})
            if event["method"] == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(arg.get("value", arg.get("description", ""))) for arg in params.get("args", [])))
            elif event["method"] == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                lines.append("exception: " + str(details.get("exception", {}).get("description", details.get("text"))))
        return lines

    # What the game says.
    def frame_count(self):
        return self.evaluate("Module._trivora_frame_count()")

    def current_window(self):
        return self.evaluate("Module.ccall('trivora_current_window', 'string', [], [])")

    def camera(self):
        """The main camera's world x, y and orthographic size."""
        return [float(v) for v in self.evaluate("Module.ccall('trivora_camera', 'string', [], [])").split()]

    def log_contains(self, text):
        return self.evaluate(f"trivoraLog.some(function (line) {{ return line.indexOf({json.dumps(text)}) >= 0; }})")

    def data_file(self, name):
        """A file of the data folder as the game left it, or None."""
        return self.evaluate(
            f"(function () {{ try {{ return FS.readFile('/data/' + {json.dumps(name)}, {{encoding: 'utf8'}}); }}"
            f" catch (e) {{ return null; }} }})()")

    def to_css(self, x, y):
        """Engine pixels (drawable, origin bottom-left) to the page's CSS pixels."""
        return self.evaluate(
            f"(function () {{ var c = Module.canvas; return [{x} * c.clientWidth / c.width,"
            f" (c.height - {y}) * c.clientHeight / c.height]; }})()")

    def on_screen(self, at):
        width, height = self.evaluate("[Module.canvas.clientWidth, Module.canvas.clientHeight]")
        return 0 <= at[0] < width and 0 <= at[1] < height

    def locate(self, name):
        answer = self.evaluate(f"Module.ccall('trivora_locate', 'string', ['string'], [{json.dumps(name)}])")
        if answer.startswith("!"):
            raise ProtocolError(answer[1:])
        x, y = (float(v) for v in answer.split())
        return self.to_css(x, y)

    # Real touches on the canvas.
    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}
                                                 for i, (x, y) in enumerate(points)]})

    def wait_frames(self, count, timeout=30):
        target = self.frame_count() + count
        deadline = time.monotonic() + timeout
        while self.frame_count() < target:
            if time.monotonic() > deadline:
                raise ProtocolError(f"{count} frames did not run within {timeout} s")
            time.sleep(0.005)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        try:
            self.session.call("Target.closeTarget", {"targetId": self.target})
            self.session.call("Target.disposeBrowserContext", {"browserContextId": self.context})
        except ProtocolError:
            pass


def fetch_size(url):
    with urllib.request.urlopen(urllib.request.Request(url, headers={"Accept-Encoding": "gzip"})) as answer:
        return len(answer.read())
