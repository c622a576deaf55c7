#!/usr/bin/env python3
"""Whole-process figures of start and exit, and start-up as the question bank grows.

    bench/startup.py [--build build] [--runs 21] [--results bench/results]

Writes what it prints to RESULTS/startup-process.txt, and the point query's
growth (engine_bench, the query beside the plain scan over every collider,
at 1, 2, 5 and 10 times today's map) to RESULTS/startup-point-query.txt.
Prints one line per figure: the median wall time of repeated runs (and the
median CPU time the process used), so that a loaded machine shows in the gap
between the two. Figures:
  - `trivora --help` and `trivora --lint-content`, with the shared libraries
    each program loads;
  - a headless start of one frame (the game program behind trivora);
  - the desktop exit: from the log line written when the frames end to the
    end of the process, on SDL's offscreen video, with the audio SDL picks by
    itself and, beside it, with ALSA named (how every desktop run ended
    before: ALSA's device-watching thread waited for at exit);
  - a headless start with a downloaded question bank of 1, 2, 5 and 10 times
    the packaged one (both languages), wall time and peak memory.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run_once(cmd, env=None):
    """Wall ms, CPU ms, peak RSS (KB), exit status and stderr of one run."""
    start = time.perf_counter()
    with tempfile.TemporaryFile() as err:
        proc = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=err)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
        proc.returncode = os.waitstatus_to_exitcode(status)
        err.seek(0)
        text = err.read().decode(errors="replace")
    return wall * 1000, (usage.ru_utime + usage.ru_stime) * 1000, usage.ru_maxrss, proc.returncode, text


def median_run(cmd, runs, env=None, expect=0):
    walls, cpus = [], []
    for _ in range(runs):
        wall, cpu, _, status, err = run_once(cmd, env)
        if status != expect:
            sys.exit(f"{' '.join(cmd)} ended with {status}:\n{err[-2000:]}")
        walls.append(wall)
        cpus.append(cpu)
    return statistics.median(walls), statistics.median(cpus)


def shared_libraries(program):
    out = subprocess.run(["ldd", program], stdout=subprocess.PIPE, text=True).stdout
    return sum(1 for line in out.splitlines() if "=>" in line or line.strip().startswith("/"))


def exit_time(program, data_dir, env):
    """Milliseconds from the "ran N frames" log line to the end of the process."""
    cmd = [program, "--frames", "30", "--data-dir", data_dir]
    proc = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    marked = None
    for line in iter(proc.stderr.readline, b""):
        if b"trivora: ran " in line:
            marked = time.perf_counter()
    proc.wait()
    ended = time.perf_counter()
    if proc.returncode != 0 or marked is None:
        sys.exit(f"the desktop run ended with {proc.returncode} (marked: {marked is not None})")
    return (ended - marked) * 1000


def grown_bank(resource_file, times):
    with open(resource_file, encoding="utf-8") as f:
        bank = json.load(f)
    grown = []
    for copy in range(times):
        for entry in bank:
            entry = json.loads(json.dumps(entry))
            entry["mId"] = entry["mId"] + copy * 100000
            grown.append(entry)
    return grown


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--results", default=os.path.join(ROOT, "bench", "results"))
    args = parser.parse_args()
    os.makedirs(args.results, exist_ok=True)
    report = open(os.path.join(args.results, "startup-process.txt"), "w", encoding="utf-8")

    def say(line):
        print(line, flush=True)
        report.write(line + "\n")

    trivora = os.path.join(args.build, "trivora")
    game = os.path.join(args.build, "trivora-game")
    load = os.getloadavg()
    say(f"machine: {os.cpu_count()} cores, load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}; "
          f"medians of {args.runs} runs (wall, and CPU in brackets)")

    say(f"shared libraries: trivora {shared_libraries(trivora)}, trivora-game {shared_libraries(game)}")
    for mode in ("--help", "--lint-content"):
        wall, cpu = median_run([trivora, mode], args.runs)
        say(f"trivora {mode}: {wall:.1f} ms ({cpu:.1f} ms CPU); target <= 10 ms")

    work = tempfile.mkdtemp(prefix="trivora-startup-")
    try:
        env = dict(os.environ)
        env.pop("SDL_AUDIODRIVER", None)
        env["SDL_VIDEODRIVER"] = "offscreen"
        headless = os.path.join(work, "headless")
        os.makedirs(headless)
        wall, cpu = median_run([trivora, "--headless", "--frames", "1", "--data-dir", headless], args.runs, env)
        say(f"headless start, one frame: {wall:.1f} ms ({cpu:.1f} ms CPU)")

        desktop = os.path.join(work, "desktop")
        os.makedirs(desktop)
        runs = max(5, args.runs // 2)
        for label, audio in (("audio chosen by SDL", None), ("ALSA named (as before)", "alsa")):
            run_env = dict(env)
            if audio:
                run_env["SDL_AUDIODRIVER"] = audio
            exits = [exit_time(trivora, desktop, run_env) for _ in range(runs)]
            say(f"desktop exit, {label}: {statistics.median(exits):.1f} ms median of {runs}, "
                  f"slowest {max(exits):.1f} ms; target <= 20 ms")

        for times in (1, 2, 5, 10):
            folder = os.path.join(work, f"bank{times}")
            os.makedirs(folder)
            for name in ("quizData", "quizData_Hindi"):
                with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
                    json.dump(grown_bank(os.path.join(ROOT, "assets", "Resources", name + ".json"), times), f,
                          ensure_ascii=False)
            walls, rss = [], []
            for _ in range(max(5, args.runs // 3)):
                wall, _, peak, status, out = run_once(
                    [game, "--headless", "--frames", "1", "--data-dir", folder], env)
                if status != 0 or "form downloaded file" not in out:
                    sys.exit(f"the bank of {times}x was not loaded:\n{out[-2000:]}")
                walls.append(wall)
                rss.append(peak)
            questions = int(re.search(r"downloaded file with:(\d+)", out).group(1))
            say(f"bank {times}x ({questions} questions): start {statistics.median(walls):.1f} ms, "
                  f"peak memory {max(rss) / 1024:.0f} MB")
    finally:
        shutil.rmtree(work, ignore_errors=True)
        report.close()

    with open(os.path.join(args.results, "startup-point-query.txt"), "w", encoding="utf-8") as out:
        subprocess.run([os.path.join(args.build, "engine_bench"), "--benchmark_filter=PointQuery",
                        "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"],
                       stdout=out, stderr=subprocess.STDOUT, check=True)
    print(f"point query: {os.path.join(args.results, 'startup-point-query.txt')}")


if __name__ == "__main__":
    main()
