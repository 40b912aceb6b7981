"""Filtering a folder of files on a local dask.distributed cluster of four
worker processes against one worker, through
virelance.corpus.process_folder (each file one tarvex-host process run).
Goal: at least 3x the throughput with 4 workers on four or more processors.

    PYTHONPATH=build/python /usr/bin/python3 bench/python/dask_bench.py
"""

import os
import pathlib
import shutil
import tempfile
import time

import numpy as np
from scipy.io import wavfile

import virelance

FILES = 64
SECONDS = 6
SPEC = dict(family="elliptic", type="bandpass", f1=500, f2=1000, f3=2000, f4=4000, apass=1, astop=60,
            format="float")


def run(workers, corpus, out):
    from dask.distributed import Client, LocalCluster

    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=None,
                      local_directory=str(out.parent / "dask")) as cluster, Client(cluster) as client:
        client.wait_for_workers(workers)
        start = time.perf_counter()
        virelance.corpus.process_folder(corpus, out, client=client, **SPEC)
        return time.perf_counter() - start


def main():
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="virelance-dask-bench-"))
    try:
        corpus = scratch / "corpus"
        corpus.mkdir()
        rng = np.random.default_rng(0)
        for i in range(FILES):
            wavfile.write(corpus / f"{i:03d}.wav", 48000, rng.uniform(-0.5, 0.5, (48000 * SECONDS, 2)).astype(np.float32))
        one = run(1, corpus, scratch / "one")
        four = run(4, corpus, scratch / "four")
        audio = FILES * SECONDS
        print(f"processors available: {len(os.sched_getaffinity(0))}")
        print(f"1 worker: {audio / one:.0f} s of stereo audio per second; 4 workers: {audio / four:.0f}")
        print(f"4 workers vs 1: {one / four:.2f}x (goal >= 3)")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
