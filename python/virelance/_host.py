"""Where the package finds tarvex-host and the effect module it loads: in the
build tree, the built programs (named in _built.py, which only the build
tree has); installed, the copies in the package's own _bin folder."""

import os

_HERE = os.path.dirname(os.path.abspath(__file__))


def _programs():
    try:
        from ._built import HOST, MODULE
    except ImportError:
        HOST = os.path.join(_HERE, "_bin", "tarvex-host")
        MODULE = os.path.join(_HERE, "_bin", "libvirelance.so")
    return HOST, MODULE


def host_command(args):
    """The argument vector that runs ``tarvex-host`` with ``args`` (the
    subcommand first) on the package's own module."""
    host, module = _programs()
    return [host, args[0], "--module", module, *args[1:]]
