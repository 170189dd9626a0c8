#!/usr/bin/env python3
"""The clicks in a recording: signed 16-bit little-endian mono samples at RATE
a second, read between two byte offsets of the file. Prints each click's
onset (seconds from FROM), its tone (Hz, from its zero crossings while it is
well heard) and its peak, one "click ONSET TONE PEAK" line each, and then
"loudest N", the loudest sample in all.

Usage: find_clicks.py RECORDING FROM TO RATE
"""
import array, sys
path, start, end, rate = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
with open(path, "rb") as f:
    f.seek(start - start % 2)
    samples = array.array("h", f.read((end - start) // 2 * 2))
if sys.byteorder != "little":
    samples.byteswap()
level = 2000           # well above silence, well below a click's peak
quiet = rate // 5      # a new click only after 0.2 s below that level
last_loud = -quiet
for i, s in enumerate(samples):
    if abs(s) < level:
        continue
    if i - last_loud >= quiet:
        # The tone from the zero crossings while the click is well heard.
        part = samples[i:i + rate * 50 // 1000]
        loud = [k for k, x in enumerate(part) if abs(x) >= level // 4]
        part = part[:loud[-1] + 1]
        crossings = [k for k in range(1, len(part)) if (part[k - 1] < 0) != (part[k] < 0)]
        tone = (len(crossings) - 1) / 2 / ((crossings[-1] - crossings[0]) / rate) if len(crossings) > 2 else 0
        print("click %.4f %.0f %d" % (i / rate, tone, max(abs(x) for x in part)))
    last_loud = i
print("loudest", max((abs(x) for x in samples), default=0))
