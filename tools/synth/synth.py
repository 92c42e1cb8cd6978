#!/usr/bin/env python3
"""Synthesiser for riddlebox's audio clips.

Renders every sound of the game from code (no samples, no recordings):

    content/audio/music/background_loop.ogg   calm loop, 32 s, C major, 90 BPM
    content/audio/sfx/click.ogg               soft UI tick
    content/audio/sfx/win.ogg                 rising chime arpeggio
    content/audio/sfx/lose.ogg                falling minor-third "bonk"
    content/audio/sfx/dial_tick.ogg           detent tick of a turned dial
    content/audio/sfx/pen_loop.ogg            pen on paper, looped while drawing
    content/audio/sfx/pick.ogg                a word of the question picked up
    content/audio/sfx/reveal.ogg              a cover slid aside
    content/audio/piano/<Note>.ogg            18 piano keys, C4 .. F5
    content/audio/piano/melody.ogg            the melody the player replays
    content/audio/piano/melody.txt            its note names, one per line
    content/audio/piano/<tune>.ogg            the tunes of later piano levels (LevelTunes)

Usage (run by hand from anywhere; the build never runs it):

    python3 tools/synth/synth.py                 # write everything
    python3 tools/synth/synth.py --only piano    # music | sfx | piano | kinds (repeatable)
    python3 tools/synth/synth.py --check         # decode the .ogg files and report
                                                 # peak, length, pitch, loop join
    python3 tools/synth/synth.py --out DIR       # write below DIR, not content/audio

Needs Python 3 (standard library only) and oggenc/oggdec (Debian: vorbis-tools).
Each clip is rendered as 16-bit mono PCM at 44100 Hz into a temporary WAV file,
encoded to Ogg Vorbis and decoded again; if the decoded peak lies above -1 dBFS
the gain is lowered and the clip re-encoded, so no clip can clip after
decoding. Only the .ogg files are kept.

The output is deterministic: every random choice comes from a fixed seed and
oggenc is given a fixed stream serial number per file, so a rerun with the same
oggenc version writes the same bytes.
"""

import argparse
import array
import cmath
import math
import os
import random
import subprocess
import sys
import tempfile
import wave
import zlib

SampleRate = 44100
TargetPeakDb = -1.0
# A decoded peak up to this level is accepted as "about -1 dBFS".
AcceptPeakDb = -0.9
TwoPi = 2.0 * math.pi

NoteNames = ["C", "Cs", "D", "Ds", "E", "F", "Fs", "G", "Gs", "A", "As", "B"]

# The piano puzzle has 18 keys: C4..F5 white and black, i.e. 18 consecutive
# semitones from middle C.
PianoLowMidi = 60
PianoKeyCount = 18

# The melody the piano level asks the player to replay: (midi note, seconds
# until the next note). The last note rings out.
Melody = [(60, 0.5), (64, 0.5), (67, 0.5), (69, 0.5), (67, 0.5), (72, 0.0)]

# The tunes of later piano levels, written as content/audio/piano/<name>.ogg
# with the piano group, in the same key sound and form as Melody.
LevelTunes = {
    # Level "back to front": the player plays it from its last note to its first.
    "backwards_tune": [(60, 0.5), (62, 0.5), (64, 0.5), (66, 0.5), (67, 0.0)],
    # Level "ding dong": the doorbell, down and up again, with a breath after the
    # fourth note. The level's note timings match these steps.
    "doorbell": [(76, 0.6), (72, 0.6), (74, 0.6), (67, 1.2), (67, 0.6), (74, 0.6), (76, 0.6), (72, 0.0)],
}

