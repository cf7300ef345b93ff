#!/usr/bin/env python3
"""Makes the store screenshots of the AppStream metadata through the driver.

Plays an English match to a win (one topic, easy) and saves the question screen and the
result panel as packaging/screenshots/quiz.png and result.png, palette-compressed.

    packaging/make_screenshots.py BUILD_DIR
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "bench"))
from match_memory import ATTEMPTS, PAUSE_AFTER_ANSWER, Driver  # noqa: E402

QUESTIONS_BEFORE_PICTURE = 3


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build, out = argv[1], os.path.join(HERE, "screenshots")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as data:
        driver = Driver(build, data, 7)
        try:
            driver.send(cmd="start")
            driver.send(cmd="frames", n=5)
            for path in ["PreLoad/Canvas/EN", "Start/Canvas/Play", "Grupos/Canvas/List/Astronomy",
                         "Grupos/Canvas/Next", "ModoJogo/Canvas/Begin"]:
                driver.click(path)
            panel = driver.component("Cards")["fields"]["Resultado"]
            for answered in range(ATTEMPTS):
                if driver.visible(panel):
                    break
                if answered == QUESTIONS_BEFORE_PICTURE:
                    driver.send(cmd="frames", n=2)
                    driver.send(cmd="screenshot", file=os.path.join(out, "quiz.png"))
                cards = driver.component("Cards")
                driver.click(cards["fields"]["respostas"][cards["fields"]["correctIndex"]])
                driver.send(cmd="advance", seconds=PAUSE_AFTER_ANSWER)
            driver.send(cmd="frames", n=30)
            driver.send(cmd="screenshot", file=os.path.join(out, "result.png"))
            driver.send(cmd="quit")
        finally:
            driver.process.stdin.close()
            driver.process.wait()
    for name in ("quiz.png", "result.png"):
        path = os.path.join(out, name)
        subprocess.run(["pngquant", "--force", "--skip-if-larger", "--output", path, "256", "--", path], check=False)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
