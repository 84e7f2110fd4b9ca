#!/usr/bin/python3
"""The road of one calculation as a user walks it, on a real X server with a window manager:
real keys and clicks (xdotool), controls found and texts read over the accessibility bus.

    dbus-run-session -- road.py --program build/app/leontief --shots build/screenshots
                                [--locale ru_RU.UTF-8 --locpath build/locale]
"""

import argparse
import re
import subprocess
import sys
import time

import pyatspi

import screen_reader as sr
from desktop import Desktop, launcher_entry, wait_until
from window_manager import WindowManager

TABLE = "Модель Леонтьева многоотраслевой экономики"
NAMES = "Отрасли"
COUNT = "Отрасли экономики"
RESULTS = "Валовый продукт"
HELP = "Справка"
ABOUT = "О программе " + TABLE
ERROR = "Error"
REPORT = TABLE  # the default error report bears the application's title


class Road:
    def __init__(self, desktop, program):
        self.desktop = desktop
        self.program = program
        self.process = None
        self.step = 0
        self.wm = WindowManager(desktop.environment())
        self.centring = {}
        self.minimising = {}  # what the window manager made of minimising each box
        self.window_classes = {}

    def shot(self, name):
        self.step += 1
        self.desktop.screenshot("%02d-%s" % (self.step, name))

    def titles(self):
        return self.desktop.visible_titles()

    def expect_windows(self, present, absent=(), what=""):
        def holds():
            titles = self.titles()
            return all(t in titles for t in present) and not any(t in titles for t in absent)
        wait_until(holds, "windows %s on the screen and %s not (%s)" % (present, absent, what))

    # Centred by its whole frame, to within a pixel, as it first came up.
    def expect_centred(self, what, window):
        error = wait_until(lambda: self.wm.centring_error(window), "%s framed" % what)
        self.centring[what] = error
        assert max(abs(error[0]), abs(error[1])) <= 1, "%s off centre by %r" % (what, error)

    def expect_active(self, window, what):
        wait_until(lambda: self.wm.active_window() == window,
                   "%r active (%s)" % (self.wm.title(window), what))

    # A click near the bottom left corner of a window that a modal box blocks.
    def click_window(self, window):
        x, y, width, height = self.wm.frame(window)
        self.click_at((x + 12, y + height - 12))

    # The box takes the activation back from a click on the window it blocks; a minimise that
    # the window manager grants all the same is undone, and the box is in front again.
    def expect_box_kept_in_front(self, box, blocked, what, minimise=True):
        self.click_window(blocked)
        self.expect_active(box, "%s, after a click on the window it blocks" % what)
        if not minimise:
            return
        self.desktop.xdotool("windowminimize", str(box))
        try:
            wait_until(lambda: self.wm.minimised(box), "%s minimised" % what, timeout=1.5)
        except AssertionError:  # refused: the box has no minimise function
            self.minimising[what] = "refused"
            self.expect_active(box, "%s, not minimised" % what)
            return
        self.minimising[what] = "minimised, with the window it blocks" if self.wm.minimised(
            blocked) else "minimised alone"
        time.sleep(0.3)  # the window manager's own turn
        # A box has no minimise function: the program brings it back, and the window the
        # manager took along with it, by itself.
        wait_until(lambda: not self.wm.minimised(box) and not self.wm.minimised(blocked),
                   "%s and the window it blocks back from the minimise" % what, timeout=5)
        self.click_window(blocked)
        self.expect_active(box, "%s, minimised, after the window it blocks came back" % what)
        assert not self.wm.minimised(box), "%s still minimised" % what

    # The X11 class (the second string of WM_CLASS) is the desktop entry's name and its
    # StartupWMClass, so a dock shows the window under the launcher's icon.
    def expect_launcher_class(self, window, what):
        entry, startup_class = launcher_entry()
        text = subprocess.run(["xprop", "-id", str(window), "WM_CLASS"], check=True,
                              capture_output=True, text=True,
                              env=self.desktop.environment()).stdout
        classes = re.findall(r'"([^"]*)"', text)
        self.window_classes[what] = classes
        assert classes == ["leontief", entry] and startup_class == entry, \
            "%s: %s, the entry %s with StartupWMClass=%s" % (what, text.strip(), entry,
                                                             startup_class)

    # The one window with this title that was not on the screen before.
    def new_window(self, title, before=()):
        def appeared():
            found = [w for w in self.wm.windows(title) if w not in before]
            return found[0] if len(found) == 1 else None
        return wait_until(appeared, "the window %r" % title)

    def key(self, *keys):
        self.desktop.xdotool("key", "--clearmodifiers", *keys)

    def type(self, text):
        self.desktop.xdotool("type", "--delay", "60", text)

    # `mousemove --sync` waits for the pointer's motion, which never comes when the pointer is
    # already there: then it only clicks.
    def click_at(self, point):
        x, y = point
        if self.desktop.pointer() != (x, y):
            self.desktop.xdotool("mousemove", "--sync", str(x), str(y))
        self.desktop.xdotool("click", "1")

    def click_node(self, node):
        self.click_at(sr.centre(node))

    def click(self, name, role, within=None):
        node = wait_until(lambda: sr.find(name, role, within), "control %r" % name)
        self.click_node(node)

    # Opens the menu bar's item by a click, then clicks its item in the menu that drops down.
    def menu(self, top, item):
        # The help window may lie over the table window's menu bar: bring the table to the
        # front first, as a user clicking it would.
        self.desktop.xdotool("search", "--onlyvisible", "--name", "^%s$" % TABLE,
                             "windowactivate", "--sync")

        def on_menu_bar():
            bar = sr.find(role=pyatspi.ROLE_MENU_BAR)
            return bar is not None and sr.find(top, within=bar)
        self.click_node(wait_until(on_menu_bar, "menu %r" % top))

        def in_open_menu():
            for node in sr.find_all(item):
                if node.parent is not None and node.parent.getRole() != pyatspi.ROLE_MENU_BAR:
                    return node
            return None
        self.click_node(wait_until(in_open_menu, "menu item %r" % item))

    def grid(self, name):
        return wait_until(lambda: sr.find(name, pyatspi.ROLE_TABLE), "grid %r" % name)

    def type_into_cell(self, grid_name, row, column, text):
        cell = sr.cell(self.grid(grid_name), row, column)
        self.click_node(cell)
        self.type(text)
        self.key("Return")

    # The splash window alone for about five seconds, then the count dialog in front of it.
    def start_up(self, count):
        started = time.monotonic()
        self.process = self.desktop.start_program(self.program)
        self.wm.pid = self.process.pid
        wait_until(lambda: sr.application() is not None, "the program on the accessibility bus")
        splash = wait_until(lambda: sr.window(""), "the splash window")
        box = splash.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        assert (box.width, box.height) == (598, 351), (box.width, box.height)
        assert not self.titles() & {NAMES, TABLE, COUNT}, self.titles()
        splash_window = self.new_window("")
        self.expect_centred("splash window", splash_window)
        self.expect_launcher_class(splash_window, "splash window")
        self.shot("splash")
        wait_until(lambda: COUNT in self.titles(), "the count dialog", timeout=30)
        waited = time.monotonic() - started
        assert waited >= 4.5, "the count dialog came after %.1f s, before the splash ended" % waited
        dialog = self.wm.window(COUNT)
        self.expect_centred("count dialog", dialog)
        self.expect_active(dialog, "the count dialog")
        self.expect_launcher_class(dialog, "count dialog")
        self.expect_box_kept_in_front(dialog, splash_window, "the count dialog")
        self.shot("count-dialog")
        self.key("ctrl+a")
        self.type(count)
        self.key("Return")
        self.expect_windows([NAMES], [COUNT], "after the count")
        self.expect_centred("names window", self.wm.window(NAMES))

    # As a user does: the first field has the focus, Tab goes on to the next one.
    def enter_names(self, names, shot="names"):
        for i, name in enumerate(names):
            field = wait_until(lambda: sr.find("Отрасль %d" % (i + 1), pyatspi.ROLE_TEXT),
                               "name field %d" % (i + 1))
            wait_until(lambda: field.getState().contains(pyatspi.STATE_FOCUSED),
                       "the focus in name field %d" % (i + 1))
            self.type(name)
            wait_until(lambda: field.queryText().getText(0, -1) == name,
                       "the name %r in its field" % name)
            self.key("Tab")
        self.shot(shot)
        self.key("Return")
        self.expect_windows([TABLE], [NAMES], "after the names")

    # "Новая таблица" with an accepted count: the names window comes up with the focus in name
    # field 1, so the names can be typed at once.
    def new_table(self, count, names):
        self.menu("Файл", "Новая таблица")
        self.expect_windows([COUNT], [TABLE], "after Новая таблица")
        self.key("ctrl+a")
        self.type(count)
        self.key("Return")
        self.expect_windows([NAMES], [COUNT], "after the new count")
        self.enter_names(names, "names-new-table")

    def fill_table(self, rows):
        for i, row in enumerate(rows):
            for j, text in enumerate(row):
                self.type_into_cell("Потребление Aij и конечный продукт Yi", i, j, text)
        self.shot("table")

    def calculate(self):
        self.click("Расчет", pyatspi.ROLE_PUSH_BUTTON)

    def results(self, n):
        self.expect_windows([RESULTS], [TABLE], "after Расчет")
        if "results window" not in self.centring:
            self.expect_centred("results window", self.wm.window(RESULTS))
        grid = self.grid("Валовый продукт Xi")
        rows = [(sr.cell_text(grid, i, 0), sr.cell_text(grid, i, 1)) for i in range(n)]
        self.shot("results")
        return rows

    def back_to_table(self):
        self.click("OK", pyatspi.ROLE_PUSH_BUTTON)
        self.expect_windows([TABLE], [RESULTS], "after OK")

    def headers(self, n):
        rows = self.grid("Производство")
        columns = self.grid("Потребление")
        return ([sr.cell_text(rows, i, 0) for i in range(n)],
                [sr.cell_text(columns, 0, j) for j in range(n)])

    def error_box(self, text):
        box = wait_until(lambda: sr.find(text), "the error box %r" % text)
        self.shot("error-box")
        assert "Error" in self.titles()
        self.key("Return")
        wait_until(lambda: "Error" not in self.titles(), "the error box to close")
        return box

    # A box over the table window: centred, kept in front, closed with Enter.
    def box_over_the_table(self, what, title, shot, table):
        box = self.new_window(title, before=[table])
        self.expect_centred(what, box)
        self.expect_active(box, what)
        self.shot(shot)
        self.expect_box_kept_in_front(box, table, what)
        self.key("Return")
        wait_until(lambda: box not in self.wm.windows(title), "%s to close" % what)
        self.expect_active(table, "after %s" % what)

    # The table window minimised and restored while the help window is open and active.
    def minimise_and_restore_the_table(self):
        table, help_window = self.wm.window(TABLE), self.wm.window(HELP)
        self.desktop.xdotool("windowactivate", str(help_window))
        self.expect_active(help_window, "before the minimise")
        self.desktop.xdotool("windowminimize", str(table))
        wait_until(lambda: self.wm.minimised(table), "the table window minimised")
        self.desktop.xdotool("windowactivate", str(table))
        wait_until(lambda: not self.wm.minimised(table), "the table window restored")
        self.expect_active(help_window, "after the restore, as before the minimise")

    def leave(self):
        self.click("Выход", pyatspi.ROLE_PUSH_BUTTON)
        code = self.process.wait(timeout=20)
        assert code == 0, "the program ended with %d" % code


