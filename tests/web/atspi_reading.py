#!/usr/bin/env python3
"""The page as a Linux screen reader reads it: Debian's Chromium (its renderer's accessibility
forced on) or Firefox ESR in a window on Xvfb (not headless), read over AT-SPI as the Linux road
reads the desktop program; window for window, the same roles and names as the Linux program.

  dbus-run-session -- python3 atspi_reading.py --site build-web/site --shots DIR [--browser firefox]
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import pyatspi  # noqa: E402

from desktop import Desktop, wait_until  # noqa: E402

# The windows as the Linux program shows them over AT-SPI (role, the ARIA role that stands for
# it in the page, name; null: any name), as the Chromium road reads them too. A window of the
# page is a dialog where the desktop's is a frame; the rest keeps its role.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "linux-windows.json"),
          encoding="utf-8") as table:
    LINUX = json.load(table)
# The AT-SPI roles Chromium gives for the Linux program's.
PAGE_ROLE = {"frame": {"dialog"}, "dialog": {"dialog"}, "text": {"entry"},
             "push button": {"push button"}, "label": {"label", "static", "section"},
             "menu bar": {"menu bar"}, "menu": {"menu item", "menu"}, "table": {"table"}}


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for child in node:
        yield from walk(child, depth + 1)


BROWSER = {"chromium": "Chromium", "firefox": "Firefox"}
BROWSER_NAME = "Chromium"


def browser():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and BROWSER_NAME.lower() in (app.name or "").lower():
            return app
    return None


def showing_dialog(name):
    app = browser()
    if app is None:
        return None
    for node in walk(app):
        if node.getRoleName() == "dialog" and node.name == name and \
                node.getState().contains(pyatspi.STATE_SHOWING):
            return node
    return None


# A node's name, or for a text of the page's own (which Firefox gives as the text of a section,
# Chromium as a static node named by it), its text.
def name_of(node):
    if node.name or node.getRoleName() not in ("section", "static", "label"):
        return node.name or ""
    try:
        text = node.queryText()
    except NotImplementedError:
        return ""
    return text.getText(0, text.characterCount).replace("\ufffc", "").strip()


def read(dialog):
    return [(node.getRoleName(), name_of(node)) for node in walk(dialog)]


def compare(window, title):
    dialog = wait_until(lambda: showing_dialog(title), "the dialog " + title, 60)
    nodes = read(dialog)
    for role, _, name in LINUX[window]:
        roles = PAGE_ROLE[role]
        if not any(r in roles and (name is None or n == name) for r, n in nodes):
            raise AssertionError("%s: the Linux program's %s %r is not read in the page (%s)"
                                 % (title, role, name, nodes))
    print("%s: %d nodes read, the Linux program's %d controls among them"
          % (title, len(nodes), len(LINUX[window])))
    return dialog


def find(within, role, name):
    for node in walk(within):
        if node.getRoleName() == role and node.name == name:
            return node
    raise AssertionError("no %s %r" % (role, name))


# Its press, as a screen reader runs it (Firefox may list the action a moment after the node).
def press(node):
    def the_press():
        action = node.queryAction()
        for i in range(action.nActions):
            if action.getName(i) in ("press", "click", "activate"):
                return action, i
        return None
    action, index = wait_until(the_press, "the press action of " + node.name, 10)
    action.doAction(index)


# The data typed into the table by the keys: the first arrow makes the first cell current,
# typing opens it, Return closes it.
def fill(desktop, rows):
    desktop.xdotool("key", "Down")
    for i, row in enumerate(rows):
        for j, text in enumerate(row):
            desktop.xdotool("type", text)
            desktop.xdotool("key", "Return")
            if j + 1 < len(row):
                desktop.xdotool("key", "Right")
        if i + 1 < len(rows):
            desktop.xdotool("key", "Down", "Home")


# A fresh profile that asks nothing and fetches nothing of its own, accessibility on.
FIREFOX_PREFS = """
user_pref("accessibility.force_disabled", -1);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("app.update.disabledForTesting", true);
user_pref("intl.accept_languages", "en-US");
"""


def serve(site):
    server = subprocess.Popen([sys.executable, "-u", "-m", "http.server", "0", "--bind",
                               "127.0.0.1", "--directory", site],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = server.stdout.readline()
    port = re.search(r"port (\d+)", line).group(1)
    return server, "http://127.0.0.1:%s/" % port


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--shots", required=True)
    parser.add_argument("--browser", choices=sorted(BROWSER), default="chromium")
    args = parser.parse_args()
    global BROWSER_NAME
    BROWSER_NAME = BROWSER[args.browser]
    os.makedirs(args.shots, exist_ok=True)
    server, url = serve(args.site)
    profile = tempfile.mkdtemp(prefix="leontief-%s-atspi-" % args.browser)
    try:
        with Desktop(args.shots) as desktop:
            env = desktop.environment()
            # The browsers on Linux take their language from the environment: English, a
            # decimal point.
            env["LANGUAGE"] = "en_US"
            env["LANG"] = "C.UTF-8"
            if args.browser == "chromium":
                command = ["chromium", "--force-renderer-accessibility", "--no-first-run",
                           "--no-default-browser-check", "--disable-gpu", "--disable-sync",
                           "--disable-background-networking", "--disable-component-update",
                           "--user-data-dir=" + profile, "--window-size=1200,900",
                           "--app=" + url]
                if os.getuid() == 0:
                    command.append("--no-sandbox")
                env["ACCESSIBILITY_ENABLED"] = "1"
            else:
                with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as prefs:
                    prefs.write(FIREFOX_PREFS)
                command = ["firefox-esr", "--no-remote", "--profile", profile, "--kiosk", url]
                env["GNOME_ACCESSIBILITY"] = "1"
            chromium = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
            try:
                compare("count", "Отрасли экономики")
                desktop.screenshot(args.browser + "-atspi-count")
                desktop.xdotool("type", "5")
                desktop.xdotool("key", "Return")
                compare("names", "Отрасли")
                desktop.screenshot(args.browser + "-atspi-names")
                for _ in range(5):
                    desktop.xdotool("type", "a")
                    desktop.xdotool("key", "Tab")
                desktop.xdotool("key", "Return")
                table = compare("table", "Модель Леонтьева многоотраслевой экономики")
                desktop.screenshot(args.browser + "-atspi-table")
                # A new table of two sectors by the menu's keys, the second worked example.
                desktop.xdotool("key", "F10", "Return", "Return")
                wait_until(lambda: showing_dialog("Отрасли экономики"), "the count dialog", 20)
                desktop.xdotool("type", "2")
                desktop.xdotool("key", "Return")
                wait_until(lambda: showing_dialog("Отрасли"), "the names window", 20)
                for _ in range(2):
                    desktop.xdotool("type", "b")
                    desktop.xdotool("key", "Tab")
                desktop.xdotool("key", "Return")
                table = wait_until(lambda: showing_dialog(
                    "Модель Леонтьева многоотраслевой экономики"), "the table window", 20)
                fill(desktop, [["0.2", "0.3", "100"], ["0.1", "0.4", "200"]])
                desktop.screenshot(args.browser + "-atspi-filled")
                # "Расчет" has no key: a screen reader presses it.
                press(find(table, "push button", "Расчет"))
                results = compare("results", "Валовый продукт")
                texts = [name for role, name in read(results) if role == "table cell"]
                for value in ("266.666666666667", "377.777777777778"):
                    if value not in texts:
                        raise AssertionError("the result %s is not read (%s)" % (value, texts))
                desktop.screenshot(args.browser + "-atspi-results")
            finally:
                chromium.terminate()
                chromium.wait(timeout=10)
    finally:
        server.terminate()
        server.wait()
        subprocess.run(["rm", "-rf", profile], check=False)


if __name__ == "__main__":
    main()
