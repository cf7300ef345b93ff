#!/usr/bin/env python3
"""Peak memory of a whole match through the driver.

Plays the journey a new player takes: the language, one topic, easy, twenty right answers,
the result panel, then the rankings and review screens, all through zentrove-driver, and
reads the driver's peak resident memory (VmHWM) and what its mappings hold at the end
(shared libraries, heap and other anonymous memory) from /proc.

    bench/match_memory.py BUILD_DIR [--seed N]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

RIGHT_ANSWERS = 20
ATTEMPTS = 40
PAUSE_AFTER_ANSWER = 1.2
LATER_SCREENS = ["Ranking", "Galeria", "Start"]


class Driver:
    def __init__(self, build, data, seed):
        self.process = subprocess.Popen(
            [os.path.join(build, "app", "zentrove-driver"), "--assets", os.path.join(build, "assets"),
             "--data", data, "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def send(self, **command):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        reply = json.loads(self.process.stdout.readline())
        if not reply.get("ok"):
            raise RuntimeError(f"{command}: {reply.get('error')}")
        return reply

    def component(self, kind):
        for c in self.send(cmd="components")["components"]:
            if c["type"] == kind:
                return c
        return None

    def click(self, path):
        self.send(cmd="click", path=path)
        self.send(cmd="frames", n=1)

    def visible(self, path):
        return self.send(cmd="get", path=path)["object"].get("visible", False)

    def status(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            return {line.split(":")[0]: line.split(":")[1].strip() for line in status}

    def mappings(self):
        """Resident kB by kind: shared libraries, heap and anonymous memory, the rest."""
        kinds = {"libraries": 0, "heap and anonymous": 0, "other": 0}
        libraries = set()
        kind = "other"
        with open(f"/proc/{self.process.pid}/smaps") as smaps:
            for line in smaps:
                fields = line.split()
                if "-" in fields[0] and len(fields) >= 5:
                    path = fields[5] if len(fields) > 5 else ""
                    if ".so" in path:
                        kind = "libraries"
                        libraries.add(path)
                    elif path in ("", "[heap]"):
                        kind = "heap and anonymous"
                    else:
                        kind = "other"
                elif fields[0] == "Rss:":
                    kinds[kind] += int(fields[1])
        return kinds, len(libraries)


def play(driver):
    driver.send(cmd="start")
    driver.send(cmd="frames", n=5)
    driver.click("PreLoad/Canvas/PT")
    driver.click("Start/Canvas/Play")
    driver.click("Grupos/Canvas/List/Biologia")
    driver.click("Grupos/Canvas/Next")
    driver.click("ModoJogo/Canvas/Begin")
    cards = driver.component("Cards")
    panel = cards["fields"]["Resultado"]
    for _ in range(ATTEMPTS):
        if driver.visible(panel):
            break
        cards = driver.component("Cards")
        driver.click(cards["fields"]["respostas"][cards["fields"]["correctIndex"]])
        driver.send(cmd="advance", seconds=PAUSE_AFTER_ANSWER)
    if not driver.visible(panel):
        raise RuntimeError("the match did not end with the result panel")
    for screen in LATER_SCREENS:
        driver.send(cmd="load", screen=screen)
        driver.send(cmd="frames", n=30)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--seed", type=int, default=11)
    args = parser.parse_args(argv)
    with tempfile.TemporaryDirectory() as data:
        driver = Driver(args.build, data, args.seed)
        try:
            play(driver)
            status = driver.status()
            kinds, libraries = driver.mappings()
            driver.send(cmd="quit")
        finally:
            driver.process.stdin.close()
            driver.process.wait()
    print(f"peak resident memory (VmHWM): {int(status['VmHWM'].split()[0]) / 1024:.1f} MiB")
    print(f"resident at the end (VmRSS):  {int(status['VmRSS'].split()[0]) / 1024:.1f} MiB")
    for kind, kb in kinds.items():
        print(f"  {kind}: {kb / 1024:.1f} MiB")
    print(f"  shared libraries mapped: {libraries}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