# The first worked example, typed into the table of three sectors, its results read back, and
# back to the table.
def first_example(road, names):
    road.fill_table([["0.1", "0.2", "0.1", "100"],
                     ["0.3", "0.1", "0.2", "150"],
                     ["0.2", "0.1", "0.3", "200"]])
    road.calculate()
    results = road.results(3)
    assert results == list(zip(names, ["229.07949790795", "331.589958158996",
                                       "398.535564853557"])), results
    road.back_to_table()


def first_run(desktop, program):
    road = Road(desktop, program)
    road.start_up("3")
    names = ["Промышленность", "Сельское хозяйство", "Транспорт"]
    road.enter_names(names)
    road.expect_centred("table window", road.wm.window(TABLE))
    road.expect_launcher_class(road.wm.window(TABLE), "table window")
    assert road.headers(3) == (names, names), road.headers(3)
    first_example(road, names)
    assert road.headers(3) == (names, names), "names lost on the way back"

    table = road.wm.window(TABLE)
    road.type_into_cell("Потребление Aij и конечный продукт Yi", 0, 0, "x")
    road.calculate()
    road.box_over_the_table("the error box", ERROR, "error-box", table)
    road.type_into_cell("Потребление Aij и конечный продукт Yi", 0, 0, "1")  # a zero pivot
    road.calculate()
    road.box_over_the_table("the default error report", REPORT, "error-report", table)
    road.type_into_cell("Потребление Aij и конечный продукт Yi", 0, 0, "0.1")

    road.menu("Файл", "Новая таблица")
    road.expect_windows([COUNT], [TABLE], "after Новая таблица")
    road.key("Escape")
    road.expect_windows([NAMES], [COUNT], "after Cancel")
    road.key("Return")
    road.expect_windows([TABLE], [NAMES], "back at the unchanged table")
    assert road.headers(3) == (names, names)

    road.menu("Справка", "Справка")
    road.expect_windows([HELP, TABLE], [], "the help window")
    road.expect_centred("help window", road.wm.window(HELP))
    road.shot("help")
    road.minimise_and_restore_the_table()
    road.menu("Справка", "О программе")
    road.expect_windows([ABOUT], [], "the About box")
    about = road.wm.window(ABOUT)
    road.expect_centred("About box", about)
    road.expect_active(about, "the About box")
    road.expect_launcher_class(about, "About box")
    road.shot("about")
    road.expect_box_kept_in_front(about, road.wm.window(TABLE), "the About box")
    road.key("Escape")
    road.expect_windows([TABLE, HELP], [ABOUT], "after the About box")

    road.new_table("2", ["Уголь", "Сталь"])
    assert road.headers(2) == (["Уголь", "Сталь"],) * 2, road.headers(2)
    print("centring errors (right, down) in pixels:", road.centring)
    print("boxes minimised by the window manager:", road.minimising)
    print("WM_CLASS (instance, class):", road.window_classes)
    road.leave()


