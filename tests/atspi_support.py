"""Helpers for the checks that read the running program through AT-SPI and drive it with real
X input (xdotool)."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(what, actual, expected):
    if actual != expected:
        failures.append(f"{what}: {actual!r}, expected {expected!r}")


def wait_for(predicate, what, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    earlier = "".join(f"\n  and before that: {failure}" for failure in failures)
    sys.exit(f"FAIL: {what}{earlier}")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "tsvetolin":
            return app
    return None


def walk(node):
    """The node and all below it. A window that changes while it is walked (a list refilled)
    takes nodes away under the walk: those are left out, as a screen reader would skip them."""
    yield node
    try:
        children = list(node)
    except GLib.GError:
        return
    for child in children:
        if child is not None:
            yield from walk(child)


def controls(app):
    """The main window's controls, by role and name, as a screen reader lists them."""
    frame = next(f for f in app if f.getRoleName() == "frame" and f.name == "Цветолин")
    return [n for n in walk(frame)]


def find(app, role, name):
    for node in controls(app):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press_keys(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)


def click(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(extents.x + extents.width // 2),
                    str(extents.y + extents.height // 2), "click", "1"], check=True)


def focus(combo):
    """Clicks into a selector's edit field and waits until the keyboard is there."""
    edit = [c for c in combo if c.getRoleName() == "text"][0]
    for _ in range(5):  # the first click may only activate the window
        click(edit)
        end = time.time() + 1
        while time.time() < end:
            if any(n.getState().contains(pyatspi.STATE_FOCUSED) for n in (combo, edit)):
                return
            time.sleep(0.05)
    sys.exit(f"FAIL: {combo.name} does not take the focus")
