#!/usr/bin/env python3
"""Writes the feedback sounds under assets/sounds/: short sine tones with soft edges,
16-bit mono PCM at 22,050 Hz. Run from app/orvik_ui to regenerate them."""
import math
import struct
import wave

RATE = 22050


def tone(frequency, seconds, volume=0.45):
    count = int(RATE * seconds)
    edge = max(1, int(RATE * 0.006))  # fade in and out so the tone does not click
    samples = []
    for i in range(count):
        envelope = min(1.0, i / edge, (count - 1 - i) / edge)
        samples.append(volume * envelope * math.sin(2 * math.pi * frequency * i / RATE))
    return samples


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples))


write("assets/sounds/scan_found.wav", tone(1320, 0.08))
write("assets/sounds/scan_not_found.wav", tone(330, 0.12) + silence(0.05) + tone(262, 0.16))
write("assets/sounds/online_order.wav", tone(660, 0.12) + tone(880, 0.12) + tone(1100, 0.22))
