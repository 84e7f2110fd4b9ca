#!/usr/bin/python3
"""The road of one calculation through the Windows program under Wine, on a real X server with
a window manager, driven by real keys and clicks (xdotool); the results read back through
Ctrl+C and the X clipboard. Screenshots of every window go to the shots folder.

    wine_road.py --wine /usr/lib/wine/wine64 --prefix WINEPREFIX --program leontief.exe
                 --shots build/screenshots/wine

Wine 8 moves the X focus to a window only when the window manager maps it while nothing else
of the program has it, so the table and result windows are clicked before they are typed into,
as a user would. The names window, which comes up as the answer to the count dialog's OK, is
typed into at once: it has the keyboard focus, at start-up as after "Новая таблица".
"""

import argparse
import os
import re
import subprocess
import sys
import time

from desktop import Desktop, wait_until

TABLE = "Модель Леонтьева многоотраслевой экономики"
NAMES = "Отрасли"
COUNT = "Отрасли экономики"
RESULTS = "Валовый продукт"
HELP = "Справка"
SPLASH_INTERVAL = 5.0


class WineRoad:
    def __init__(self, desktop, command, environment):
        self.desktop = desktop
        self.command = command
        self.environment = environment
        self.step = 0

    def shot(self, name):
        self.step += 1
        self.desktop.screenshot("%02d-%s" % (self.step, name))

    def run(self, *arguments):
        return subprocess.run(list(arguments), env=self.desktop.environment(),
                              capture_output=True, text=True)

    # The program's windows with this title on the screen. The application window, which has
    # the program's title too, stands for the program on the taskbar and has no size.
    def windows(self, title):
        result = self.run("xdotool", "search", "--onlyvisible", "--name",
                          "^" + re.escape(title) + "$")
        return [w for w in result.stdout.split() if self.geometry(w).get("WIDTH", 0) > 1]

    # Where the X server has the window (xdotool's own position counts the frame twice under
    # some window managers).
    def geometry(self, window):
        result = self.run("xwininfo", "-id", window)
        names = {"Absolute upper-left X": "X", "Absolute upper-left Y": "Y", "Width": "WIDTH",
                 "Height": "HEIGHT"}
        values = {}
        for line in result.stdout.splitlines():
            name, _, value = line.strip().partition(":")
            if name in names:
                values[names[name]] = int(value)
        return values

    def window(self, title):
        found = []

        def on_screen():
            found[:] = self.windows(title)
            return bool(found)
        wait_until(on_screen, "the window " + title)
        return found[0]

    def gone(self, title):
        wait_until(lambda: not self.windows(title), "the window %s to go" % title)

    def origin(self, window, client_height=None):
        values = self.geometry(window)
        x, y, height = values["X"], values["Y"], values["HEIGHT"]
        # Wine draws the menu bar inside the window: the client area lies below it.
        menu = height - client_height if client_height else 0
        return x, y + menu, menu

    def click(self, x, y):
        if self.desktop.pointer() != (x, y):  # --sync would wait for a motion that never comes
            self.desktop.xdotool("mousemove", "--sync", str(x), str(y))
        self.desktop.xdotool("click", "1")
        time.sleep(0.2)

    def key(self, *keys):
        self.desktop.xdotool("key", "--clearmodifiers", *keys)
        time.sleep(0.2)

    def type(self, text):
        self.desktop.xdotool("type", "--delay", "60", text)

    def walk(self):
        started = time.monotonic()
        program = subprocess.Popen(self.command, env={**self.desktop.environment(),
                                                      **self.environment})
        time.sleep(2.5)
        self.shot("splash")

        self.window(COUNT)
        waited = time.monotonic() - started
        # The splash window's timer never ticks early; the count dialog comes after it.
        assert waited >= SPLASH_INTERVAL, "count dialog after %.1f s" % waited
        self.shot("count-dialog")
        self.type("2")
        self.key("Return")

        self.fill_names(["Industry", "Agro"])
        table = self.window(TABLE)
        x, y, menu = self.origin(table, 314)
        self.shot("table")
        cells = [["0.2", "0.3", "100"], ["0.1", "0.4", "200"]]
        for row, values in enumerate(cells):
            for column, text in enumerate(values):
                # The data grid at (184, 96) of the table area, which starts 8 pixels down.
                # Cells of 50 x 24 pixels with their grid lines.
                self.click(x + 184 + 51 * column + 25, y + 104 + 25 * row + 12)
                self.type(text)
                self.key("Return")
        self.shot("table-filled")
        self.click(x + 414 + 60, y + 8 + 259 + 20)  # "Расчет"

        results = self.window(RESULTS)
        self.gone(TABLE)
        rx, ry, _ = self.origin(results)
        self.shot("results")
        # The values column, selected by a click and a Shift+click, copied with Ctrl+C.
        self.click(rx + 145 + 65 + 30, ry + 83 + 12)
        self.desktop.xdotool("keydown", "shift")
        self.click(rx + 145 + 65 + 30, ry + 83 + 25 + 12)
        self.desktop.xdotool("keyup", "shift")
        self.key("ctrl+c")
        copied = self.run("xclip", "-o", "-selection", "clipboard").stdout
        assert copied.replace("\r", "") == "266.666666666667\n377.777777777778\n", repr(copied)
        self.click(rx + 329 + 60, ry + 269 + 20)  # "OK"

        table = self.window(TABLE)
        self.gone(RESULTS)
        x, y, menu = self.origin(table, 314)
        # "Файл", "Новая таблица": the count dialog, then the names window.
        self.click(x + 16, y - menu // 2)
        self.shot("file-menu")
        self.click(x + 40, y + 10)
        self.window(COUNT)
        self.type("3")
        self.key("Return")
        self.fill_names(["A", "B", "C"])

        table = self.window(TABLE)
        x, y, menu = self.origin(table, 314)
        self.shot("table-three-sectors")
        # "Справка", "Справка": the help window, closed again from its title bar.
        self.click(x + 70, y - menu // 2)
        self.click(x + 90, y + 10)
        help_window = self.window(HELP)
        self.shot("help")
        hx, hy, _ = self.origin(help_window)
        self.click(hx + 200, hy + 100)
        self.key("alt+F4")
        self.gone(HELP)
        # "Справка", "О программе": the shell's About box over the table window.
        self.click(x + 70, y - menu // 2)
        self.click(x + 90, y + 10 + 20)
        time.sleep(1.0)
        self.shot("about")
        self.key("Return")
        time.sleep(0.5)
        # "Файл", "Выход".
        self.click(x + 16, y - menu // 2)
        self.click(x + 40, y + 10 + 20)
        status = program.wait(timeout=20)
        assert status == 0, "exit code %d" % status

    # The X window that has the keyboard focus.
    def focused(self):
        return self.run("xdotool", "getwindowfocus").stdout.strip()

    # No click: the window that comes up after the count dialog has the focus, on its first
    # field; what is typed at once lands there (and Enter, the window's OK, brings the table).
    def fill_names(self, names):
        window = self.window(NAMES)
        wait_until(lambda: self.focused() == window, "the keyboard focus on " + NAMES)
        self.shot("names")
        for number, name in enumerate(names):
            if number > 0:
                self.key("Tab")
            self.type(name)
        self.shot("names-typed")
        self.key("Return")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--shots", required=True)
    arguments = parser.parse_args()
    environment = {"WINEPREFIX": arguments.prefix, "WINEDEBUG": "-all",
                   "WINEDLLOVERRIDES": "mscoree,mshtml="}
    # A program started while the prefix's server still runs joins that server's desktop, made on
    # the display of the programs before it: the road's windows would then be placed for that
    # other screen. The server ends a few seconds after its last program.
    subprocess.run([os.path.join(os.path.dirname(arguments.wine), "wineserver"), "-w"],
                   env={**os.environ, "WINEPREFIX": arguments.prefix}, check=True, timeout=60)
    with Desktop(arguments.shots) as desktop:
        WineRoad(desktop, [arguments.wine, arguments.program], environment).walk()
    print("wine road: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
