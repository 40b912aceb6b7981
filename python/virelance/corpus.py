"""Filtering a whole folder of sound files, on one machine or a cluster.

The scheduling is dask.distributed's (Debian's python3-distributed), not
ours: every file is one task running process_file, so the outputs are the
files ``tarvex-host process`` writes, whichever worker runs them::

    from dask.distributed import Client
    client = Client("scheduler-host:8786")        # or Client(LocalCluster(...))
    virelance.corpus.process_folder("corpus", "filtered", client=client, family="elliptic", f1=1000, f2=1200)

The folders must be reachable under the same paths from every worker (a
shared file system on a cluster).
"""

import os
import pathlib

from . import process_file


def _one(src, dst, spec):
    process_file(src, dst, **spec)
    return dst


def process_folder(src, dst, client=None, pattern="*.wav", **spec):
    """Filters every file below ``src`` whose name matches ``pattern`` into
    the same relative path below ``dst`` (folders made as needed), with
    process_file's keywords ``spec``. With a dask ``client`` the files are
    tasks on its workers; without one they run here, one after another.
    Returns the outputs, in the sorted order of the inputs; the first
    failure (ProcessError) is raised once every task has ended."""
    src, dst = pathlib.Path(src), pathlib.Path(dst)
    inputs = sorted(p for p in src.rglob(pattern) if p.is_file())
    outputs = [dst / p.relative_to(src) for p in inputs]
    for out in outputs:
        out.parent.mkdir(parents=True, exist_ok=True)
    if client is None:
        return [pathlib.Path(_one(os.fspath(i), os.fspath(o), spec)) for i, o in zip(inputs, outputs)]
    futures = client.map(_one, [os.fspath(p) for p in inputs], [os.fspath(p) for p in outputs], spec=spec,
                         pure=False)
    from dask.distributed import wait

    wait(futures)
    return [pathlib.Path(p) for p in client.gather(futures)]
