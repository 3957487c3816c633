#!/usr/bin/python3
"""The photo window as a person uses it, with a real mouse and keyboard through the X server:
«Фото…» from the menu, «Открыть…» and a path typed into the file dialog, a line dragged across
the background (nothing to read, and it says so), a line dragged along the body from its far end,
a band's swatch pressed and another colour chosen for it (the readings follow), a reading
deselected with Ctrl+click (and «Применить» waits for one), a drag held while Ctrl+V
pastes a second photo (the new photo's line stays as found), «Применить», and the main window
shows the reading. Run by atspi_program.sh with the program
already started and TSVETOLIN_PHOTO_SAMPLE naming the sample photo tool; it ends the program
through «Выход»."""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

from atspi_support import application, check, click, find, failures, walk, wait_for

SAMPLE, PASTED_SAMPLE = 6, 7
folder = tempfile.mkdtemp()


def sample(number):
    """A drawn photo: its path, the ends of its body and its reading."""
    path = os.path.join(folder, f"resistor{number}.jpg")
    printed = subprocess.run([os.environ["TSVETOLIN_PHOTO_SAMPLE"], path, str(number)],
                             check=True, capture_output=True, text=True).stdout.splitlines()
    return path, [float(v) for v in printed[0].split()[1:]], printed[1].split(" ", 1)[1]


photo_path, body, reading = sample(SAMPLE)
pasted_path, _, pasted_reading = sample(PASTED_SAMPLE)
PHOTO_SIZE = (1024, 768)

app = wait_for(application, "the program does not show up on the accessibility bus")
wait_for(lambda: find(app, "combo box", "Допуск"), "no selector named Допуск")
subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                "^Цветолин$"], check=True, capture_output=True)


def window(name):
    for node in app:
        if node is not None and node.name == name:
            return node
    return None


def named(root, role, name):
    for node in walk(root):
        try:
            if node is not None and node.getRoleName() == role and node.name == name:
                return node
        except GLib.GError:  # gone while the window changed
            continue
    return None


def readings(box):
    for _ in range(5):
        found = named(box, "list", "Прочтения")
        try:
            return [item.name for item in found if item is not None] if found else []
        except GLib.GError:  # the list refilled while it was read: read it again
            continue
    return []


def first_reading(box):
    """The first reading listed, or None: read once, as the list may change between two looks."""
    listed = readings(box)
    return listed[0] if listed else None


def drag(photo, start, end, halfway=None):
    """A press at start, a move and a release at end: points in the photo's own pixels.
    halfway, if given, is done with the button held, halfway along."""
    extents = photo.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    scale = min(extents.width / PHOTO_SIZE[0], extents.height / PHOTO_SIZE[1])
    left = extents.x + (extents.width - PHOTO_SIZE[0] * scale) / 2
    top = extents.y + (extents.height - PHOTO_SIZE[1] * scale) / 2
    points = [(round(left + x * scale), round(top + y * scale)) for x, y in
              (start, ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2), end)]
    subprocess.run(["xdotool", "mousemove", str(points[0][0]), str(points[0][1]), "mousedown", "1"],
                   check=True)
    for x, y in points[1:]:
        time.sleep(0.1)
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
        if halfway:
            halfway()
            halfway = None
    time.sleep(0.1)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)