def decimal_comma_run(desktop, program):
    road = Road(desktop, program)
    road.start_up("2")
    road.enter_names(["Первая", "Вторая"])
    road.fill_table([["0.2", "0.3", "100"], ["0.1", "0.4", "200"]])
    road.calculate()
    road.error_box("Ошибка при вводе потребления/производства")
    road.fill_table([["0,2", "0,3", "100"], ["0,1", "0,4", "200"]])
    road.calculate()
    results = road.results(2)
    assert [value for _, value in results] == ["266,666666666667", "377,777777777778"], results
    road.back_to_table()
    road.leave()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--shots", required=True)
    parser.add_argument("--locale")
    parser.add_argument("--locpath")
    arguments = parser.parse_args()
    environment = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
    if arguments.locale:
        # A desktop's fallback list, as sessions set it: no Wayland compositor runs here, so the
        # program comes up on X11.
        environment = {"LANG": arguments.locale, "LC_ALL": arguments.locale,
                       "QT_QPA_PLATFORM": "wayland;xcb"}
        if arguments.locpath:
            environment["LOCPATH"] = arguments.locpath
    with Desktop(arguments.shots, environment) as desktop:
        if arguments.locale:
            decimal_comma_run(desktop, arguments.program)
        else:
            first_run(desktop, arguments.program)
    print("the road ran through")
    return 0


if __name__ == "__main__":
    sys.exit(main())
