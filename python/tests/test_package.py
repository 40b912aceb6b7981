"""The package's face: designs with status and reason, their sections,
roots, response, group delay and tolerance bands; Filter's state, sample
types, channels and axes; process_file as tarvex-host process."""

import os
import threading

import numpy as np
import pytest
from scipy import signal
from scipy.io import wavfile

import virelance
from specs import noise

BAND = dict(family="elliptic", type="bandpass", f1=500, f2=1000, f3=2000, f4=4000, apass=1, astop=60, fs=48000)


@pytest.fixture(scope="module")
def band():
    return virelance.design(**BAND)


@pytest.mark.parametrize("spec, status", [
    (dict(family="butterworth", type="lowpass", f1=1000, f2=1000), "invalid"),
    (dict(family="cheby1", type="highpass", f1=1000, f2=500, apass=3, astop=2), "invalid"),
    (dict(family="elliptic", type="bandpass", f1=500, f2=1000, f3=900, f4=4000), "invalid"),
    (dict(family="butterworth", type="lowpass", f1=1000, f2=1001, astop=120), "failed"),
])
def test_refused_designs_say_why_and_have_no_sections(spec, status):
    d = virelance.design(**spec)
    assert d.status == status
    assert not d.ok and d.order == 0 and d.reason
    assert d.sos.shape == (0, 6)
    # The order estimate stands on its own where the design itself failed.
    assert (virelance.estimate_order(**spec) == 0) == (status == "invalid")


def test_unknown_names_are_errors():
    with pytest.raises(ValueError, match="family"):
        virelance.design("bessel", "lowpass", 1000, 2000)
    with pytest.raises(ValueError, match="type"):
        virelance.design("butterworth", "allpass", 1000, 2000)


def test_a_design_gives_its_sections_roots_and_scheme(band):
    assert band.status == "ok" and band.reason == "" and band.fs == 48000
    assert band.order == virelance.estimate_order(**BAND)
    sos = band.sos
    assert sos.dtype == np.float64 and sos.shape[1] == 6 and np.all(sos[:, 3] == 1.0)
    z, p, k = band.zpk
    assert len(z) == len(p) == 2 * band.order
    assert np.max(np.abs(p)) < 1
    f = np.array([100.0, 750.0, 1500.0, 3000.0, 10000.0])
    w = np.exp(2j * np.pi * f / band.fs)
    from_roots = k * np.prod(1 - z[:, None] / w, axis=0) / np.prod(1 - p[:, None] / w, axis=0)
    assert np.allclose(from_roots, band.response(f), rtol=1e-6, atol=1e-12)
    assert band.bands == [("stop", 0.0, 500.0, -60.0), ("pass", 1000.0, 2000.0, -1.0),
                          ("stop", 4000.0, 24000.0, -60.0)]
    # The group delay against scipy's, on a modest design whose polynomial
    # form scipy can still evaluate.
    low = virelance.design("cheby1", "lowpass", 1000, 3000, astop=40)
    b, a = signal.sos2tf(low.sos)
    grid = np.linspace(10, 2000, 50)
    _, gd = signal.group_delay((b, a), w=grid, fs=low.fs)
    assert np.allclose(low.group_delay(grid), gd, rtol=1e-6)


def test_filter_keeps_its_state_and_starts_afresh_on_reset(band):
    x = noise(5000, seed=1)
    whole = signal.sosfilt(band.sos, x)
    run = virelance.Filter(band)
    pieces = np.concatenate([run.process(x[:1234]), run.process(x[1234:1235]), run.process(x[1235:])])
    assert np.array_equal(pieces, virelance.Filter(band).process(x))
    assert np.allclose(pieces, whole, rtol=0, atol=1e-12)
    run.reset()
    assert np.array_equal(run.process(x), virelance.Filter(band).process(x))


@pytest.mark.parametrize("dtype", [np.float32, np.float64, np.int16])
@pytest.mark.parametrize("shape, axis", [((3000,), -1), ((2, 3000), -1), ((3000, 2), 0), ((2, 3, 3000), 2),
                                         ((3000, 2, 2), 0)])
