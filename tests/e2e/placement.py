#!/usr/bin/python3
"""Where the program's windows come up, at a screen scale and under a window manager: each window
opened once and measured, no calculation. Every whole frame stands centred on the work area to
within a pixel; a window larger than the work area stands at its top-left corner, and every one
of its controls can still be reached.

    dbus-run-session -- placement.py --program build/app/leontief --shots DIR
                                     [--scale 1.5] [--window-manager fluxbox]
"""

import argparse
import sys

import pyatspi

import screen_reader as sr
from desktop import Desktop, wait_until
from road import ABOUT, COUNT, ERROR, HELP, NAMES, TABLE, Road


class Placement(Road):
    def __init__(self, desktop, program):
        super().__init__(desktop, program)
        self.faults = []

    # Centred, or at the work area's top-left corner when it does not fit; the errors of every
    # window are gathered, so that one run tells them all.
    def measure(self, what, window):
        error = wait_until(lambda: self.wm.centring_error(window), "%s framed" % what)
        x, y, width, height = self.wm.frame(window)
        ax, ay, area_width, area_height = self.wm.work_area()
        if width > area_width or height > area_height:
            error = (x - ax if width > area_width else error[0],
                     y - ay if height > area_height else error[1])
            what += " (larger than the work area, at its corner)"
        self.centring[what] = error
        if max(abs(error[0]), abs(error[1])) > 1:
            self.faults.append("%s off by %r" % (what, error))

    def reachable(self, name, role):
        node = wait_until(lambda: sr.find(name, role), "control %r" % name)
        x, y = sr.centre(node)
        _, _, screen_width, screen_height = self.wm.screen()
        if not (0 <= x < screen_width and 0 <= y < screen_height):
            self.faults.append("%r off the screen, at %r" % (name, (x, y)))

    def walk(self):
        self.process = self.desktop.start_program(self.program)
        self.wm.pid = self.process.pid
        wait_until(lambda: sr.application() is not None, "the program on the accessibility bus")
        self.measure("splash window", self.new_window(""))
        wait_until(lambda: COUNT in self.titles(), "the count dialog", timeout=30)
        self.measure("count dialog", self.wm.window(COUNT))
        self.shot("count-dialog")
        self.key("ctrl+a")
        self.type("3")
        self.key("Return")
        self.expect_windows([NAMES], [COUNT], "after the count")
        self.measure("names window", self.wm.window(NAMES))
        self.key("Return")
        self.expect_windows([TABLE], [NAMES], "after the names")
        table = self.wm.window(TABLE)
        self.measure("table window", table)
        self.shot("table")
        for name in ("Расчет", "Выход"):
            self.reachable(name, pyatspi.ROLE_PUSH_BUTTON)

        self.type_into_cell("Потребление Aij и конечный продукт Yi", 0, 0, "x")
        self.calculate()
        box = self.new_window(ERROR, before=[table])
        self.measure("the error box", box)
        self.key("Return")
        wait_until(lambda: box not in self.wm.windows(ERROR), "the error box to close")

        self.menu("Справка", "Справка")
        self.expect_windows([HELP], [], "the help window")
        self.measure("help window", self.wm.window(HELP))
        self.menu("Справка", "О программе")
        self.expect_windows([ABOUT], [], "the About box")
        self.measure("About box", self.wm.window(ABOUT))
        self.shot("about")
        self.key("Escape")
        self.expect_windows([TABLE], [ABOUT], "after the About box")
        self.leave()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--shots", required=True)
    parser.add_argument("--scale", default="1")
    parser.add_argument("--window-manager", default="openbox")
    arguments = parser.parse_args()
    environment = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
    if arguments.scale != "1":
        environment["QT_SCALE_FACTOR"] = arguments.scale
        sr.SCALE = float(arguments.scale)
    with Desktop(arguments.shots, environment, arguments.window_manager) as desktop:
        placement = Placement(desktop, arguments.program)
        try:
            placement.walk()
        finally:
            print("placement errors (right, down) in pixels at scale %s under %s: %s"
                  % (arguments.scale, arguments.window_manager, placement.centring))
    print("placement errors (right, down) in pixels at scale %s under %s: %s"
          % (arguments.scale, arguments.window_manager, placement.centring))
    if placement.faults:
        print("misplaced:\n  " + "\n  ".join(placement.faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
