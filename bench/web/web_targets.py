#!/usr/bin/env python3
"""The web version's three figures, measured in headless Chromium on the
built page (tools/web/build.sh) served on 127.0.0.1:

  1. transfer size, compressed (gzip), of everything the first frame needs:
     the page, the script, the wasm and the data;
  2. time from navigation to the first frame the game drew (it takes touches
     from then on), on a fresh browser profile;
  3. frame time while a finger pans the quiz map, at 1080x1920 device pixels
     (360x640 CSS pixels at devicePixelRatio 3): the game's own work per
     frame (Module.preMainLoop to postMainLoop) and the interval between the
     browser's frames.

    web_targets.py [--site build/web/site] [--runs 3]
Prints one line per figure against its target."""

import argparse
import os
import socket
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

from browser import Browser, fetch_size  # noqa: E402
from script_player import ScriptPlayer  # noqa: E402

MB = 1024 * 1024


def serve(site):
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "web", "serve.py"), "--port", str(port),
                               "--root", site], stdout=subprocess.DEVNULL, env={**os.environ, "TRIVORA_SERVE_QUIET": "1"})
    deadline = time.monotonic() + 10
    while True:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return server, f"http://127.0.0.1:{port}/"
        except OSError:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.05)


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web", "site"))
    parser.add_argument("--runs", type=int, default=3)
    options = parser.parse_args()
    server, url = serve(options.site)
    browser = Browser()
    try:
        files = ["index.html"] + sorted(f for f in os.listdir(options.site) if f.startswith("trivora."))
        compressed = sum(fetch_size(url + name) for name in files)
        raw = sum(os.path.getsize(os.path.join(options.site, name)) for name in files)
        print(f"transfer: {compressed / MB:.2f} MB gzip ({raw / MB:.2f} MB raw) for {', '.join(files)}; target <= 12 MB")

        firsts = []
        for _ in range(options.runs):
            page = browser.new_page(url, width=360, height=640, scale=3, mobile=True)
            page.wait_for("window.trivoraFirstFrameMs > 0", 30, "no first frame")
            firsts.append(page.evaluate("window.trivoraFirstFrameMs") / 1000)
            page.close()
        print(f"first frame: {min(firsts):.2f} s best, {max(firsts):.2f} s worst of {len(firsts)} fresh loads; target <= 3 s")

        page = browser.new_page(url, width=360, height=640, scale=3, mobile=True)
        player = ScriptPlayer(page, os.path.join(ROOT, "build", "web", "bench-output"))
        player.play("frames 10\nclick SkipButton\nexpect-window MODE_SELECTION_SCREEN\nclick PlayQuizButton\n"
                    "expect-window MAIN_MENU\nclick PlayButton\nexpect-window GAME_SCREEN\nwait 1\n"
                    "click DialogOkButton\nwait 1\n")
        # Zoomed in first, so that the pan really carries the map (at the
        # widest zoom the whole map is in view and a pan has nowhere to go).
        left, right = (170.0, 400.0), (190.0, 400.0)
        page.touch("touchStart", [left, right])
        page.wait_frames(1)
        for step in range(1, 11):
            page.touch("touchMove", [(left[0] - 6 * step, 400.0), (right[0] + 6 * step, 400.0)])
            page.wait_frames(1)
        page.touch("touchEnd", [])
        page.wait_frames(2)
        page.evaluate("""(function () {
            var t = window.trivoraTiming = {work: [], gaps: [], start: 0, last: 0};
            Module.preMainLoop = function () { t.start = performance.now(); if (t.last) t.gaps.push(t.start - t.last); t.last = t.start; };
            Module.postMainLoop = function () { t.work.push(performance.now() - t.start); };
        })()""")
        # The same map standing still for two seconds: the browser's own pace
        # on this machine, to read the pan's figure against.
        page.evaluate("new Promise(function (done) { trivoraTiming.gaps = []; trivoraTiming.work = [];"
                      " trivoraTiming.last = 0; setTimeout(done, 2000); })")
        still_gaps = page.evaluate("trivoraTiming.gaps.slice(10)")
        still_work = page.evaluate("trivoraTiming.work.slice(10)")
        print(f"standing still: game work per frame {sum(still_work) / len(still_work):.1f} ms mean; frame interval "
              f"{sum(still_gaps) / len(still_gaps):.1f} ms mean, {percentile(still_gaps, 0.95):.1f} ms p95 "
              f"over {len(still_gaps)} frames")
        # A finger pans the map back and forth for four seconds, a move every
        # frame, sent from the page itself so that nothing waits on the driver.
        page.touch("touchStart", [(180, 420)])
        page.evaluate("""new Promise(function (done) {
            var canvas = Module.canvas, step = 0, x = 180;
            var move = function () {
                x += 1.5 * ((Math.floor(step / 60) % 2) ? -1 : 1);
                trivoraTiming.cameraX.push(parseFloat(Module.ccall('trivora_camera', 'string', [], []).split(' ')[0]));
                var touch = new Touch({identifier: 0, target: canvas, clientX: x, clientY: 420 + (step % 7)});
                canvas.dispatchEvent(new TouchEvent('touchmove', {touches: [touch], targetTouches: [touch],
                    changedTouches: [touch], bubbles: true, cancelable: true}));
                if (++step < 240) requestAnimationFrame(move); else done();
            };
            trivoraTiming.work = []; trivoraTiming.gaps = []; trivoraTiming.last = 0; trivoraTiming.cameraX = [];
            requestAnimationFrame(move);
        })""", timeout=120)
        page.touch("touchEnd", [])
        camera_x = page.evaluate("trivoraTiming.cameraX")
        size = page.camera()[2]
        travelled = max(camera_x) - min(camera_x)
        work = page.evaluate("trivoraTiming.work.slice(10)")
        gaps = page.evaluate("trivoraTiming.gaps.slice(10)")
        print(f"pan at 1080x1920: game work per frame {sum(work) / len(work):.1f} ms mean, "
              f"{percentile(work, 0.95):.1f} ms p95; frame interval {sum(gaps) / len(gaps):.1f} ms mean, "
              f"{percentile(gaps, 0.95):.1f} ms p95 over {len(gaps)} frames; the map went {travelled:.2f} world units "
              f"to and fro at orthographic size {size:.1f}; "
              f"target <= 16 ms")
        if travelled == 0:
            print("pan: the camera did not move; the figure above is not of a pan")
        page.screenshot(os.path.join(ROOT, "build", "web", "bench-output", "pan.png"))
        page.close()
    finally:
        browser.close()
        server.terminate()


if __name__ == "__main__":
    main()
