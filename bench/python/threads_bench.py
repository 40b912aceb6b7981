"""Four Python threads filtering at once against one thread doing the same
work alone: virelance.Filter releases the GIL while it runs, so the ratio
(one thread's time over four threads' time for four times the work each
way) approaches the number of processors, up to 4. Goal: at least 3 on four
or more processors.

    PYTHONPATH=build/python /usr/bin/python3 bench/python/threads_bench.py
"""

import os
import statistics
import threading
import time

import numpy as np

import virelance

THREADS = 4
BLOCK = 1 << 16
BLOCKS = 48


def work(design, x):
    run = virelance.Filter(design)
    for _ in range(BLOCKS):
        run.process(x)


def timed(fn):
    start = time.perf_counter()
    fn()
    return time.perf_counter() - start


def main():
    design = virelance.design("elliptic", "bandpass", 500, 1000, 2000, 4000, apass=1, astop=60, fs=48000)
    signals = [np.random.default_rng(i).standard_normal(BLOCK) for i in range(THREADS)]

    def alone():
        for x in signals:
            work(design, x)

    def together():
        threads = [threading.Thread(target=work, args=(design, x)) for x in signals]
        for t in threads:
            t.start()
        for t in threads:
            t.join()

    ratios = []
    for _ in range(5):
        one, four = timed(alone), timed(together)
        ratios.append(one / four)
    samples = THREADS * BLOCKS * BLOCK
    print(f"processors available: {len(os.sched_getaffinity(0))}")
    print(f"one thread: {samples / one / 1e6:.1f} Msamples/s; four threads: {samples / four / 1e6:.1f} Msamples/s")
    print(f"four threads at once vs one: {statistics.median(ratios):.2f}x (median of {len(ratios)}; goal >= 3)")


if __name__ == "__main__":
    main()
