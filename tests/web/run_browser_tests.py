#!/usr/bin/env python3
"""The browser tests: Debian's Chromium, headless, plays the served web page
with real touch events, in scripts of the same language as `--script`
(tests/web/scripts), checks their expectations and what the page kept in
its storage, and saves screenshots.

    run_browser_tests.py --site build/web/site --out build/web/test-output [--only NAME]

Each run starts with an empty browser storage, so a fresh data folder. Ends
with "N passed, N failed" and exits 1 when any failed."""

import argparse
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from browser import Browser  # noqa: E402
from cdp import ProtocolError  # noqa: E402
from fake_database import FakeDatabase  # noqa: E402
from script_player import ScriptFailure, ScriptPlayer  # noqa: E402

PHONE = dict(width=390, height=844, scale=3, mobile=True)
# 1080x1920 device pixels: the screen the headless scripts are written for.
PORTRAIT = dict(width=360, height=640, scale=3, mobile=True)
LANDSCAPE = dict(width=1280, height=720, scale=1, mobile=False)
PHONE_LANDSCAPE = dict(width=844, height=390, scale=3, mobile=True)


class CheckFailure(Exception):
    pass


def script(name):
    with open(os.path.join(HERE, "scripts", name), encoding="utf-8") as source:
        return source.read()


def coins_of(players_json):
    """Every player's coins in players.json, by name."""
    players = json.loads(players_json)["mAllPlayersList"] if players_json else []
    return {player["mName"]: player["mGoldCoins"] for player in players}


def check_sharp(page, viewport):
    """The canvas has one pixel per device pixel: text and lines are sharp."""
    width, height, css_width, css_height = page.evaluate(
        "[Module.canvas.width, Module.canvas.height, Module.canvas.clientWidth, Module.canvas.clientHeight]")
    expected = (round(viewport["width"] * viewport["scale"]), round(viewport["height"] * viewport["scale"]))
    if (css_width, css_height) != (viewport["width"], viewport["height"]) or (width, height) != expected:
        raise CheckFailure(f"canvas {width}x{height} pixels over {css_width}x{css_height} CSS pixels; "
                           f"expected {expected[0]}x{expected[1]} over {viewport['width']}x{viewport['height']}")


def wait_for_storage(page):
    """Until the page's copy of the data folder into IndexedDB has finished."""
    page.wait_for("!Module.trivoraPage.syncing", 10, "the data folder was never stored")


def audio_state(page):
    return page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")


def board_record(uid, name, score):
    return {"user_id": uid, "username": name, "score": score, "gem1": 0, "gem2": 0, "gem3": 0,
            "timestamp": 100, "user_photo_url": ""}


def quiz_round_leaderboard_and_reload(page, player, database):
    """The round played against the cloud leaderboard and accounts (the
    loopback fake, configured by the served trivora.json): the skipped
    sign-in signs up an anonymous cloud account, the round's record is posted
    over the page's Fetch under that account with its ID token, the board
    read back, and a record another player posts meanwhile arrives live."""
    check_sharp(page, PHONE)
    # Browsers refuse sound before a gesture: it waits for the first touch.
    if audio_state(page) != "suspended":
        raise CheckFailure(f"the sound was {audio_state(page)} before any touch")
    player.play(script("quiz_round.txt"))
    if audio_state(page) != "running":
        raise CheckFailure(f"the sound was still {audio_state(page)} after the player's touches")
    player.play(script("leaderboard.txt"))
    posted = [r for r in (database.node("all_scores") or {}).values() if r.get("username") == "Anonymous"]
    if len(posted) != 1 or posted[0].get("score", 0) <= 0:
        raise CheckFailure(f"the round's record on the cloud board: {posted}; asked: {database.requests[-8:]}")
    if len(database.accounts) != 1:
        raise CheckFailure(f"cloud accounts signed up: {database.accounts}; asked: {database.requests[:8]}")
    account = database.accounts[0]
    if posted[0].get("user_id") != account:
        raise CheckFailure(f"the record was posted for {posted[0].get('user_id')}, the account is {account}")
    writes = [(write, whose) for write, whose in database.writers if write.startswith("PUT /all_scores/")]
    if not writes or any(whose != account for _, whose in writes):
        raise CheckFailure(f"the board's writes and whose token they carried: {writes}; the account is {account}")
    database.set(["all_scores", "zed"], board_record("zed", "Zed", 90))
    page.wait_for(f"trivoraLog.some(function (l) {{ return l.indexOf('live child added all_scores/zed') >= 0; }})",
                  20, "another player's new record did not arrive live")
    wait_for_storage(page)
    before = coins_of(page.data_file("players.json"))
    if not before or max(before.values()) <= 0:
        raise CheckFailure(f"no coins were earned in the round: {before}")
    player.play(script("reload.txt"))
    after = coins_of(page.data_file("players.json"))
    if after != before:
        raise CheckFailure(f"the coins were {before} before the reload and {after} after it")


