"""The README's Python example runs as it is shown, and the package
installs under a prefix with `cmake --install` and works from there."""

import os
import pathlib
import subprocess
import sys

import numpy as np

SOURCE = pathlib.Path(os.environ.get("VIRELANCE_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
MARK = "<!-- python example: run verbatim by python/tests/test_readme.py -->"


def readme_example():
    text = (SOURCE / "README.md").read_text()
    after = text[text.index(MARK) + len(MARK):]
    start = after.index("```python\n") + len("```python\n")
    return after[start:after.index("```\n", start)]


def test_the_readme_example_runs_verbatim(tmp_path):
    script = tmp_path / "example.py"
    script.write_text(readme_example())
    done = subprocess.run([sys.executable, str(script)], cwd=tmp_path, capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    assert done.stdout.splitlines()[0] == "ok 4 (5, 6)"
    assert done.stdout.splitlines()[-1] == "invalid f1 and f2 must differ (both 1000 Hz)"


def test_installed_under_a_prefix_it_designs_and_processes(tmp_path):
    binary = os.environ.get("VIRELANCE_BINARY_DIR")
    if binary is None:
        import pytest
        pytest.skip("needs the build tree (VIRELANCE_BINARY_DIR)")
    prefix = tmp_path / "pre fix"
    subprocess.run(["cmake", "--install", binary, "--prefix", str(prefix)], check=True, capture_output=True)
    packages = list(prefix.glob("lib/python3*/dist-packages"))
    assert len(packages) == 1 and (packages[0] / "virelance" / "_bin" / "tarvex-host").exists()
    assert not (packages[0] / "virelance" / "_built.py").exists()
    from scipy.io import wavfile
    wavfile.write(tmp_path / "in.wav", 48000, np.random.default_rng(0).uniform(-0.5, 0.5, 4800))
    code = ("import virelance, sys; assert virelance.__file__.startswith(sys.argv[1]), virelance.__file__; "
            "d = virelance.design('cheby1', 'lowpass', 1000, 1500); print(d.status, d.order); "
            "virelance.process_file('in.wav', 'out.wav', family='cheby1', f1=1000, f2=1500, format='double')")
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    env["PYTHONPATH"] = str(packages[0])
    done = subprocess.run([sys.executable, "-c", code, str(packages[0])], cwd=tmp_path, env=env,
                          capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    assert done.stdout.startswith("ok ")
    assert (tmp_path / "out.wav").exists()
