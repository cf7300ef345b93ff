#!/usr/bin/env python3
"""The game window on a machine without a GPU: exec to the first frame shown, and memory
on the home screen.

Starts an X server of its own (Xvfb, which offers no direct rendering, as a machine without
a GPU), chooses English once through the driver so the game opens on the home screen, then
runs the game RUNS times: the time from exec to the debug log's "First frame shown", the
renderer the game chose, and the resident memory (VmRSS) after SETTLE seconds on the home
screen. Prints the median of each.

    bench/window_home.py BUILD_DIR [--runs N] [--x-cpus CPUS]

With --x-cpus the X server runs on those CPUs (taskset's list) and the game on the others this
script was given, as on a desktop, where the display server does not take the game's cores.
"""
import argparse
import json
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

DISPLAY = ":77"
SETTLE = 1.5
FIRST_FRAME = "First frame shown"


def choose_english(build, data):
    driver = subprocess.Popen([os.path.join(build, "app", "zentrove-driver"), "--assets",
                               os.path.join(build, "assets"), "--data", data],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    commands = [{"cmd": "start"}, {"cmd": "click", "path": "PreLoad/Canvas/EN"}, {"cmd": "frames", "n": 2},
                {"cmd": "quit"}]
    driver.communicate("".join(json.dumps(c) + "\n" for c in commands))


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def one_run(build, data):
    environment = dict(os.environ, DISPLAY=DISPLAY)
    started = time.perf_counter()
    game = subprocess.Popen([os.path.join(build, "app", "zentrove"), "--assets", os.path.join(build, "assets"),
                             "--data", data], env=environment, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    renderer, first = "", None
    for line in game.stdout:
        if line.startswith("Renderer: "):
            renderer = line.strip()
        if line.startswith(FIRST_FRAME):
            first = (time.perf_counter() - started) * 1000
            break
    time.sleep(SETTLE)
    rss = resident_kb(game.pid)
    game.send_signal(signal.SIGTERM)
    try:
        game.wait(timeout=5)
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()
    return first, rss, renderer


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--x-cpus", help="the CPUs the X server runs on (default: the script's own)")
    args = parser.parse_args(argv)
    pinned = ["taskset", "-c", args.x_cpus] if args.x_cpus else []
    server = subprocess.Popen(pinned + ["Xvfb", DISPLAY, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.0)
        with tempfile.TemporaryDirectory() as data:
            choose_english(args.build, data)
            results = [one_run(args.build, data) for _ in range(args.runs)]
    finally:
        server.terminate()
        server.wait()
    shown = [r[0] for r in results if r[0] is not None]
    if not shown:
        print("the game never showed a frame", file=sys.stderr)
        return 1
    print(results[0][2] or "Renderer: (not logged)")
    print(f"exec to first frame shown: {statistics.median(shown):.0f} ms (median of {len(shown)})")
    print(f"resident on the home screen: {statistics.median(r[1] for r in results) / 1024:.1f} MiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
