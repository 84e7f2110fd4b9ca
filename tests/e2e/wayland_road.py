#!/usr/bin/python3
"""The road of one calculation under a Wayland compositor (weston, in a window of the tests' X
server): real keys through the compositor's seat, controls found, pressed and read over the
accessibility bus. The compositor, not the program, places windows and decides which one is
active, so this road checks neither; it checks everything else the first road does on its way.

    dbus-run-session -- wayland_road.py --program build/app/leontief --shots DIR
"""

import argparse
import sys

import pyatspi

import screen_reader as sr
from desktop import Desktop, launcher_entry, wait_until
from road import COUNT, HELP, NAMES, TABLE, Road, first_example

DATA_GRID = "Потребление Aij и конечный продукт Yi"


class WaylandRoad(Road):
    def __init__(self, desktop, program):
        super().__init__(desktop, program)
        self.centring["results window"] = "placed by the compositor"

    # The windows on the screen as the accessibility bus shows them: a Wayland client's windows
    # are not the X server's.
    def titles(self):
        app = sr.application()
        return {child.name for child in app if child is not None and sr.showing(child)} \
            if app is not None else set()

    # Where windows stand and which is active are the compositor's to decide.
    def expect_centred(self, what, window):
        pass

    def expect_active(self, window, what):
        pass

    # Pointer positions on the compositor's screen are the compositor's own: controls are
    # pressed through their accessible action, as assistive tools do.
    def click_node(self, node):
        sr.press(node)

    # The menu by the keyboard, as a user without a mouse opens it: Alt gives the menu bar the
    # focus. (A menu opened through its accessible action stays shut: a compositor shows a
    # popup only for an input event.)
    def menu(self, top, item):
        bar = wait_until(lambda: sr.find(role=pyatspi.ROLE_MENU_BAR), "the menu bar")
        tops = [child.name for child in bar]
        self.key("alt")
        self.key(*["Right"] * tops.index(top), "Down")

        def in_open_menu():
            for node in sr.find_all(item):
                if node.parent is not None and node.parent.getRole() != pyatspi.ROLE_MENU_BAR:
                    return node
            return None
        node = wait_until(in_open_menu, "menu item %r" % item)
        items = [child for child in node.parent if child.getRole() != pyatspi.ROLE_SEPARATOR]
        self.key(*["Down"] * items.index(node), "Return")

    # The data grid by the keyboard: Tab until it has the focus, an arrow key into its first
    # cell, then each text typed and taken with Enter, the arrows on to the next cell.
    def fill_table(self, rows):
        grid = self.grid(DATA_GRID)
        for _ in range(12):
            if grid.getState().contains(pyatspi.STATE_FOCUSED):
                break
            self.key("Tab")
        wait_until(lambda: grid.getState().contains(pyatspi.STATE_FOCUSED), "the data grid")
        self.key("Down")
        for i, row in enumerate(rows):
            for j, text in enumerate(row):
                self.type(text)
                self.key("Return")
                wait_until(lambda: sr.cell_text(grid, i, j) == text, "cell %d, %d" % (i, j))
                if j + 1 < len(row):
                    self.key("Right")
            if i + 1 < len(rows):
                self.key("Down", *["Left"] * (len(row) - 1))
        self.shot("table")

    # Every window the compositor was told of (the splash and the count dialog by now) carries
    # the desktop entry's name as its app id, which is also the entry's StartupWMClass.
    def expect_launcher_app_id(self):
        entry, startup_class = launcher_entry()
        ids = wait_until(lambda: self.desktop.wayland_app_ids(), "the windows' app ids")
        print("app ids the compositor was given:", ids)
        assert set(ids) == {entry} and startup_class == entry, \
            "app ids %s, the entry %s with StartupWMClass=%s" % (ids, entry, startup_class)

    def start_up(self, count):
        self.process = self.desktop.start_program(self.program)
        wait_until(lambda: sr.application() is not None, "the program on the accessibility bus")
        wait_until(lambda: COUNT in self.titles(), "the count dialog", timeout=30)
        self.shot("count-dialog")
        self.expect_launcher_app_id()
        self.key("ctrl+a")
        self.type(count)
        self.key("Return")
        self.expect_windows([NAMES], [COUNT], "after the count")


def run(desktop, program):
    road = WaylandRoad(desktop, program)
    road.start_up("3")
    # Latin names: the compositor builds its keymap from the X server's layout names, without
    # the keys that the X roads give the Russian letters; the names are only copied anyway.
    names = ["Industry", "Farming", "Transport"]
    road.enter_names(names)
    assert road.headers(3) == (names, names), road.headers(3)
    first_example(road, names)
    road.new_table("2", ["Coal", "Steel"])
    assert road.headers(2) == (["Coal", "Steel"],) * 2, road.headers(2)
    road.menu("Справка", "Справка")
    road.expect_windows([HELP, TABLE], [], "the help window")
    road.shot("help")
    road.leave()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--shots", required=True)
    arguments = parser.parse_args()
    environment = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
    with Desktop(arguments.shots, environment, window_manager="weston") as desktop:
        run(desktop, arguments.program)
    print("the road ran through under Wayland")
    return 0


if __name__ == "__main__":
    sys.exit(main())
