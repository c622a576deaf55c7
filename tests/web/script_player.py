"""Plays a script in the language of `trivora --script` (see the README) on
the page in the browser, with real touch events. The screen is the page's
canvas: points and names are found where the game draws them. Frames and
waits take real time here, so `wait` sleeps and expectations keep looking
for a while (PATIENCE) before they fail.

One command more than a headless run: `reload` reloads the page (the game
starts again from the browser's stored data folder)."""

import os
import shlex
import time

from cdp import ProtocolError

PATIENCE = 20.0    # seconds an expectation keeps looking
DRAG_STEPS = 12    # moves a scripted drag takes, one frame each


class ScriptFailure(Exception):
    pass


def parse(text):
    commands = []
    for number, line in enumerate(text.splitlines(), start=1):
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        words = shlex.split(stripped)
        commands.append((number, stripped, words[0], words[1:]))
    return commands


class ScriptPlayer:
    def __init__(self, page, screenshot_dir):
        self.page = page
        self.screenshot_dir = screenshot_dir
        self.finger = (0.0, 0.0)
        self.screenshots = []

    def play(self, text):
        for number, line, verb, args in parse(text):
            try:
                self.execute(verb, args)
            except (ProtocolError, ScriptFailure, ValueError, IndexError) as error:
                raise ScriptFailure(f"line {number}: {line}: {error}") from None

    def eventually(self, holds, describe):
        deadline = time.monotonic() + PATIENCE
        while not holds():
            if time.monotonic() > deadline:
                raise ScriptFailure(describe())
            time.sleep(0.05)

    def settled_point(self, name):
        """Where `name` is once it stands still: screens slide in, and a
        finger aims at what it sees, not at where a button is passing."""
        deadline = time.monotonic() + PATIENCE
        last = self.page.locate(name)
        still = 0
        while still < 3:
            if time.monotonic() > deadline:
                raise ScriptFailure(f"'{name}' never stood still")
            self.page.wait_frames(1)
            now = self.page.locate(name)
            still = still + 1 if abs(now[0] - last[0]) < 0.5 and abs(now[1] - last[1]) < 0.5 else 0
            last = now
        return last

    def press(self, at):
        self.page.touch("touchStart", [at])
        self.finger = at

    def move(self, at):
        self.page.touch("touchMove", [at])
        self.finger = at

    def release(self):
        self.page.touch("touchEnd", [])

    def execute(self, verb, a):
        page = self.page
        if verb == "frames":
            page.wait_frames(int(float(a[0])))
        elif verb == "wait":
            time.sleep(float(a[0]))
        elif verb in ("click", "tap", "hold"):
            at = self.settled_point(a[0])
            if not page.on_screen(at):
                raise ScriptFailure(f"'{a[0]}' is off the screen; a finger cannot press it")
            self.press(at)
            page.wait_frames(1)
            if verb == "hold":
                time.sleep(float(a[1]))
            self.release()
            page.wait_frames(1)
        elif verb == "touch-down":
            self.press(page.to_css(float(a[0]), float(a[1])))
        elif verb == "touch-move":
            self.move(page.to_css(float(a[0]), float(a[1])))
        elif verb == "touch-up":
            self.release()
        elif verb == "drag":
            start = self.settled_point(a[0])
            if not page.on_screen(start):
                return  # a finger cannot pick up what waits off the screen: the drag touches nothing
            end = self.settled_point(a[1])
            if not page.on_screen(end):
                raise ScriptFailure(f"'{a[1]}' is off the screen; a finger cannot drop anything there")
            self.press(start)
            page.wait_frames(1)
            for step in range(1, DRAG_STEPS + 1):
                t = step / DRAG_STEPS
                self.move((start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t))
                page.wait_frames(1)
            self.release()
            page.wait_frames(1)
        elif verb == "expect-window":
            self.eventually(lambda: page.current_window() == a[0],
                            lambda: f"the current screen is {page.current_window()}")
        elif verb == "expect-log":
            self.eventually(lambda: page.log_contains(a[0]), lambda: "no log line contains it")
        elif verb == "screenshot":
            path = os.path.join(self.screenshot_dir, a[0])
            page.screenshot(path)
            self.screenshots.append(path)
        elif verb == "reload":
            page.load(reload=True)
        else:
            raise ScriptFailure(f"'{verb}' cannot be played in the browser")