def test_any_channels_along_any_axis(band, dtype, shape, axis):
    x = (noise(shape, seed=2) * (20000 if dtype == np.int16 else 1)).astype(dtype)
    channels = int(np.prod(shape)) // shape[axis]
    run = virelance.Filter(band, channels=channels)
    y = run.process(x, axis=axis)
    assert y.shape == x.shape
    assert y.dtype == (np.float32 if dtype == np.float32 else np.float64)
    expected = signal.sosfilt(band.sos, x.astype(np.float64), axis=axis)
    assert np.allclose(y, expected, rtol=0, atol=1e-4 * np.max(np.abs(expected)) if dtype == np.float32 else 1e-9)
    two_way = run.filtfilt(x, axis=axis)
    expected = signal.sosfiltfilt(band.sos, x.astype(np.float64), axis=axis)
    assert two_way.shape == x.shape
    assert np.allclose(two_way, expected, rtol=0, atol=1e-4 * np.max(np.abs(expected)) if dtype == np.float32 else 1e-9)


def test_mismatched_channels_and_short_signals_are_errors(band):
    run = virelance.Filter(band, channels=2)
    with pytest.raises(ValueError, match="channel"):
        run.process(np.zeros((3, 100)))
    with pytest.raises(ValueError, match="padlen"):
        run.filtfilt(np.zeros((2, run.padlen)))
    assert run.filtfilt(np.zeros((2, run.padlen + 1))).shape == (2, run.padlen + 1)


def test_threads_filtering_at_once_give_each_their_own_bits(band):
    signals = [noise((2, 40000), seed=10 + i) for i in range(4)]
    alone = [virelance.Filter(band, channels=2).process(x) for x in signals]
    together = [None] * 4

    def work(i):
        run = virelance.Filter(band, channels=2)
        together[i] = np.concatenate([run.process(signals[i][:, :17000]), run.process(signals[i][:, 17000:])],
                                     axis=1)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for a, b in zip(alone, together):
        assert np.array_equal(a, b)


def write_wav(path, x, fs=48000):
    wavfile.write(path, fs, np.ascontiguousarray(x.T))


def test_process_file_is_tarvex_host_process_and_matches_filter(tmp_path, band):
    x = noise((2, 30000), seed=3)
    src, dst = tmp_path / "in put.wav", tmp_path / "out.wav"
    write_wav(src, x)
    summary = virelance.process_file(src, dst, format="double", **{k: v for k, v in BAND.items() if k != "fs"})
    assert "tarvex-host" not in summary or "error" not in summary
    fs, y = wavfile.read(dst)
    assert fs == 48000 and y.dtype == np.float64
    assert np.array_equal(y.T, virelance.Filter(band, channels=2).process(x))
    # Bit for bit what the host itself writes.
    import subprocess

    from virelance._host import host_command
    direct = tmp_path / "direct.wav"
    args = ["process", str(src), str(direct), "--format", "double"]
    for key in ("family", "type", "f1", "f2", "f3", "f4", "apass", "astop"):
        args += ["--" + key, str(BAND[key])]
    subprocess.run(host_command(args), check=True, capture_output=True)
    # (Byte for byte but for the PEAK chunk's time of writing.)
    assert np.array_equal(wavfile.read(direct)[1], y)


def test_process_file_refuses_as_the_host_does(tmp_path):
    src, dst = tmp_path / "in.wav", tmp_path / "out.wav"
    write_wav(src, noise((1, 1000), seed=4))
    dst.write_bytes(b"keep me")
    with pytest.raises(virelance.ProcessError) as refused:
        virelance.process_file(src, dst, family="butterworth", type="lowpass", f1=1000, f2=1000)
    assert refused.value.returncode == 4 and "Invalid Parameters !!" in str(refused.value)
    assert dst.read_bytes() == b"keep me"
    with pytest.raises(virelance.ProcessError) as missing:
        virelance.process_file(tmp_path / "absent.wav", tmp_path / "new.wav")
    assert missing.value.returncode == 1 and not (tmp_path / "new.wav").exists()
    with pytest.raises(TypeError, match="colour"):
        virelance.process_file(src, dst, colour="red")
    assert sorted(os.listdir(tmp_path)) == ["in.wav", "out.wav"]
