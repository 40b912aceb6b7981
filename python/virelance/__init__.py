"""Virelance IIR filter design, filtering and batch processing.

The design engine of the Virelance effect module, with scipy.signal's
conventions: frequencies in Hz with ``fs=``, second-order sections in the
``output='sos'`` layout (rows ``b0, b1, b2, a0, a1, a2``)::

    import virelance
    d = virelance.design("elliptic", "lowpass", 1000, 1200, apass=0.5, astop=70, fs=48000)
    y = virelance.Filter(d).process(x)          # what scipy.signal.sosfilt(d.sos, x) computes

Designs are the smallest order that meets the specification, exactly as the
module designs them, or with ``order=N`` scipy's butter/cheby1/cheby2/ellip
of that order. ``Filter`` runs a design with the kernel of the
module's audio path (bit for bit ``tarvex-host process --format double``);
``process_file`` is ``tarvex-host process`` itself.
"""

import os
import subprocess

import numpy as np

from . import _virelance
from ._host import host_command

__version__ = _virelance.__version__
abi_version = _virelance.abi_version

__all__ = ["design", "estimate_order", "Design", "Filter", "process_file", "ProcessError", "corpus"]

# The module's family and response-type codes, and the names it takes: the
# command line's, the dialog list's and, for a family, one more (scipy's, or
# spelt out), in any case.
_FAMILIES = {name.lower(): code for code, *names in _virelance._families for name in names}
_TYPES = {name.lower(): code for code, *names in _virelance._types for name in names}
_HOST_FAMILY = {code: command for code, command, *_ in _virelance._families}


def _code(table, name, what):
    try:
        return table[str(name).lower()]
    except KeyError:
        raise ValueError(f"unknown filter {what} {name!r}; expected one of {sorted(set(table))}") from None


class Design:
    """A designed filter: ``status`` ("ok", "invalid" or "failed"), ``reason``
    (why not, in words; empty when ok), ``order``, ``fs``, ``sos`` (n x 6),
    ``zpk`` and the tolerance ``bands`` of its specification."""

    def __init__(self, compiled, spec):
        self._d = compiled
        self.spec = dict(spec)

    status = property(lambda self: self._d.status)
    reason = property(lambda self: self._d.reason)
    order = property(lambda self: self._d.order)
    #: The least attenuation (dB below the peak) the response reaches over
    #: the specification's stop bands: at least astop for a minimum-order
    #: design, whatever the order gives for a design of a given order.
    stop_attenuation = property(lambda self: self._d.stop_attenuation)
    fs = property(lambda self: self._d.fs)
    sos = property(lambda self: self._d.sos)

    @property
    def ok(self):
        return self._d.status == "ok"

    @property
    def zpk(self):
        """Zeros, poles (z-plane) and gain k of the cascade the filter runs."""
        return self._d._zpk()

    @property
    def bands(self):
        """The tolerance scheme: a list of (kind, low_hz, high_hz, limit_db),
        kind "pass" (the response must stay within [limit_db, 0] dB) or
        "stop" (at or below limit_db)."""
        return self._d._bands()

    def response(self, freqs):
        """Complex frequency response at ``freqs`` (Hz), as sosfreqz(sos, worN=freqs, fs=fs)."""
        return self._d._response(np.asarray(freqs, dtype=np.float64))

    def group_delay(self, freqs):
        """Group delay in samples at ``freqs`` (Hz)."""
        return self._d._group_delay(np.asarray(freqs, dtype=np.float64))

    def __repr__(self):
        return f"<virelance.Design {self.spec['family']} {self.spec['type']} order={self.order} status={self.status}>"


def design(family, type, f1, f2, f3=None, f4=None, apass=1.0, astop=80.0, fs=48000.0, order=None):
    """Designs the smallest filter of ``family`` (butterworth, cheby1, cheby2,
    elliptic) and ``type`` (lowpass, highpass, bandpass, bandstop) that meets
    the edges f1..f4 (Hz, roles as in ``tarvex-host``), pass-band ripple
    ``apass`` and stop-band attenuation ``astop`` (dB) at rate ``fs``.

    With ``order=N`` it designs that family's filter of order N as
    scipy.signal's butter/cheby1/cheby2/ellip(N, ...) do from the pass edges
    (Butterworth: their -3 dB points; Chebyshev I: apass; elliptic: apass and
    astop) or, for cheby2, the stop edges and astop; ``stop_attenuation``
    says what its stop bands reach.

    A refused specification is no exception: the design says so in
    ``status`` and ``reason`` and has no sections."""
    if order is not None and int(order) < 1:
        raise ValueError("order must be at least 1 (or None for the smallest that meets the specification)")
    spec = dict(family=family, type=type, f1=f1, f2=f2, f3=f3, f4=f4, apass=apass, astop=astop, fs=fs, order=order)
    compiled = _virelance._design(*_arguments(family, type, f1, f2, f3, f4, apass, astop, fs),
                                  0 if order is None else int(order))
    return Design(compiled, spec)


def _arguments(family, type, f1, f2, f3, f4, apass, astop, fs):
    return (_code(_FAMILIES, family, "family"), _code(_TYPES, type, "type"), float(f1), float(f2),
            0.0 if f3 is None else float(f3), 0.0 if f4 is None else float(f4), float(apass), float(astop),
            float(fs))


