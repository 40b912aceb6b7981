"""Random specifications of every family and type, seeded, and a reader for
the WAV files tarvex-host writes."""

import numpy as np

from virelance import _virelance

# Every family and type by its command-line name, LowPass first.
FAMILIES = [command for _, command, *_ in _virelance._families]
TYPES = [command for _, command, *_ in _virelance._types]


def random_specs(count, seed):
    """`count` specifications drawn over the whole audio band: edges from
    20 Hz to 0.45 fs with transition bands of 5 % to 60 %, Apass 0.1-3 dB,
    Astop 20-100 dB, rates 8-96 kHz."""
    rng = np.random.default_rng(seed)
    out = []
    for i in range(count):
        fs = float(rng.choice([8000.0, 22050.0, 44100.0, 48000.0, 96000.0]))
        family = FAMILIES[i % len(FAMILIES)]
        type_ = TYPES[(i // len(FAMILIES)) % len(TYPES)]
        apass = float(rng.uniform(0.1, 3.0))
        astop = float(rng.uniform(20.0, 100.0))
        top = 0.45 * fs
        if type_ in ("lowpass", "highpass"):
            low = float(np.exp(rng.uniform(np.log(50.0), np.log(top / 1.7))))
            high = low * float(rng.uniform(1.05, 1.6))
            f = (low, high, None, None)
        else:
            a = float(np.exp(rng.uniform(np.log(50.0), np.log(top / 6.0))))
            b = a * float(rng.uniform(1.05, 1.6))
            c = b * float(rng.uniform(1.2, 2.5))
            d = c * float(rng.uniform(1.05, 1.6))
            if d > top:
                a, b, c, d = (v * top / d for v in (a, b, c, d))
            f = (a, b, c, d)
        out.append(dict(family=family, type=type_, f1=f[0], f2=f[1], f3=f[2], f4=f[3], apass=apass, astop=astop,
                        fs=fs))
    return out


def noise(shape, seed):
    return np.random.default_rng(seed).uniform(-0.5, 0.5, size=shape)
