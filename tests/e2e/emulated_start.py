#!/usr/bin/python3
"""The start of a cross-built program under its emulator (qemu-user), on a real X server with a
window manager: the splash window comes first, then the count dialog in front of it; a
screenshot of each.

    dbus-run-session -- emulated_start.py --emulator qemu-aarch64 --program build/app/leontief
                                          --shots build/screenshots
"""

import argparse
import subprocess
import sys

from desktop import Desktop, wait_until

COUNT = "Отрасли экономики"


def program_windows(desktop, pid):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                            env=desktop.environment(), capture_output=True, text=True)
    return result.stdout.split()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--emulator", nargs="+", default=[])
    parser.add_argument("--program", required=True)
    parser.add_argument("--shots", required=True)
    arguments = parser.parse_args()
    with Desktop(arguments.shots) as desktop:
        program = desktop.start_program(arguments.program, arguments.emulator)
        # An emulated program starts slowly: generous bounds.
        wait_until(lambda: program_windows(desktop, program.pid), "the splash window", 90)
        if COUNT in desktop.visible_titles():
            raise RuntimeError("the count dialog came before the splash window")
        # The splash picture's first paint under the emulator.
        subprocess.run(["sleep", "2"], check=True)
        desktop.screenshot("splash")
        wait_until(lambda: COUNT in desktop.visible_titles(), "the count dialog", 90)
        # The dialog's first paint under the emulator.
        subprocess.run(["sleep", "2"], check=True)
        print(desktop.screenshot("count-dialog"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