def estimate_order(family, type, f1, f2, f3=None, f4=None, apass=1.0, astop=80.0, fs=48000.0):
    """The smallest order of ``family`` that meets the specification (as
    scipy.signal.buttord and its siblings), without designing it: also where
    the design itself fails (too high an order); 0 when it is refused."""
    return _virelance._estimate_order(*_arguments(family, type, f1, f2, f3, f4, apass, astop, fs))


def _planar(x, axis):
    """x as a C-contiguous (channels, frames) float32 or float64 array, and
    how to give a result of that shape the caller's shape back."""
    x = np.asarray(x)
    if x.dtype != np.float32:
        x = x.astype(np.float64, copy=False)
    moved = np.moveaxis(x, axis, -1)
    shape = moved.shape
    flat = np.ascontiguousarray(moved.reshape(-1, shape[-1]) if moved.ndim else moved.reshape(1, 1))

    def back(y):
        return np.moveaxis(y.reshape(shape), -1, axis)

    return flat, back


class Filter:
    """A design running over signals, one state per channel, carried from
    call to call like ``scipy.signal.sosfilt`` with ``zi``.

    ``process(x, axis=-1)`` filters along ``axis``; the other axes hold the
    channels (their sizes multiply to ``channels``). float32 stays float32
    (filtered in double, rounded once), anything else becomes float64. The
    GIL is released while it runs, so Filters on several threads run at
    once."""

    def __init__(self, design, channels=1):
        if not isinstance(design, Design):
            raise TypeError("Filter needs a virelance.Design")
        if int(channels) < 1:
            raise ValueError("channels must be at least 1")
        self.design = design
        self.channels = int(channels)
        self._p = _virelance._Processor(design._d, self.channels)

    @property
    def padlen(self):
        """The padding filtfilt extends each end by (sosfiltfilt's default)."""
        return self._p.padlen

    def _check(self, flat):
        if flat.shape[0] != self.channels:
            raise ValueError(f"the signal has {flat.shape[0]} channel(s), the Filter {self.channels}")

    def process(self, x, axis=-1):
        flat, back = _planar(x, axis)
        self._check(flat)
        return back(self._p.process(flat))

    def reset(self):
        """Puts every channel's state back at rest."""
        self._p.reset()

    def filtfilt(self, x, axis=-1):
        """Zero-phase filtering of whole signals, as scipy.signal.sosfiltfilt
        (odd padding of padlen samples, steady-state initial conditions);
        leaves the running state alone."""
        flat, back = _planar(x, axis)
        self._check(flat)
        return back(self._p.filtfilt(flat))


class ProcessError(RuntimeError):
    """``tarvex-host process`` refused or failed; ``returncode`` is its exit
    status (4: the specification is invalid or its design failed) and the
    message its error line."""

    def __init__(self, message, returncode):
        super().__init__(message)
        self.returncode = returncode


_PROCESS_OPTIONS = {"f1", "f2", "f3", "f4", "apass", "astop", "fs", "family", "type", "format",
                    "container", "dither", "preset", "rate_from_file", "block"}


def process_file(src, dst, **spec):
    """Filters the sound file ``src`` into ``dst`` with ``tarvex-host process``
    itself: the same bits, levels, clipping, dither and output safety (a
    temporary file renamed over ``dst`` when complete, nothing written on a
    refused design). ``spec`` takes design()'s keywords (family, type, f1..f4,
    apass, astop; ``fs`` types a rate, else the file's) and ``format``
    (pcm16, pcm24, float, double), ``container``, ``dither=False``,
    ``preset`` (a .vrl file), ``rate_from_file``, ``block``. Returns what the
    host printed (its level summary); raises ProcessError when it fails."""
    unknown = set(spec) - _PROCESS_OPTIONS
    if unknown:
        raise TypeError(f"process_file() got unexpected keyword(s): {', '.join(sorted(unknown))}")
    args = ["process", os.fspath(src), os.fspath(dst)]
    for key, value in spec.items():
        if value is None:
            continue
        if key == "family":
            args += ["--family", _HOST_FAMILY[_code(_FAMILIES, value, "family")]]
        elif key == "type":
            _code(_TYPES, value, "type")
            args += ["--type", str(value).lower()]
        elif key == "fs":
            args += ["--rate", repr(float(value))]
        elif key == "dither":
            if not value:
                args.append("--no-dither")
        elif key == "rate_from_file":
            if value:
                args.append("--rate-from-file")
        elif key in ("format", "container", "preset", "block"):
            args += ["--" + key, os.fspath(value) if key == "preset" else str(value)]
        else:
            args += ["--" + key, repr(float(value))]
    done = subprocess.run(host_command(args), stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if done.returncode != 0:
        lines = [line for line in done.stderr.splitlines() if "error" in line] or done.stderr.splitlines()
        raise ProcessError(lines[-1] if lines else f"tarvex-host process ended with status {done.returncode}",
                           done.returncode)
    return done.stderr


from . import corpus  # noqa: E402  (it uses process_file)
