"""A private desktop for the end-to-end tests: an X server, a window manager, an accessibility
bus and the program, started as on a user's machine and ended by their process ids."""

import os
import re
import secrets
import select
import shutil
import signal
import subprocess
import tempfile
import time


class Desktop:
    # The window managers the roads run under, as a user's session starts them; "weston" is a
    # Wayland compositor in a window of the X server, whose keys and clicks reach the program
    # as a Wayland seat's input.
    WINDOW_MANAGERS = {"openbox": ["openbox", "--sm-disable"], "fluxbox": ["fluxbox"],
                       "icewm": ["icewm"]}
    WAYLAND_SOCKET = "leontief-e2e"

    def __init__(self, shots_dir, environment=None, window_manager="openbox"):
        self.window_manager = window_manager
        self.shots_dir = shots_dir
        self.extra_environment = environment or {}
        self.processes = []
        self.display = None
        self.runtime_dir = tempfile.mkdtemp(prefix="leontief-e2e-")

    def __enter__(self):
        self._start_x_server()
        self._give_russian_letters_keys()
        if self.window_manager == "weston":
            self._start_compositor()
        else:
            # The window manager's own settings, fresh each run, not the user's.
            self._start(self.WINDOW_MANAGERS[self.window_manager], home=self.runtime_dir)
            self._wait_for(lambda: self._window_manager_running(), "the window manager")
            self._wait_for_the_panels()
        self._start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        time.sleep(0.5)
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)
        return False

    # The X server has no window manager then: its keyboard focus follows the pointer, which
    # stays on the compositor's window.
    def _start_compositor(self):
        width, height = 1280, 1024  # the whole X screen
        self._start(["weston", "--no-config", "--backend=x11-backend.so", "--use-pixman",
                     "--socket=" + self.WAYLAND_SOCKET, "--width=%d" % width,
                     "--height=%d" % height, "--idle-time=0",
                     # What clients ask of the compositor, as it received it: the app ids.
                     "--log=" + self.compositor_log(), "--logger-scopes=log,proto"])
        socket = os.path.join(self.runtime_dir, self.WAYLAND_SOCKET)
        self._wait_for(lambda: os.path.exists(socket), "the Wayland compositor")
        self.xdotool("mousemove", str(width // 2), str(height // 2))
        self.extra_environment.update({"WAYLAND_DISPLAY": self.WAYLAND_SOCKET,
                                       "QT_QPA_PLATFORM": "wayland"})

    def compositor_log(self):
        return os.path.join(self.runtime_dir, "weston.log")

    def wayland_app_ids(self):
        """The app ids the compositor was given for the client's windows, in order."""
        with open(self.compositor_log(), encoding="utf-8", errors="replace") as log:
            return re.findall(r'xdg_toplevel@\d+\.set_app_id\("([^"]*)"\)', log.read())

    def environment(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env["XAUTHORITY"] = os.path.join(self.runtime_dir, "client.xauth")
        env["XDG_RUNTIME_DIR"] = self.runtime_dir
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        for inherited in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR"):
            env.pop(inherited, None)
        env.update(self.extra_environment)
        return env

    # emulator: the command that runs a program built for another processor (qemu-user), if any.
    def start_program(self, program, emulator=()):
        return self._start([*emulator, program], keep_output=True)

    # The X server writes its display number to the pipe once it accepts clients, and may
    # write the digits and the newline separately: the pipe stays open until the newline (or
    # the end of file) has come, since the server dies when it cannot write the rest.
    #
    # Only holders of a fresh cookie may connect, so no other process on the machine can type
    # into this desktop or read its screen. The server takes every cookie of its file whatever
    # display the entry names; the clients' file names the display the server chose. The server
    # must not reset when its last client leaves (the keymap is set before the window manager
    # connects), or a client connecting during the reset is refused.
    def _start_x_server(self):
        cookie = secrets.token_hex(16)
        server_authority = os.path.join(self.runtime_dir, "server.xauth")
        self._add_cookie(server_authority, ":0", cookie)
        read_end, write_end = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-auth", server_authority, "-noreset",
             "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(server)
        text = b""
        deadline = time.monotonic() + 20
        try:
            while not text.endswith(b"\n"):
                ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
                if not ready:
                    raise RuntimeError("the X server did not start")
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                text += chunk
        finally:
            os.close(read_end)
        number = text.decode().strip()
        if not number.isdigit():
            raise RuntimeError("the X server gave no display number")
        self.display = ":" + number
        self._add_cookie(os.path.join(self.runtime_dir, "client.xauth"), self.display, cookie)

    # xdotool types a letter the keymap lacks by remapping a spare key for that one keystroke; a
    # client busy at that moment reads the key with the old map and gets another letter, and
    # every remapping makes the window manager grab its keys again. So the Russian letters get
    # keys of their own once, before any client starts: typing them then changes no map.
    def _give_russian_letters_keys(self):
        keymap = subprocess.run(["xmodmap", "-pke"], env=self.environment(), check=True,
                                capture_output=True, text=True).stdout
        spare = []
        for line in keymap.splitlines():
            code, _, symbols = line.partition("=")
            symbols = symbols.split()
            if not symbols or symbols[0].startswith("XF86"):
                spare.append(int(code.split()[1]))
        letters = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"
        if len(spare) < len(letters):
            raise RuntimeError("the X server's keymap has too few spare keys")
        assignments = "".join("keycode %d = U%04X U%04X\n" % (code, ord(letter), ord(letter.upper()))
                              for code, letter in zip(spare, letters))
        subprocess.run(["xmodmap", "-"], input=assignments, env=self.environment(), check=True,
                       text=True)

    @staticmethod
    def _add_cookie(authority, display, cookie):
        subprocess.run(["xauth", "-q", "-f", authority, "add", display, "MIT-MAGIC-COOKIE-1", cookie],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def _start(self, command, keep_output=False, home=None):
        output = None if keep_output else subprocess.DEVNULL
        env = self.environment()
        if home:
            env["HOME"] = home
        process = subprocess.Popen(command, env=env, stdout=output, stderr=output)
        self.processes.append(process)
        return process

    def _window_manager_running(self):
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                env=self.environment(), capture_output=True, text=True)
        return "window id" in result.stdout

    # A session starts programs once its panels stand: the work area they leave must not change
    # after the program has placed a window by it. Settled when it reads the same for 0.4 s.
    def _wait_for_the_panels(self):
        readings = []

        def settled():
            result = subprocess.run(["xprop", "-root", "_NET_WORKAREA"], env=self.environment(),
                                    capture_output=True, text=True)
            readings.append(result.stdout if "=" in result.stdout else None)
            return len(readings) > 4 and readings[-1] is not None and len(set(readings[-5:])) == 1
        self._wait_for(settled, "the work area")

    # Titles of the program's windows on the screen now.
    def visible_titles(self):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                                env=self.environment(), capture_output=True, text=True)
        titles = set()
        for window in result.stdout.split():
            name = subprocess.run(["xdotool", "getwindowname", window], env=self.environment(),
                                  capture_output=True, text=True).stdout.strip()
            if name:
                titles.add(name)
        return titles

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.environment(), check=True)

    def pointer(self):
        """Where the pointer is on the screen, (x, y)."""
        result = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.environment(),
                                capture_output=True, text=True, check=True)
        values = dict(line.split("=", 1) for line in result.stdout.split())
        return int(values["X"]), int(values["Y"])

    def screenshot(self, name):
        os.makedirs(self.shots_dir, exist_ok=True)
        path = os.path.join(self.shots_dir, name + ".png")
        subprocess.run(["import", "-display", self.display, "-window", "root", path],
                       env=self.environment(), check=False, capture_output=True)
        return path

    @staticmethod
    def _wait_for(condition, what, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.1)
        raise RuntimeError("timed out waiting for " + what)


def launcher_entry():
    """The desktop entry the program is installed with: its name without ".desktop" and its
    StartupWMClass, which a dock matches against the windows' app id or X11 class."""
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging")
    [name] = [f for f in os.listdir(folder) if f.endswith(".desktop")]
    with open(os.path.join(folder, name), encoding="utf-8") as entry:
        fields = dict(line.rstrip("\n").split("=", 1) for line in entry if "=" in line)
    return name[:-len(".desktop")], fields.get("StartupWMClass")


def wait_until(condition, what, timeout=20):
    """Polls condition until it holds; the machines are shared, so the bounds are generous."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        try:
            last = condition()
            if last:
                return last
        except Exception as error:  # the accessibility tree changes under our feet
            last = error
        time.sleep(0.05)
    raise AssertionError("timed out waiting for %s (last: %r)" % (what, last))