def ctrl_click(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(extents.x + extents.width // 2),
                    str(extents.y + extents.height // 2), "keydown", "ctrl", "click", "1",
                    "keyup", "ctrl"], check=True)


def enabled(node):
    return node.getState().contains(pyatspi.STATE_ENABLED)


print("opening the photo window from the menu", flush=True)
menu_item = wait_for(lambda: next((n for n in walk(window("Цветолин"))
                                   if n is not None and n.getRoleName() == "menu item"
                                   and n.name == "Фото…"), None), "no menu item «Фото…»")
click(menu_item)
box = wait_for(lambda: window("Фото резистора"), "«Фото…» opens no window «Фото резистора»")

print("opening a photo through the file dialog", flush=True)
click(wait_for(lambda: named(box, "push button", "Открыть…"), "no button «Открыть…»"))
wait_for(lambda: window("Открыть фото резистора"), "«Открыть…» opens no file dialog")
time.sleep(0.5)
subprocess.run(["xdotool", "type", "--delay", "40", photo_path], check=True)
subprocess.run(["xdotool", "key", "Return"], check=True)
wait_for(lambda: readings(box), "the opened photo gives no reading", timeout=10)
if not readings(box)[0].startswith(f"{reading} — "):
    sys.exit(f"FAIL: the photo reads {readings(box)!r}, not {reading!r} first")

print("dragging lines with the mouse", flush=True)
photo = named(box, "filler", "Фото") or next(n for n in walk(box) if n is not None and n.name == "Фото")
drag(photo, (30, 30), (990, 60))
wait_for(lambda: not readings(box) and any(
    n is not None and n.name.endswith("Полосы не найдены: проведите линию вдоль корпуса")
    for n in walk(box)), f"a line across the background reads {readings(box)!r}", timeout=5)
drag(photo, (body[2], body[3]), (body[0], body[1]))
wait_for(lambda: (first_reading(box) or "").startswith(f"{reading} — "),
         f"the line along the body reads {readings(box)!r}", timeout=5)

print("correcting a band through its swatch", flush=True)
# Sample 6 is yellow, brown, red, silver, brown: 4,12 Ом 1%. The fourth band said to be gold
# makes it 41,2 Ом 1%.
swatch = wait_for(lambda: next((n for n in walk(box) if n is not None
                                and n.getRoleName() == "push button"
                                and n.name == "Полоса 4: серебристый"), None),
                  "no swatch named «Полоса 4: серебристый»")
click(swatch)


def choose_in_menu(name):
    """Walks down the open popup menu with the arrow key, as a screen reader user does, until
    the item it says has the focus is name, and takes it. A popup menu is no window of the
    program's on the accessibility bus: its items are heard through their focus events."""
    heard = []

    def on_focus(event):
        if event.detail1 and event.source is not None:
            heard.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    try:
        for _ in range(14):
            subprocess.run(["xdotool", "key", "Down"], check=True)
            end = time.time() + 0.5
            while time.time() < end and not heard:
                GLib.MainContext.default().iteration(False)
                time.sleep(0.02)
            if heard and heard[-1] == name:
                subprocess.run(["xdotool", "key", "Return"], check=True)
                return
            heard.clear()
    finally:
        pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    sys.exit(f"FAIL: the menu offers no «{name}»")


time.sleep(0.5)
choose_in_menu("золотистый")
wait_for(lambda: first_reading(box) == "41,2 Ом 1%",
         f"the band said to be gold reads {readings(box)!r}", timeout=5)
wait_for(lambda: any(n is not None and n.name == "Полоса 4: золотистый" for n in walk(box)),
         "the swatch does not say «Полоса 4: золотистый»", timeout=5)
reading = "41,2 Ом 1%"

print("deselecting the reading", flush=True)
apply = named(box, "push button", "Применить")
listed = named(box, "list", "Прочтения")
first = next(item for item in listed if item is not None)
ctrl_click(first)
wait_for(lambda: not enabled(apply), "«Применить» stays enabled with no reading chosen", timeout=5)
click(first)
wait_for(lambda: enabled(apply), "«Применить» stays disabled with a reading chosen", timeout=5)

print("pasting a photo in the middle of a drag", flush=True)
# A link to the second photo on the clipboard, as a file manager's «Копировать» puts it; xclip
# stays in the background to hand it over.
clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-t", "text/uri-list",
                              "-i"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
clipboard.stdin.write(f"file://{pasted_path}\r\n".encode())
clipboard.stdin.close()
time.sleep(0.5)


def paste():
    subprocess.run(["xdotool", "key", "ctrl+v"], check=True)
    wait_for(lambda: (first_reading(box) or "").startswith(f"{pasted_reading} — "),
             f"the pasted photo reads {readings(box)!r}, not {pasted_reading!r}", timeout=5)


# From the end of the line along the body, out to the background, pasting on the way: the rest
# of the drag must not move the new photo's line.
drag(photo, (body[0], body[1]), (990, 60), halfway=paste)
time.sleep(0.5)
clipboard.terminate()
check("the first reading of the pasted photo after the drag",
      (first_reading(box) or "").split(" — ")[0] or None, pasted_reading)
reading = pasted_reading

print("applying the reading", flush=True)
click(named(box, "push button", "Применить"))
wait_for(lambda: find(app, "label", f"Результат: {reading}"),
         f"«Применить» does not show {reading} in the main window", timeout=5)
if failures:
    print("FAIL:\n  " + "\n  ".join(failures))
    sys.exit(1)
subprocess.run(["xdotool", "key", "Escape"], check=True)  # the photo window goes
time.sleep(0.5)
click(find(app, "push button", "Выход"))
print(f"photo window: opened, read, redrawn by hand and applied: {reading}")