def puzzle_piece(page, player):
    check_sharp(page, LANDSCAPE)
    player.play(script("puzzle_piece.txt"))


def hindi(page, player):
    player.play(script("hindi.txt"))


def phone_turned_sideways(page, player):
    check_sharp(page, PHONE)
    player.play(script("layout.txt"))
    # The phone turned on its side: the screens are laid out again for the new shape.
    page.resize(**PHONE_LANDSCAPE)
    page.wait_frames(10)
    check_sharp(page, PHONE_LANDSCAPE)
    player.play("wait 1\nexpect-window MAIN_MENU\nscreenshot main_menu_sideways.png\n")


def without_webassembly(browser, url, out):
    """A browser without WebAssembly gets the page's plain message, not a
    loading bar that never ends."""
    page = browser.new_page(url, **PHONE, before_load="delete window.WebAssembly;", start=False)
    try:
        page.wait_for("document.readyState === 'complete'", 20, "the page did not load")
        shown = page.evaluate("[getComputedStyle(document.getElementById('unsupported')).display,"
                              " getComputedStyle(document.getElementById('loading')).display,"
                              " document.getElementById('unsupported').textContent]")
        if shown[0] == "none" or shown[1] != "none" or "WebAssembly" not in shown[2]:
            raise CheckFailure(f"message shown: {shown[0]}, loading bar: {shown[1]}")
        path = os.path.join(out, "without_webassembly", "message.png")
        page.screenshot(path)
        return [path]
    finally:
        page.close()


def finger_gestures(page, player, steps=10):
    """Two fingers spread apart zoom the quiz map in, and one finger then
    drags it, as on a phone."""
    player.play(script("to_quiz_map.txt"))
    _, _, size_before = page.camera()
    left, right = (170.0, 400.0), (190.0, 400.0)
    page.touch("touchStart", [left, right])
    page.wait_frames(1)
    for step in range(1, steps + 1):
        page.touch("touchMove", [(left[0] - 15 * step, 400.0), (right[0] + 15 * step, 400.0)])
        time.sleep(0.02)
    page.touch("touchEnd", [])
    page.wait_frames(2)
    x_pinched, y_pinched, size_pinched = page.camera()
    if not size_pinched < size_before * 0.8:
        raise CheckFailure(f"spreading two fingers left the map's size at {size_pinched} (was {size_before})")
    player.play("screenshot map_zoomed.png\n")

    # One finger to the right and down the page: the map follows it, so the
    # camera goes left and up by as much of the world as the finger crossed.
    start, moved = (150.0, 350.0), (90.0, 45.0)
    page.touch("touchStart", [start])
    page.wait_frames(1)
    for step in range(1, steps + 1):
        page.touch("touchMove", [(start[0] + moved[0] * step / steps, start[1] + moved[1] * step / steps)])
        page.wait_frames(1)
    page.touch("touchEnd", [])
    page.wait_frames(2)
    x_panned, y_panned, size_panned = page.camera()
    css_height = page.evaluate("Module.canvas.clientHeight")
    world_per_css_pixel = 2 * size_pinched / css_height
    expected = (-moved[0] * world_per_css_pixel, moved[1] * world_per_css_pixel)
    travelled = (x_panned - x_pinched, y_panned - y_pinched)
    if (size_panned != size_pinched or abs(travelled[0] - expected[0]) > 0.2 * abs(expected[0])
            or abs(travelled[1] - expected[1]) > 0.2 * abs(expected[1])):
        raise CheckFailure(f"one finger moved the camera by {travelled} at size {size_panned}; "
                           f"expected about {expected} at size {size_pinched}")
    player.play("screenshot map_panned.png\n")


