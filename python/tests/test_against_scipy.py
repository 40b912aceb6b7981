"""The package against scipy.signal on random specifications: the same
response as sosfreqz, the same output as sosfilt and sosfiltfilt on the
design's own sections, and a design that meets what was asked."""

import numpy as np
import pytest
from scipy import signal

import virelance
from specs import noise, random_specs

SPECS = random_specs(320, seed=25)
DESIGNS = [(s, virelance.design(**s)) for s in SPECS]
OK = [(s, d) for s, d in DESIGNS if d.ok]


def worst(a, b, scale):
    return float(np.max(np.abs(a - b)) / scale)


def test_enough_specifications_design():
    assert len(OK) >= 200, f"only {len(OK)} of {len(SPECS)} specifications designed"


def grid(spec):
    fs = spec["fs"]
    edges = [spec[k] for k in ("f1", "f2", "f3", "f4") if spec[k] is not None]
    return np.unique(np.concatenate([np.linspace(0.0, fs / 2, 801), np.geomspace(10.0, fs / 2, 400), edges]))


def test_response_is_sosfreqz():
    errors = []
    for spec, d in OK:
        f = grid(spec)
        _, h = signal.sosfreqz(d.sos, worN=f, fs=spec["fs"])
        mine = d.response(f)
        # Relative to each point's own magnitude, down to 1e-12 of the pass band.
        errors.append(float(np.max(np.abs(mine - h) / np.maximum(np.abs(h), 1e-12))))
    print(f"response vs sosfreqz: {len(OK)} designs, worst relative difference {max(errors):.2e}")
    assert max(errors) < 1e-9


def test_meets_the_specification_on_scipys_response():
    for spec, d in OK:
        f = grid(spec)
        _, h = signal.sosfreqz(d.sos, worN=f, fs=spec["fs"])
        db = 20 * np.log10(np.maximum(np.abs(h), 1e-300))
        for kind, low, high, limit in d.bands:
            inside = db[(f >= low) & (f <= high)]
            if kind == "pass":
                assert inside.min() >= limit - 1e-6 and inside.max() <= 1e-6, (spec, kind, low, high)
            else:
                assert inside.max() <= limit + 1e-6, (spec, kind, low, high)


@pytest.mark.parametrize("two_way", [False, True], ids=["sosfilt", "sosfiltfilt"])
def test_filtering_is_scipys(two_way):
    errors = []
    for i, (spec, d) in enumerate(OK):
        x = noise(6000, seed=i)
        run = virelance.Filter(d)
        if two_way:
            ours, theirs = run.filtfilt(x), signal.sosfiltfilt(d.sos, x)
        else:
            ours, theirs = run.process(x), signal.sosfilt(d.sos, x)
        errors.append((worst(ours, theirs, np.max(np.abs(theirs))), d.order))
    name = "sosfiltfilt" if two_way else "sosfilt"
    everywhere = [e for e, _ in errors]
    low = [e for e, order in errors if order <= 24]
    print(f"{name}: {len(OK)} designs, worst difference {max(everywhere):.2e} of the output's peak "
          f"(orders up to 24: {max(low):.2e}), median {np.median(everywhere):.2e}")
    # The two recursions round differently (scipy's transposed direct form II,
    # the module's direct form I); only very long cascades of poles crowded
    # near z = 1 (orders around 100 and more) take that beyond 1e-9.
    assert max(low) < 1e-9
    assert max(everywhere) < 1e-6
