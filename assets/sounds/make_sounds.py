#!/usr/bin/env python3
"""Makes the quiz screen's sound clips, with nothing but Python's standard library.

quiz_success.wav    a bright two-note chime, for a right answer
quiz_failure.wav    a falling double buzz, for a wrong answer
quiz_explosion.wav  a thump and a roar of filtered noise, for the bomb

Each clip is mono, 16-bit, 22,050 Hz and shorter than a second. The noise comes from a
seeded generator, so every run writes the same bytes.

usage: make_sounds.py [OUTPUT_DIR]   (default: the folder of this script)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK = 32767
# The loudest sample of each clip, as a share of full scale: the buzz is nearly square and
# sounds much louder than the chime at the same peak, so it is set lower.
LEVELS = {"quiz_success": 0.8, "quiz_failure": 0.4, "quiz_explosion": 0.9}


def envelope(t, attack, decay):
    """A quick rise and an exponential fall."""
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    return rise * math.exp(-t / decay)


def chime():
    """E6 then B6, each a sine with a soft octave above it."""
    notes = [(1318.5, 0.0, 0.42), (1975.5, 0.11, 0.48)]
    length = 0.62
    out = []
    for i in range(int(RATE * length)):
        t = i / RATE
        v = 0.0
        for freq, start, end in notes:
            if start <= t < end + 0.2:
                local = t - start
                e = envelope(local, 0.004, 0.12)
                v += e * (math.sin(2 * math.pi * freq * local) + 0.3 * math.sin(4 * math.pi * freq * local))
        out.append(v)
    return out


def buzz():
    """Two short falling tones with odd harmonics, like a game-show buzzer."""
    length = 0.56
    out = []
    phase = 0.0
    for i in range(int(RATE * length)):
        t = i / RATE
        pulse = 0 if t < 0.24 else 1
        local = t - 0.3 * pulse
        if local < 0 or local > 0.24:
            out.append(0.0)
            continue
        freq = (196.0 if pulse == 0 else 147.0) * (1.0 - 0.25 * local)
        phase += 2 * math.pi * freq / RATE
        tone = sum(math.sin(k * phase) / k for k in (1, 3, 5, 7))
        fade = min(1.0, local / 0.01) * min(1.0, (0.24 - local) / 0.04)
        out.append(0.8 * tone * fade)
    return out


def explosion():
    """A falling low thump under noise whose low-pass closes as it dies away."""
    rng = random.Random(1234)
    length = 0.95
    out = []
    low = 0.0
    lower = 0.0
    phase = 0.0
    for i in range(int(RATE * length)):
        t = i / RATE
        cutoff = 3000.0 * math.exp(-t / 0.18) + 120.0
        a = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
        low += a * (rng.uniform(-1.0, 1.0) - low)
        lower += a * (low - lower)
        freq = 70.0 * math.exp(-t / 0.35) + 28.0
        phase += 2 * math.pi * freq / RATE
        thump = math.sin(phase) * envelope(t, 0.003, 0.22)
        roar = lower * 3.2 * envelope(t, 0.002, 0.3)
        crackle = rng.uniform(-1.0, 1.0) * 0.25 * math.exp(-t / 0.03)
        tail = min(1.0, (length - t) / 0.1)
        out.append((1.1 * thump + roar + crackle) * tail)
    return out


def write(path, samples, level):
    loudest = max(abs(s) for s in samples) or 1.0
    scale = level * PEAK / loudest
    frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main(argv):
    out = argv[1] if len(argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out, exist_ok=True)
    for name, make in (("quiz_success", chime), ("quiz_failure", buzz), ("quiz_explosion", explosion)):
        write(os.path.join(out, name + ".wav"), make(), LEVELS[name])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
