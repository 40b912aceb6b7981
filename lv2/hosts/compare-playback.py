"""Compares a real-time playback of the automated session with the static renders.

compare-playback.py RECORDED FIRST FINAL: RECORDED is what a second track
recorded of the plugin's track while Ardour played the session in real time
(its threaded worker designing the automated changes whenever it finishes).
The recording lags the take by the capture latency, which is found by
matching the last second against FINAL. Before the automated span (0.1 to
1 s) it must be the static render with the first settings, after it (from
2.5 s) the one with the final settings, each to within -120 dB. Prints the
figures; exits 1 when a check fails.
"""
import importlib.util
import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("compare_exports", os.path.join(HERE, "compare-exports.py"))
exports = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(exports)
RATE = exports.RATE
MAX_LAG = 8192


def capture_lag(recorded, reference, start):
    """The lag (in samples) at which `recorded` best matches `reference` from `start`."""
    piece = reference[start:start + RATE // 2]
    errors = []
    for lag in range(0, MAX_LAG + 1):
        other = recorded[start + lag:start + lag + len(piece)]
        errors.append(np.inf if len(other) < len(piece) else np.mean((other - piece) ** 2))
    return int(np.argmin(errors))


def main():
    recorded, first, final = (exports.read(p) for p in sys.argv[1:4])
    n = min(len(first), len(final))
    end = n - RATE // 10
    if end < RATE * 3:
        sys.exit(f"the recorded take is {n / RATE:.2f} s long, too short to compare")
    lag = capture_lag(recorded, final, RATE * 3)
    print(f"recording lags the take by {lag} samples")
    aligned = recorded[lag:lag + n]
    if len(aligned) < end:
        sys.exit("the recording ends before the take")
    ok = exports.follows_automation(aligned, first, final, end)
    print("ardour-playback:", "ok" if ok else "FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