# Background loop: 90 BPM gives a beat of exactly 29400 samples, so 12 bars of
# 4/4 loop on a whole sample count (32 s).
MusicBeat = 29400
MusicBeatsPerBar = 4
# Per bar: pad voicing, bass note, arpeggio chord (root, third, fifth).
MusicBars = [
    ((55, 60, 64), 36, (60, 64, 67)),        # C
    ((55, 59, 62), 35, (55, 59, 62)),        # G/B
    ((57, 60, 64), 33, (57, 60, 64)),        # Am
    ((57, 60, 65), 41, (53, 57, 60)),        # F
    ((55, 60, 64), 36, (60, 64, 67)),        # C
    ((55, 59, 64), 40, (52, 55, 59)),        # Em
    ((57, 60, 65), 41, (53, 57, 60)),        # F
    ((55, 59, 62), 43, (55, 59, 62)),        # G
    ((57, 60, 64), 45, (57, 60, 64)),        # Am
    ((57, 60, 65), 41, (53, 57, 60)),        # F
    ((57, 62, 65), 38, (50, 53, 57)),        # Dm
    ((55, 59, 62, 65), 43, (55, 59, 62)),    # G7, leads back to C
]


# ---------------------------------------------------------------- basics

def MidiToFreq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def NoteName(midi):
    return NoteNames[midi % 12] + str(midi // 12 - 1)


def Seconds(s):
    return int(round(s * SampleRate))


def Silence(n):
    return [0.0] * n


def MixInto(buf, clip, offset, gain=1.0, wrap=False):
    """Adds clip into buf at offset; with wrap the part past the end re-enters
    at the start, which is what makes a loop seamless."""
    n = len(buf)
    pos = offset
    start = 0
    while start < len(clip):
        if pos >= n:
            if not wrap:
                return
            pos -= n
        count = min(len(clip) - start, n - pos)
        seg = clip[start:start + count]
        buf[pos:pos + count] = [a + gain * b for a, b in zip(buf[pos:pos + count], seg)]
        start += count
        pos += count


def FadeEnds(buf, fadeIn, fadeOut):
    """Raised-cosine fades so that no clip starts or stops on a step."""
    n = len(buf)
    a = min(Seconds(fadeIn), n)
    for i in range(a):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    b = min(Seconds(fadeOut), n)
    for i in range(b):
        buf[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return buf


def Partial(n, freq, amp, decay, phase=0.0, attack=0.0):
    """One decaying sine: amp * exp(-t/decay) * sin(2 pi f t + phase), with an
    optional linear attack. decay <= 0 means no decay."""
    w = TwoPi * freq / SampleRate
    k = math.exp(-1.0 / (decay * SampleRate)) if decay > 0 else 1.0
    out = [0.0] * n
    env = amp
    sin = math.sin
    att = Seconds(attack)
    for i in range(n):
        out[i] = env * sin(w * i + phase)
        env *= k
    for i in range(min(att, n)):
        out[i] *= i / att
    return out


def AddTo(dst, src):
    m = min(len(dst), len(src))
    dst[:m] = [a + b for a, b in zip(dst[:m], src[:m])]


def OnePoleLowPass(buf, cutoff, circular=False):
    """Gentle 6 dB/octave low-pass; circular runs the filter twice round the
    buffer so the state at the loop point matches."""
    a = math.exp(-TwoPi * cutoff / SampleRate)
    b = 1.0 - a
    y = 0.0
    passes = 2 if circular else 1
    out = list(buf)
    for p in range(passes):
        for i, x in enumerate(buf):
            y = b * x + a * y
            out[i] = y
    return out


# ---------------------------------------------------------------- instruments

def PianoNote(midi, length=1.7):
    """Additive piano-like tone: stretched (inharmonic) partials as on a stiff
    string, a brighter fast decay on top of a slower one, a detuned second
    string on the lower partials, and a short hammer thump."""
    f0 = MidiToFreq(midi)
    n = Seconds(length)
    rng = random.Random(1000 + midi)
    inharm = 0.0004
    norm = math.sqrt(1.0 + inharm)   # keeps partial 1 exactly on pitch
    hammer = 1.0 / 7.0               # striking point along the string
    # Higher notes die away sooner.
    scale = (261.63 / f0) ** 0.35
    out = [0.0] * n
    k = 1
    while k <= 14:
        fk = k * f0 * math.sqrt(1.0 + inharm * k * k) / norm
        if fk > 9000.0:
            break
        amp = (0.5 + 0.5 * abs(math.sin(math.pi * k * hammer))) / k ** 1.35
        slow = 0.62 * scale / (1.0 + 0.35 * (k - 1))
        fast = 0.14 * scale / (1.0 + 0.5 * (k - 1))
        phase = rng.uniform(0.0, TwoPi)
        AddTo(out, Partial(n, fk, amp * 0.55, slow, phase))
        AddTo(out, Partial(n, fk, amp * 0.45, fast, phase))
        if k <= 3:
            # The other two strings of the unison, 0.8 cent either side, beat
            # slowly without moving the perceived pitch.
            for cents, shift in [(-0.8, 0.7), (0.8, 1.9)]:
                AddTo(out, Partial(n, fk * 2.0 ** (cents / 1200.0), amp * 0.18, slow, phase + shift))
        k += 1
    # Hammer felt: a few ms of soft noise.
    thump = [rng.uniform(-1.0, 1.0) * math.exp(-i / (0.004 * SampleRate)) for i in range(Seconds(0.03))]
    thump = OnePoleLowPass(thump, 1800.0)
    AddTo(out, [0.25 * x for x in thump])
    # Fast attack, then let the tail fade to silence.
    att = Seconds(0.003)
    for i in range(att):
        out[i] *= i / att
    return FadeEnds(out, 0.0, 0.35)


def Pluck(midi, length=1.4):
    """Soft plucked string for the arpeggio: a few harmonics, the high ones
    decaying much faster."""
    f0 = MidiToFreq(midi)
    n = Seconds(length)
    out = [0.0] * n
    for k, amp in enumerate([1.0, 0.45, 0.22, 0.12, 0.06], start=1):
        AddTo(out, Partial(n, f0 * k, amp, 0.42 / k ** 0.8, 0.0, 0.004))
    return FadeEnds(out, 0.0, 0.2)


def Bass(midi, length):
    """Round bass: fundamental plus a little of the 2nd and 3rd harmonics, so
    that it is still heard on small phone speakers."""
    f0 = MidiToFreq(midi)
    n = Seconds(length)
    out = [0.0] * n
    for k, amp in [(1, 1.0), (2, 0.5), (3, 0.18)]:
        AddTo(out, Partial(n, f0 * k, amp, 1.6 / k, 0.0, 0.02))
    return FadeEnds(out, 0.0, 0.25)


PadTableSize = 4096
_padTable = None


def PadTable():
    global _padTable
    if _padTable is None:
        _padTable = [sum(math.sin(TwoPi * k * i / PadTableSize) / k ** 1.7 for k in range(1, 9))
                     for i in range(PadTableSize)]
    return _padTable


def Pad(midi, length, attack=0.8, release=1.2):
    """Warm pad: two slightly detuned wavetable voices with a slow swell;
    the result is length + release long."""
    table = PadTable()
    f0 = MidiToFreq(midi)
    n = Seconds(length + release)
    out = [0.0] * n
    for detune, phase in [(-4.0, 0.0), (4.0, 0.37)]:
        step = f0 * 2.0 ** (detune / 1200.0) * PadTableSize / SampleRate
        pos = phase * PadTableSize
        for i in range(n):
            j = int(pos)
            frac = pos - j
            a = table[j % PadTableSize]
            b = table[(j + 1) % PadTableSize]
            out[i] += a + (b - a) * frac
            pos += step
            if pos >= PadTableSize:
                pos -= PadTableSize
    att = Seconds(attack)
    hold = Seconds(length)
    rel = n - hold
    for i in range(n):
        if i < att:
            g = 0.5 - 0.5 * math.cos(math.pi * i / att)
        elif i < hold:
            g = 1.0
        else:
            g = 0.5 + 0.5 * math.cos(math.pi * (i - hold) / rel)
        out[i] *= g * 0.5
    return out


def Chime(midi, length):
    """Bright bell for the win jingle: harmonic partials plus a faint
    inharmonic one for the metallic sheen."""
    f0 = MidiToFreq(midi)
    n = Seconds(length)
    out = [0.0] * n
    for ratio, amp, decay in [(1.0, 1.0, 0.35), (2.0, 0.35, 0.2), (3.0, 0.15, 0.12), (2.76, 0.12, 0.1)]:
        AddTo(out, Partial(n, f0 * ratio, amp, decay, 0.0, 0.002))
    return FadeEnds(out, 0.0, 0.05)


def Bonk(midi, length):
    """Soft dull knock: a sine that drops into its pitch, short decay."""
    f0 = MidiToFreq(midi)
    n = Seconds(length)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / SampleRate
        f = f0 * (1.0 + 0.35 * math.exp(-t / 0.015))
        phase += TwoPi * f / SampleRate
        env = math.exp(-t / 0.13)
        out[i] = env * (math.sin(phase) + 0.25 * math.sin(2.0 * phase))
    att = Seconds(0.003)
    for i in range(att):
        out[i] *= i / att
    return FadeEnds(out, 0.0, 0.04)


# ---------------------------------------------------------------- clips

def RenderMusic():
    bar = MusicBeat * MusicBeatsPerBar
    total = bar * len(MusicBars)
    barSeconds = bar / SampleRate
    rng = random.Random(7)
    pads = Silence(total)
    bass = Silence(total)
    arp = Silence(total)
    cache = {}

    def Cached(kind, midi, make):
        key = (kind, midi)
        if key not in cache:
            cache[key] = make()
        return cache[key]

    # The eighth-note pattern over root, third and fifth: up two octaves and back.
    pattern = [(0, 0), (2, 0), (0, 12), (1, 12), (2, 12), (1, 12), (0, 12), (2, 0)]
    for b, (voicing, bassNote, chord) in enumerate(MusicBars):
        start = b * bar
        for midi in voicing:
            MixInto(pads, Cached("pad", midi, lambda: Pad(midi, barSeconds)), start, 0.17, wrap=True)
        # Root on beat 1, fifth on beat 3 (octave below the root when that is closer).
        half = 2 * MusicBeat / SampleRate
        MixInto(bass, Cached("bass", bassNote, lambda: Bass(bassNote, half)), start, 0.32, wrap=True)
        fifth = bassNote + 7 if bassNote + 7 <= 45 else bassNote - 5
        MixInto(bass, Cached("bass", fifth, lambda: Bass(fifth, half)), start + 2 * MusicBeat, 0.26, wrap=True)
        for step, (tone, octave) in enumerate(pattern):
            midi = chord[tone] + octave
            gain = 0.27 * (1.1 if step % 2 == 0 else 0.85) * rng.uniform(0.85, 1.05)
            MixInto(arp, Cached("pluck", midi, lambda: Pluck(midi)), start + step * MusicBeat // 2, gain, wrap=True)

    # Dotted-eighth echo on the arpeggio, computed on two copies of the loop so
    # the echoes that run past the end come back in at the start.
    delay = MusicBeat * 3 // 4
    feedback = 0.38
    doubled = arp + arp
    for i in range(delay, len(doubled)):
        doubled[i] += feedback * doubled[i - delay]
    wet = doubled[total:]
    wet = OnePoleLowPass(wet, 3500.0, circular=True)
    pads = OnePoleLowPass(pads, 2200.0, circular=True)
    mix = [p + bs + 0.8 * a + 0.35 * (w - a) for p, bs, a, w in zip(pads, bass, arp, wet)]
    return mix


def RenderClick():
    n = Seconds(0.06)
    out = Partial(n, 1500.0, 0.7, 0.006, 0.0, 0.0005)
    AddTo(out, Partial(n, 3100.0, 0.25, 0.003, 0.0, 0.0005))
    rng = random.Random(11)
    noise = [rng.uniform(-1.0, 1.0) * math.exp(-i / (0.0015 * SampleRate)) for i in range(n)]
    AddTo(out, [0.3 * x for x in OnePoleLowPass(noise, 4000.0)])
    # A few ms of lead-in keep the encoder's smearing of the transient off the
    # first sample.
    return Silence(Seconds(0.004)) + FadeEnds(out, 0.0015, 0.01)


def RenderWin():
    out = Silence(Seconds(1.05))
    notes = [72, 76, 79, 84]
    for i, midi in enumerate(notes):
        length = 1.05 - 0.09 * i
        MixInto(out, Chime(midi, length), Seconds(0.09 * i), 0.8 if i < 3 else 1.0)
    # A soft sparkle on top of the last note.
    MixInto(out, Chime(91, 0.7), Seconds(0.33), 0.25)
    return FadeEnds(out, 0.001, 0.12)


def RenderLose():
    out = Silence(Seconds(0.62))
    MixInto(out, Bonk(60, 0.3), 0, 0.9)
    MixInto(out, Bonk(57, 0.42), Seconds(0.2), 1.0)
    return FadeEnds(out, 0.001, 0.08)


def RenderMelody(notes, melody=Melody):
    tail = 1.7
    length = sum(step for _, step in melody) + tail
    out = Silence(Seconds(length))
    t = 0.0
    for midi, step in melody:
        # Each key clip is normalised on its own, so level the notes the same way
        # and the melody sounds like the keys the player then taps.
        note = notes[midi]
        MixInto(out, note, Seconds(t), 1.0 / max(abs(x) for x in note))
        t += step
    return FadeEnds(out, 0.0, 0.05)


# ---------------------------------------------------------------- puzzle kinds

# Peak levels of the puzzle kinds' clips, in dBFS.
KindsPeakDb = {"dial_tick": -8.0, "pen_loop": -15.0, "pick": -6.0, "reveal": -7.0}

def RenderDialTick():
    """A detent of a turned dial: shorter, lower and softer than the click, so a
    quick turn through several steps reads as a ratchet and not as buttons."""
    n = Seconds(0.035)
    out = Partial(n, 950.0, 0.6, 0.004, 0.0, 0.0004)
    AddTo(out, Partial(n, 2300.0, 0.18, 0.002, 0.0, 0.0004))
    rng = random.Random(21)
    noise = [rng.uniform(-1.0, 1.0) * math.exp(-i / (0.001 * SampleRate)) for i in range(n)]
    AddTo(out, [0.35 * x for x in OnePoleLowPass(noise, 3000.0)])
    return Silence(Seconds(0.004)) + FadeEnds(out, 0.001, 0.008)


def RenderPenLoop():
    """Felt pen on paper, as a loop the drawing pad plays while the finger
    moves: band-limited noise with a slow grain. Built circularly (filters run
    round the buffer, the grain has a whole number of cycles), so the loop
    joins without a click."""
    n = Seconds(0.6)
    rng = random.Random(31)
    white = [rng.uniform(-1.0, 1.0) for _ in range(n)]
    low = OnePoleLowPass(white, 2600.0, circular=True)
    lower = OnePoleLowPass(low, 700.0, circular=True)
    band = [a - b for a, b in zip(low, lower)]
    # The paper's tooth: a few random slow swells, whole cycles per loop.
    grain = [1.0] * n
    for cycles, depth in [(5, 0.25), (9, 0.15), (17, 0.1)]:
        phase = rng.uniform(0.0, TwoPi)
        for i in range(n):
            grain[i] += depth * math.sin(TwoPi * cycles * i / n + phase)
    return [b * g for b, g in zip(band, grain)]


def RenderPick():
    """A word or letter lifted off the question: a short soft pop that rises."""
    n = Seconds(0.09)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / SampleRate
        f = 520.0 * (1.0 + 0.6 * (1.0 - math.exp(-t / 0.02)))
        phase += TwoPi * f / SampleRate
        out[i] = math.exp(-t / 0.025) * (math.sin(phase) + 0.2 * math.sin(2.0 * phase))
    return Silence(Seconds(0.004)) + FadeEnds(out, 0.002, 0.02)


def RenderReveal():
    """Something slid aside to show what lay beneath: a soft swish of noise
    that swells and opens up, ending on a faint high chime."""
    n = Seconds(0.45)
    rng = random.Random(41)
    white = [rng.uniform(-1.0, 1.0) for _ in range(n)]
    out = [0.0] * n
    y = 0.0
    for i in range(n):
        t = i / n
        # The filter opens as the cover moves, so the swish brightens.
        cutoff = 500.0 + 3500.0 * t
        a = math.exp(-TwoPi * cutoff / SampleRate)
        y = (1.0 - a) * white[i] + a * y
        out[i] = y * math.sin(math.pi * min(1.0, t * 1.4)) ** 2
    MixInto(out, Chime(88, 0.25), Seconds(0.22), 0.12)
    return FadeEnds(out, 0.01, 0.08)


# ---------------------------------------------------------------- files

def WriteWav(path, samples, gain):
    data = array.array("h", (max(-32767, min(32767, int(round(s * gain * 32767.0)))) for s in samples))
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SampleRate)
        w.writeframes(data.tobytes())


def ReadWav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise RuntimeError(path + ": expected 16-bit PCM")
        channels = w.getnchannels()
        rate = w.getframerate()
        data = array.array("h")
        data.frombytes(w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    samples = [x / 32768.0 for x in data[::channels]]
    return samples, rate


def Decode(oggPath, tmpDir):
    wavPath = os.path.join(tmpDir, "decoded.wav")
    subprocess.run(["oggdec", "-Q", "-o", wavPath, oggPath], check=True)
    samples, rate = ReadWav(wavPath)
    os.remove(wavPath)
    return samples, rate


def PeakDb(samples):
    peak = max(abs(x) for x in samples)
    return 20.0 * math.log10(peak) if peak > 0 else -200.0


def Export(samples, oggPath, quality, tmpDir, peakDb=TargetPeakDb):
    """Normalises to peakDb (-1 dBFS unless a clip is meant to sit under the
    others), encodes, and lowers the gain until the decoded Vorbis stream also
    peaks at or below about that level."""
    os.makedirs(os.path.dirname(oggPath), exist_ok=True)
    peak = max(abs(x) for x in samples)
    gain = 10.0 ** (peakDb / 20.0) / peak
    serial = zlib.crc32(os.path.basename(oggPath).encode()) & 0x7FFFFFFF
    wavPath = os.path.join(tmpDir, "render.wav")
    for attempt in range(6):
        WriteWav(wavPath, samples, gain)
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", oggPath, wavPath], check=True)
        decoded, _ = Decode(oggPath, tmpDir)
        decodedDb = PeakDb(decoded)
        if decodedDb <= peakDb + (AcceptPeakDb - TargetPeakDb):
            break
        gain *= 10.0 ** ((peakDb - decodedDb) / 20.0)
    os.remove(wavPath)
    print("  %-28s %6.2f s  peak %6.2f dBFS  %6.1f kB" % (
        os.path.relpath(oggPath), len(decoded) / SampleRate, decodedDb, os.path.getsize(oggPath) / 1024.0))


# ---------------------------------------------------------------- checks

def DominantFrequency(samples, start, length, lo, hi):
    """Strongest frequency between lo and hi Hz in a Hann-windowed stretch:
    coarse scan in 1 Hz steps, then a golden-section refinement."""
    seg = samples[start:start + length]
    n = len(seg)
    win = [x * (0.5 - 0.5 * math.cos(TwoPi * i / (n - 1))) for i, x in enumerate(seg)]

    def Magnitude(f):
        step = cmath.exp(-2j * math.pi * f / SampleRate)
        z = 1.0 + 0j
        acc = 0j
        for x in win:
            acc += x * z
            z *= step
        return abs(acc)

    # The Hann main lobe of a 0.5 s stretch is 8 Hz wide, so 2 Hz steps cannot miss a peak.
    best = max((Magnitude(f), f) for f in frange(lo, hi, 2.0))[1]
    a, b = best - 2.0, best + 2.0
    g = (math.sqrt(5.0) - 1.0) / 2.0
    for _ in range(30):
        c = b - g * (b - a)
        d = a + g * (b - a)
        if Magnitude(c) > Magnitude(d):
            b = d
        else:
            a = c
    return (a + b) / 2.0


def frange(lo, hi, step):
    f = lo
    while f <= hi:
        yield f
        f += step


def Check(outDir):
    with tempfile.TemporaryDirectory() as tmp:
        total = 0
        for root, _, files in sorted(os.walk(outDir)):
            for name in sorted(files):
                path = os.path.join(root, name)
                total += os.path.getsize(path)
                if not name.endswith(".ogg"):
                    continue
                samples, rate = Decode(path, tmp)
                print("%-34s %6.3f s  %d Hz  peak %6.2f dBFS" % (
                    os.path.relpath(path, outDir), len(samples) / rate, rate, PeakDb(samples)))
        print("total size %.1f kB" % (total / 1024.0))

        loop = os.path.join(outDir, "music", "background_loop.ogg")
        if os.path.exists(loop):
            samples, _ = Decode(loop, tmp)
            steps = sorted(abs(samples[i + 1] - samples[i]) for i in range(len(samples) - 1))
            join = abs(samples[0] - samples[-1])
            print("loop: %d samples (%.4f beats of 90 BPM), join step %.4f, median step %.4f, 99.9%% step %.4f" % (
                len(samples), len(samples) / MusicBeat, join, steps[len(steps) // 2], steps[int(len(steps) * 0.999)]))

        for midi in range(PianoLowMidi, PianoLowMidi + PianoKeyCount):
            path = os.path.join(outDir, "piano", NoteName(midi) + ".ogg")
            if not os.path.exists(path):
                continue
            samples, _ = Decode(path, tmp)
            want = MidiToFreq(midi)
            got = DominantFrequency(samples, Seconds(0.05), Seconds(0.5), want * 0.7, want * 1.3)
            wide = DominantFrequency(samples, Seconds(0.05), Seconds(0.5), 50.0, 4000.0) if midi in (60, 69, 77) else None
            line = "%-4s want %8.2f Hz  got %8.2f Hz  %+5.2f cents" % (
                NoteName(midi), want, got, 1200.0 * math.log2(got / want))
            if wide is not None:
                line += "  (strongest 50-4000 Hz: %.2f Hz)" % wide
            print(line)


# ---------------------------------------------------------------- main

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    defaultOut = os.path.normpath(os.path.join(here, "..", "..", "content", "audio"))
    parser = argparse.ArgumentParser(description="Render riddlebox's audio clips.")
    parser.add_argument("--out", default=defaultOut, help="output folder (default: content/audio)")
    parser.add_argument("--only", action="append", choices=["music", "sfx", "piano", "kinds"],
                        help="render only this group (repeatable)")
    parser.add_argument("--check", action="store_true", help="measure the written files instead of rendering")
    args = parser.parse_args()

    if args.check:
        Check(args.out)
        return
    groups = args.only or ["music", "sfx", "piano", "kinds"]
    with tempfile.TemporaryDirectory() as tmp:
        if "sfx" in groups:
            print("sfx")
            Export(RenderClick(), os.path.join(args.out, "sfx", "click.ogg"), 5, tmp)
            Export(RenderWin(), os.path.join(args.out, "sfx", "win.ogg"), 5, tmp)
            Export(RenderLose(), os.path.join(args.out, "sfx", "lose.ogg"), 5, tmp)
        if "kinds" in groups:
            print("kinds")
            # These come often or last long, so they sit below the click and chimes.
            Export(RenderDialTick(), os.path.join(args.out, "sfx", "dial_tick.ogg"), 5, tmp, KindsPeakDb["dial_tick"])
            Export(RenderPenLoop(), os.path.join(args.out, "sfx", "pen_loop.ogg"), 5, tmp, KindsPeakDb["pen_loop"])
            Export(RenderPick(), os.path.join(args.out, "sfx", "pick.ogg"), 5, tmp, KindsPeakDb["pick"])
            Export(RenderReveal(), os.path.join(args.out, "sfx", "reveal.ogg"), 5, tmp, KindsPeakDb["reveal"])
        if "piano" in groups:
            print("piano")
            notes = {}
            for midi in range(PianoLowMidi, PianoLowMidi + PianoKeyCount):
                notes[midi] = PianoNote(midi)
                Export(notes[midi], os.path.join(args.out, "piano", NoteName(midi) + ".ogg"), 5, tmp)
            Export(RenderMelody(notes), os.path.join(args.out, "piano", "melody.ogg"), 5, tmp)
            with open(os.path.join(args.out, "piano", "melody.txt"), "w") as f:
                f.write("".join(NoteName(midi) + "\n" for midi, _ in Melody))
            for name, tune in LevelTunes.items():
                Export(RenderMelody(notes, tune), os.path.join(args.out, "piano", name + ".ogg"), 5, tmp)
        if "music" in groups:
            print("music")
            Export(RenderMusic(), os.path.join(args.out, "music", "background_loop.ogg"), 4, tmp)


if __name__ == "__main__":
    main()
