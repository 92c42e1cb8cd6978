#!/usr/bin/env python3
"""Lists the sharp onsets in a recording of the game's sound output, to check
by ear-free means that a clip was heard (the dial's ticks, for one).

    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw xvfb-run -a \\
        build/riddlebox --level 68 --script play.txt
    python3 tools/synth/onsets.py out.raw [--freq 950]

The disk driver writes what the mixer opened: 32-bit float stereo at 44100 Hz,
headerless. An onset is a 1 ms stretch of the high-passed signal at least six
times the median of the 20 ms before it. For each onset the tool gives the
share of the next 25 ms near --freq (the dial tick rings at 950 Hz) against
a few other bands, and marks it when that frequency leads by two to one.
Standard library only.
"""

import argparse
import array
import cmath
import math
import sys

Rate = 44100


def Band(seg, freq):
    step = cmath.exp(-2j * math.pi * freq / Rate)
    z, acc = 1, 0
    for x in seg:
        acc += x * z
        z *= step
    return abs(acc)


def main():
    parser = argparse.ArgumentParser(description="List the onsets in a raw float32 stereo recording.")
    parser.add_argument("raw")
    parser.add_argument("--freq", type=float, default=950.0, help="the frequency that marks the clip looked for")
    args = parser.parse_args()
    data = array.array("f")
    with open(args.raw, "rb") as f:
        data.frombytes(f.read())
    if sys.byteorder == "big":
        data.byteswap()
    mono = [(data[i] + data[i + 1]) * 0.5 for i in range(0, len(data) - 1, 2)]
    print("%.2f s, peak %.3f" % (len(mono) / Rate, max(abs(x) for x in mono)))
    # Above a 400 Hz one-pole low-pass lie the attacks; the music's pads do not.
    a = math.exp(-2 * math.pi * 400 / Rate)
    y, high = 0.0, []
    for x in mono:
        y = (1 - a) * x + a * y
        high.append(x - y)
    win = Rate // 1000
    env = [max(abs(v) for v in high[i:i + win]) for i in range(0, len(high) - win, win)]
    onsets = []
    for i in range(20, len(env)):
        before = sorted(env[i - 20:i - 2])[9] + 1e-5
        if env[i] > 0.01 and env[i] > 6 * before and (not onsets or i - onsets[-1] > 30):
            onsets.append(i)
    others = [f for f in (300.0, 520.0, 1500.0, 2100.0, 3100.0) if abs(f - args.freq) > 150]
    for i in onsets:
        s = i * win
        seg = mono[s:s + int(0.025 * Rate)]
        mine, other = Band(seg, args.freq), max(Band(seg, f) for f in others)
        print("%7.3f s  peak %.3f  %g Hz %5.2f  other bands %6.2f  %s" % (
            s / Rate, max(abs(v) for v in high[s:s + 1000]), args.freq, mine, other, "<-" if mine > 2 * other else ""))


if __name__ == "__main__":
    main()
