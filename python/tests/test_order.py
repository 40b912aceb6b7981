"""Designs of a given order are scipy.signal's butter, cheby1, cheby2 and
ellip(N, ...) with the same critical frequencies; the order estimate is
scipy's buttord/cheb1ord/cheb2ord (but for band-stop, where scipy moves
the pass edges); a minimum-order design reaches astop over its stop bands."""

import numpy as np
import pytest
from scipy import signal

import virelance
from specs import FAMILIES, random_specs

FS = 48000.0
EDGES = {
    "lowpass": (1000.0, 2000.0, None, None),
    "highpass": (300.0, 200.0, None, None),
    "bandpass": (500.0, 1000.0, 2000.0, 4000.0),
    "bandstop": (200.0, 900.0, 3000.0, 9000.0),
}


def critical(type_, f):
    """The pass and the stop edges, as scipy's functions take them."""
    if type_ in ("lowpass", "highpass"):
        low, high = sorted(f[:2])
        return (low, high) if type_ == "lowpass" else (high, low)
    (a, b), (c, d) = sorted(f[:2]), sorted(f[2:])
    return ([b, c], [a, d]) if type_ == "bandpass" else ([a, d], [b, c])


def scipy_design(family, type_, f, n, apass, astop):
    wp, ws = critical(type_, f)
    if family == "butterworth":
        return signal.butter(n, wp, type_, fs=FS, output="sos")
    if family == "cheby1":
        return signal.cheby1(n, apass, wp, type_, fs=FS, output="sos")
    if family == "cheby2":
        return signal.cheby2(n, astop, ws, type_, fs=FS, output="sos")
    return signal.ellip(n, apass, astop, wp, type_, fs=FS, output="sos")


@pytest.mark.parametrize("family", FAMILIES)
@pytest.mark.parametrize("type_", list(EDGES))
def test_order_n_is_scipys_design(family, type_):
    grid = np.linspace(0.0, FS / 2, 3001)
    for n in (1, 2, 3, 4, 7, 10):
        for apass, astop in ((1.0, 60.0), (0.1, 90.0)):
            d = virelance.design(family, type_, *EDGES[type_], apass=apass, astop=astop, fs=FS, order=n)
            assert d.status == "ok" and d.order == n, (n, d.reason)
            _, h = signal.sosfreqz(scipy_design(family, type_, EDGES[type_], n, apass, astop), worN=grid, fs=FS)
            # The elliptic prototype's series give its levels to about 1e-6 dB;
            # scipy's own rounding reaches 1e-8 (an order-1 Chebyshev II band
            # stop with 90 dB passes 0 Hz at 0.999999992 there, exactly 1 here).
            tolerance = 1e-6 if family == "elliptic" else 2e-8
            assert np.max(np.abs(d.response(grid) - h)) < tolerance, (n, apass, astop)
            # What the stop bands reach, below the pass band's 0 dB.
            stop = np.concatenate([np.linspace(lo, hi, 2001) for kind, lo, hi, _ in d.bands if kind == "stop"])
            reached = -20 * np.log10(np.max(np.abs(d.response(stop))))
            assert abs(reached - d.stop_attenuation) < 0.01


ESTIMATORS = {"butterworth": signal.buttord, "cheby1": signal.cheb1ord, "cheby2": signal.cheb2ord}


def test_the_estimate_is_the_minimum_designs_order_and_scipys():
    for spec in random_specs(240, seed=7):
        d = virelance.design(**spec)
        estimate = virelance.estimate_order(**{k: v for k, v in spec.items()})
        assert estimate == d.order
        assert d.stop_attenuation >= spec["astop"] - 1e-6, spec
        # (For band-stop specifications scipy's estimators first move the pass
        # edges inward to lower the order; the module keeps the edges typed.)
        if spec["family"] in ESTIMATORS and spec["type"] != "bandstop":
            f = (spec["f1"], spec["f2"], spec["f3"], spec["f4"])
            wp, ws = critical(spec["type"], f)
            n, _ = ESTIMATORS[spec["family"]](wp, ws, spec["apass"], spec["astop"], fs=spec["fs"])
            assert estimate == n, spec


def test_the_estimate_stands_where_the_design_fails():
    spec = dict(family="butterworth", type="lowpass", f1=1000, f2=1001, astop=120)
    assert virelance.design(**spec).status == "failed"
    assert virelance.estimate_order(**spec) == signal.buttord(1000, 1001, 1.0, 120.0, fs=48000)[0]
    with pytest.raises(ValueError, match="order"):
        virelance.design(**spec, order=0)
