"""A folder filtered on a local dask cluster of four worker processes gives
the very files a single process writes."""

import numpy as np
from scipy.io import wavfile

import virelance
from specs import noise

SPEC = dict(family="cheby2", type="highpass", f1=300, f2=500, apass=1, astop=60, format="double")


def make_corpus(folder, count):
    for i in range(count):
        sub = folder / f"part {i % 3}"
        sub.mkdir(parents=True, exist_ok=True)
        channels = 1 + i % 2
        wavfile.write(sub / f"take {i:03d}.wav", 44100, noise((2000 + 37 * i, channels), seed=i))


def test_a_local_cluster_writes_what_one_process_writes(tmp_path):
    from dask.distributed import Client, LocalCluster

    corpus = tmp_path / "corpus"
    make_corpus(corpus, 100)
    alone = virelance.corpus.process_folder(corpus, tmp_path / "alone", **SPEC)
    with LocalCluster(n_workers=4, threads_per_worker=1, processes=True, dashboard_address=None,
                      local_directory=str(tmp_path / "dask")) as cluster, Client(cluster) as client:
        together = virelance.corpus.process_folder(corpus, tmp_path / "cluster", client=client, **SPEC)
        workers = len(client.scheduler_info()["workers"])
    assert workers == 4
    assert len(alone) == len(together) == 100
    for a, b in zip(alone, together):
        assert a.relative_to(tmp_path / "alone") == b.relative_to(tmp_path / "cluster")
        # The same samples, rate and format (the files' PEAK chunks carry the
        # second they were written in).
        (fa, xa), (fb, xb) = wavfile.read(a), wavfile.read(b)
        assert fa == fb and xa.dtype == xb.dtype and np.array_equal(xa, xb)
    # And they are the filter's output.
    fs, x = wavfile.read(sorted(corpus.rglob("*.wav"))[5])
    _, y = wavfile.read(alone[5])
    d = virelance.design(**{k: v for k, v in SPEC.items() if k != "format"}, fs=fs)
    assert np.array_equal(y, virelance.Filter(d, channels=x.shape[1]).process(x, axis=0))


def test_a_refused_specification_fails_the_folder(tmp_path):
    corpus = tmp_path / "corpus"
    make_corpus(corpus, 3)
    try:
        virelance.corpus.process_folder(corpus, tmp_path / "out", family="butterworth", f1=1000, f2=1000)
    except virelance.ProcessError as e:
        assert e.returncode == 4
    else:
        raise AssertionError("a refused specification filtered the folder")
    assert not list((tmp_path / "out").rglob("*.wav"))
