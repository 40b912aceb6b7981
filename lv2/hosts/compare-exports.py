"""Compares two exports of the automated session with the static renders.

compare-exports.py EXPORT1 EXPORT2 FIRST FINAL: the exports must hold the
same samples; before the automated span (0.1 to 1 s) the export is the
static render with the first settings, after it (from 2.5 s) the one with
the final settings, each to within -120 dB after fitting the track's gain.
Prints the figures; exits 1 when a check fails.
"""
import sys
import warnings

import numpy as np
from scipy.io import wavfile

RATE = 48000


def read(path):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")  # Ardour's extra chunks
        rate, data = wavfile.read(path)
    if rate != RATE:
        sys.exit(f"{path}: rate {rate}, not {RATE}")
    data = data.astype(np.float64)
    return data[:, 0] if data.ndim == 2 else data


def difference_db(signal, reference):
    gain = np.dot(signal, reference) / np.dot(reference, reference)
    rest = signal - gain * reference
    power = np.mean(rest**2)
    return gain, (-np.inf if power == 0 else 10 * np.log10(power / np.mean(signal**2)))


def follows_automation(signal, first, final, end):
    """Prints how `signal` compares with the static renders before the automated
    span (0.1 to 1 s) and after it (2.5 s to `end`); true when it is the first
    render before and the final one after, each to within -120 dB."""
    ok = True
    spans = {"before the automation (0.1-1 s)": (RATE // 10, RATE, first),
             f"after it (2.5-{end / RATE:.1f} s)": (RATE * 5 // 2, end, final)}
    for name, (lo, hi, expected) in spans.items():
        seg = signal[lo:hi]
        g1, d1 = difference_db(seg, first[lo:hi])
        g2, d2 = difference_db(seg, final[lo:hi])
        print(f"{name}: against the static first settings {d1:.1f} dB (gain {g1:.4f}), "
              f"against the static final settings {d2:.1f} dB (gain {g2:.4f})")
        wanted = d1 if expected is first else d2
        ok = ok and wanted <= -120.0
    return ok


def main():
    export1, export2, first, final = (read(p) for p in sys.argv[1:5])
    ok = np.array_equal(export1, export2)
    print(f"two exports: {'the same samples' if ok else 'DIFFERENT'}")
    # The take's region fades in and out over its first and last samples,
    # which the static renders of the raw take do not: the spans keep 0.1 s
    # away from both ends.
    n = min(len(export1), len(first), len(final))
    end = n - RATE // 10
    if end < RATE * 3:
        sys.exit(f"the recorded take is {n / RATE:.2f} s long, too short to compare")
    ok = follows_automation(export1, first, final, end) and ok
    print("ardour-session:", "ok" if ok else "FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
