#!/usr/bin/env python3
"""Synthesises the game's short sound clips and music loops as WAV files.

Writes into assets/bundles/audio/clip and assets/bundles/audio/music, using
only the Python standard library. The files are committed; run this again
after changing a sound:

    python3 tools/sounds/make_sounds.py

Clips the game names but this script does not make stay absent: the game then
plays nothing for them.
"""

import math
import os
import random
import struct
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "bundles",
                    "audio")


def write(folder, name, samples, rate=RATE):
    path = os.path.join(ROOT, folder, name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.8 * 32767 / peak
    frames = b"".join(struct.pack("<h", int(max(-32767, min(32767, s * scale)))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames)


def envelope(i, n, attack=0.005, release=0.3):
    t = i / RATE
    length = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / (release * length)) if release > 0 else 1.0
    return max(0.0, a * r)


def tone(freq, seconds, decay=8.0, harmonics=((1, 1.0),), sweep=0.0):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + sweep * t / seconds)
        phase += 2 * math.pi * f / RATE
        v = sum(a * math.sin(k * phase) for k, a in harmonics)
        out.append(v * math.exp(-decay * t) * envelope(i, n, release=0.1))
    return out


def mix(*parts):
    n = max(len(p) for p, _ in parts)
    out = [0.0] * n
    for samples, start in parts:
        offset = int(start * RATE)
        for i, s in enumerate(samples):
            if offset + i < n:
                out[offset + i] += s
            else:
                out.append(s)
    return out


def pour(seconds, seed):
    """Running water: filtered noise with a slow wobble and gurgles."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out = []
    low = 0.0
    for i in range(n):
        t = i / RATE
        low += 0.08 * (rng.uniform(-1, 1) - low)
        wobble = 0.6 + 0.4 * math.sin(2 * math.pi * 5.5 * t + math.sin(2 * math.pi * 1.3 * t))
        gurgle = 0.3 * math.sin(2 * math.pi * (300 + 120 * math.sin(2 * math.pi * 7 * t)) * t)
        out.append((low * 3 + gurgle * 0.2) * wobble * envelope(i, n, attack=0.03, release=0.25))
    return out


def drop(freq, seconds=0.18):
    """A water drop: a quick upward chirp."""
    return tone(freq, seconds, decay=18.0, harmonics=((1, 1.0), (2, 0.2)), sweep=1.2)


def chord(freqs, seconds, gap=0.07, decay=5.0):
    parts = [(tone(f, seconds, decay=decay, harmonics=((1, 1.0), (2, 0.3), (3, 0.1))), i * gap)
             for i, f in enumerate(freqs)]
    return mix(*parts)


def music(notes, beat, bars_seconds):
    """A soft looping arpeggio over a held low note."""
    n = int(bars_seconds * RATE)
    out = [0.0] * n
    for i, f in enumerate(notes * int(bars_seconds / (beat * len(notes)) + 1)):
        start = int(i * beat * RATE)
        if start >= n:
            break
        for j, s in enumerate(tone(f, beat * 2.5, decay=2.5, harmonics=((1, 1.0), (2, 0.15)))):
            if start + j < n:
                out[start + j] += s * 0.5
    bass = notes[0] / 2
    for i in range(n):
        t = i / RATE
        out[i] += 0.25 * math.sin(2 * math.pi * bass * t) * (0.7 + 0.3 * math.sin(2 * math.pi * t / bars_seconds))
    # Fade the loop's seam.
    fade = int(0.05 * RATE)
    for i in range(fade):
        out[i] *= i / fade
        out[n - 1 - i] *= i / fade
    return out


def main():
    write("clip", "button", tone(880, 0.09, decay=30.0, harmonics=((1, 1.0), (2, 0.4))))
    write("clip", "button_tv", tone(660, 0.12, decay=25.0, harmonics=((1, 1.0), (3, 0.3))))
    write("clip", "click", tone(1200, 0.06, decay=50.0, harmonics=((1, 1.0), (2, 0.5))))
    write("clip", "pour_water_short", pour(0.45, 1))
    write("clip", "pour_water_long", pour(0.8, 2))
    write("clip", "pour_water_long+", pour(1.2, 3))
    write("clip", "pour_water_short_speed2", pour(0.25, 4))
    write("clip", "pour_water_long_speed2", pour(0.45, 5))
    write("clip", "pour_water_long+_speed2", pour(0.65, 6))
    write("clip", "binggo", chord([784, 988, 1175], 0.5))
    write("clip", "get_coins", chord([1319, 1568, 2093], 0.35, gap=0.05, decay=9.0))
    write("clip", "get_prop", chord([659, 880], 0.35))
    write("clip", "get_props", chord([659, 784, 880, 1047], 0.45))
    write("clip", "CompleteLevel", chord([523, 659, 784, 1047], 0.9, gap=0.12, decay=3.0))
    for i, f in enumerate([700, 820, 940, 1060], start=1):
        write("clip", "water_drop0%d" % i, drop(f))
    # Music is low-pitched enough for half the rate, which halves the files.
    write("music", "water_BGM", music([262, 330, 392, 494, 392, 330], 0.32, 7.68)[::2], RATE // 2)
    write("music", "Arena_BGM", music([294, 370, 440, 554, 440, 370], 0.26, 6.24)[::2], RATE // 2)


if __name__ == "__main__":
    main()
