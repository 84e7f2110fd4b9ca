"""The program's windows as the window manager holds them: their frames on the screen, which one
is active, which are minimised. Read with xdotool, xprop and xwininfo, as a user's desktop
would show them."""

import re
import subprocess


class WindowManager:
    def __init__(self, environment, pid=None):
        self.environment = environment
        self.pid = pid  # of the program, once it runs: only its windows are looked for

    def _run(self, *command):
        return subprocess.run(command, env=self.environment, capture_output=True,
                              text=True).stdout

    def windows(self, title, only_visible=True):
        """The program's client windows with exactly this title."""
        arguments = ["xdotool", "search", "--all"] + (["--onlyvisible"] if only_visible else [])
        if self.pid is not None:
            arguments += ["--pid", str(self.pid)]
        found = self._run(*arguments, "--name", "^%s$" % re.escape(title)).split()
        return [int(window) for window in found]

    def window(self, title):
        found = self.windows(title)
        if len(found) != 1:
            raise AssertionError("%d windows %r on the screen" % (len(found), title))
        return found[0]

    def title(self, window):
        return self._run("xdotool", "getwindowname", str(window)).strip()

    def active_window(self):
        active = self._run("xdotool", "getactivewindow").strip()
        return int(active) if active else None

    def active_title(self):
        active = self.active_window()
        return self.title(active) if active else None

    def minimised(self, window):
        return "_NET_WM_STATE_HIDDEN" in self._run("xprop", "-id", str(window), "_NET_WM_STATE")

    def _cardinals(self, *arguments):
        text = self._run("xprop", *arguments)
        if "=" not in text:
            return None
        return [int(value) for value in text.split("=", 1)[1].split(",")]

    def work_area(self):
        """x, y, width, height of the desktop's area for windows."""
        return tuple(self._cardinals("-root", "_NET_WORKAREA")[:4])

    def screen(self):
        """0, 0, width, height of the whole screen."""
        info = self._run("xwininfo", "-root")
        value = lambda name: int(re.search(name + r":\s+(\d+)", info).group(1))
        return 0, 0, value("Width"), value("Height")

    def frame(self, window):
        """x, y, width, height of the whole window, the window manager's frame included; None
        while the window manager has not framed it yet."""
        extents = self._cardinals("-id", str(window), "_NET_FRAME_EXTENTS")
        info = self._run("xwininfo", "-id", str(window))
        if extents is None or "IsViewable" not in info:
            return None
        value = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
        x, y = value("Absolute upper-left X"), value("Absolute upper-left Y")
        width, height = value("Width"), value("Height")
        left, right, top, bottom = extents
        return x - left, y - top, width + left + right, height + top + bottom

    def centring_error(self, window):
        """How many pixels (right, down) the window's frame stands off the place that centres
        it on the work area, the halves rounded down; None while it is not framed yet."""
        frame = self.frame(window)
        if frame is None:
            return None
        x, y, width, height = frame
        ax, ay, area_width, area_height = self.work_area()
        return (x - ax) - (area_width - width) // 2, (y - ay) - (area_height - height) // 2