class ServedCopy:
    """The site copied with a trivora.json beside the page, served on a loopback port of its own."""

    def __init__(self, site, config):
        self.folder = tempfile.mkdtemp(prefix="trivora-site-")
        shutil.copytree(site, self.folder, dirs_exist_ok=True)
        with open(os.path.join(self.folder, "trivora.json"), "w", encoding="utf-8") as out:
            json.dump(config, out)
        self.server, self.url = serve(self.folder)

    def close(self):
        self.server.terminate()
        self.server.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def served_configuration(browser, site, out):
    """A trivora.json served beside the page configures the game as the
    desktop's does: here it starts in Hindi."""
    served = ServedCopy(site, {"language": "Hindi"})
    page = None
    try:
        page = browser.new_page(served.url, **PHONE)
        player = ScriptPlayer(page, os.path.join(out, "served_configuration"))
        # The question bank of the stored language is the Hindi one.
        player.play("frames 10\nexpect-log quizData_Hindi.json\nexpect-window SIGNIN_SCREEN\n"
                    "wait 1\nscreenshot signin_hindi.png\n")
        if page.log_contains("not found; using the defaults"):
            raise CheckFailure("the game did not find the served trivora.json")
        return player.screenshots
    finally:
        if page:
            page.close()
        served.close()


# Each test: (name, viewport, body, cloud). A cloud test plays against the
# cloud leaderboard's and accounts' fake (configured by a served trivora.json) and its
# body gets the fake too; the others play on the embedded services.
TESTS = [
    ("quiz_round_leaderboard_and_reload", PHONE, quiz_round_leaderboard_and_reload, True),
    ("puzzle_piece", LANDSCAPE, puzzle_piece, False),
    ("hindi", PHONE, hindi, False),
    ("finger_gestures", PORTRAIT, finger_gestures, False),
    ("phone_turned_sideways", PHONE, phone_turned_sideways, False),
]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def serve(site):
    """The page served on a free loopback port, as tools/web/serve.py serves it."""
    port = free_port()
    server = subprocess.Popen(
        [sys.executable, os.path.join(HERE, "..", "..", "tools", "web", "serve.py"), "--host", "127.0.0.1",
         "--port", str(port), "--root", site],
        stdout=subprocess.DEVNULL, env={**os.environ, "TRIVORA_SERVE_QUIET": "1"})
    deadline = time.monotonic() + 10
    while True:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return server, f"http://127.0.0.1:{port}/"
        except OSError:
            if time.monotonic() > deadline or server.poll() is not None:
                server.terminate()
                raise CheckFailure("the page could not be served")
            time.sleep(0.05)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--only", action="append")
    options = parser.parse_args()
    passed = failed = 0
    browser = None
    server, url = serve(options.site)
    database = FakeDatabase().__enter__()
    database.set(["all_scores", "asha"], board_record("asha", "Asha", 50))
    cloud = ServedCopy(options.site, {"firebase_database_url": database.url, **database.auth_config()})
    try:
        browser = Browser()
        whole_page_tests = [("without_webassembly", lambda: without_webassembly(browser, url, options.out)),
                            ("served_configuration", lambda: served_configuration(browser, options.site, options.out))]
        for name, run in whole_page_tests:
            if options.only and name not in options.only:
                continue
            try:
                shots = run()
                passed += 1
                print(f"[ OK ] {name}; screenshots: {', '.join(os.path.relpath(p, options.out) for p in shots)}")
            except (CheckFailure, ScriptFailure, ProtocolError) as failure:
                failed += 1
                print(f"[FAIL] {name}: {failure}", flush=True)
        for name, viewport, body, uses_cloud in TESTS:
            if options.only and name not in options.only:
                continue
            started = time.monotonic()
            page = None
            try:
                page = browser.new_page(cloud.url if uses_cloud else url, **viewport)
                player = ScriptPlayer(page, os.path.join(options.out, name))
                if uses_cloud:
                    body(page, player, database)
                else:
                    body(page, player)
                passed += 1
                print(f"[ OK ] {name} ({time.monotonic() - started:.1f} s); screenshots: "
                      f"{', '.join(os.path.relpath(p, options.out) for p in player.screenshots)}", flush=True)
            except (CheckFailure, ScriptFailure, ProtocolError) as failure:
                failed += 1
                print(f"[FAIL] {name}: {failure}", flush=True)
                if page:
                    try:
                        page.screenshot(os.path.join(options.out, name, "at_failure.png"))
                        print("       the page said, last:\n         " + "\n         ".join(page.console()[-15:]))
                    except (ProtocolError, OSError):
                        pass
            except Exception:  # a fault of the driver itself: reported, the others still run
                failed += 1
                print(f"[FAIL] {name}: the driver broke:\n{traceback.format_exc()}", flush=True)
            finally:
                if page:
                    page.close()
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait()
        cloud.close()
        database.__exit__(None, None, None)
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 and passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
