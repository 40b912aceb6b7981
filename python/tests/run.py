"""Runs the package's pytest suite in a private scratch folder: pytest's
temporary folders, the programs' $TMPDIR and anything else a test writes
land there, and it is removed afterwards. No cache is written beside the
tests."""

import os
import shutil
import sys
import tempfile

import pytest



def main():
    here = os.path.dirname(os.path.abspath(__file__))
    scratch = tempfile.mkdtemp(prefix="virelance-pytest-")
    try:
        os.environ["TMPDIR"] = scratch
        tempfile.tempdir = scratch
        os.chdir(scratch)
        status = pytest.main([here, "-q", "-p", "no:cacheprovider", "--basetemp", os.path.join(scratch, "pytest"),
                              *sys.argv[1:]])
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return status


# Worker processes started by spawning (dask's) import this file again as
# their main module: only the first run is the test run.
if __name__ == "__main__":
    sys.exit(main())
