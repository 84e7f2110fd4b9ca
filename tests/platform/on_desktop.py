"""Runs a test program on a private desktop of its own: an X server with a window manager, as a
user's machine has, instead of Qt's offscreen platform. Usage: on_desktop.py PROGRAM [ARG...]"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from desktop import Desktop  # noqa: E402


def main():
    with Desktop(shots_dir=None) as desktop:
        return subprocess.run(sys.argv[1:], env=desktop.environment(), timeout=300).returncode


if __name__ == "__main__":
    sys.exit(main())
