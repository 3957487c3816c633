#!/usr/bin/python3
"""What a person meets with a real mouse and keyboard, through the X server: a click on a band
of the picture leaves its list open, the Tab key follows the screen in every band mode, Enter
presses the focused button, and typing into a selector that shows the prompt replaces it.
Run by atspi_program.sh with the program already started; it ends the program through
«Выход» and Enter."""
import subprocess
import sys
import time

import pyatspi

from atspi_support import (application, check, click, controls, failures, find, press_keys,
                           text_of, wait_for)

app = wait_for(application, "the program does not show up on the accessibility bus")
wait_for(lambda: find(app, "combo box", "Допуск"), "no selector named Допуск")
subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                "^Цветолин$"], check=True, capture_output=True)
SELECTORS = ["Первая цифра", "Вторая цифра", "Третья цифра", "Множитель", "Допуск"]


def stops():
    """The controls the keyboard can reach, each with the nodes that hold its focus (a
    selector's edit field answers to the selector's name)."""
    found = []
    for node in controls(app):
        role = node.getRoleName()
        if role in ("radio button", "push button", "combo box") or (
                role == "text" and node.name == "Номинал"):
            nodes = [node] + [c for c in node if c is not None and c.getRoleName() == "text"]
            found.append((node.name, nodes))
    return found


STOPS = stops()


def focused():
    """The name of the control with the keyboard focus."""
    for name, nodes in STOPS:
        if any(n.getState().contains(pyatspi.STATE_FOCUSED) for n in nodes):
            return name
    return None


def expanded():
    return [name for name, nodes in STOPS
            if nodes[0].getRoleName() == "combo box"
            and nodes[0].getState().contains(pyatspi.STATE_EXPANDED)]


def row_of_pixels(x, y, width):
    """The screen's pixels from (x, y), width of them, as (r, g, b)."""
    ppm = subprocess.run(["import", "-window", "root", "-crop", f"{width}x1+{x}+{y}",
                          "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    # "P6", width, height, maximum value, each followed by one white space, then the bytes.
    header = ppm.split(None, 4)
    if header[0] != b"P6" or header[3] != b"255":
        sys.exit(f"FAIL: unexpected picture header {header[:4]!r}")
    data = ppm[len(ppm) - 3 * width:]
    return [tuple(data[3 * i:3 * i + 3]) for i in range(width)]


print("choosing five colours", flush=True)
# 1. Five distinct colours, chosen with the keyboard, and «Определить».
for name, downs in [("Первая цифра", 2), ("Вторая цифра", 7), ("Третья цифра", 8),
                    ("Множитель", 4), ("Допуск", 3)]:
    combo = find(app, "combo box", name)
    click([c for c in combo if c.getRoleName() == "text"][0])
    wait_for(lambda: focused() == name, f"{name} does not take the focus", timeout=5)
    press_keys(*["Down"] * downs)
# Red, blue, violet, orange ×1000, green 0.5%.
BAND_COLOURS = [(0xd0, 0x1c, 0x1c), (0x1f, 0x4f, 0xd0), (0x7f, 0x3f, 0xd8), (0xf0, 0x78, 0x18),
                (0x1f, 0x9a, 0x3a)]
picture = find(app, "image", "Резистор")
wait_for(lambda: picture.description == "красный, синий, фиолетовый, оранжевый, зелёный",
         f"the picture reads {picture.description!r}", timeout=5)

print("clicking the bands", flush=True)
# 2. A click on each band, left to right, opens that band's list, and it stays open.
box = picture.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
middle = box.y + box.height // 2
pixels = row_of_pixels(box.x, middle, box.width)
bands = []  # the middle of each run of a band's colour, left to right
run = None
for i, pixel in enumerate(pixels + [(0, 0, 0)]):
    colour = next((c for c in BAND_COLOURS
                   if all(abs(a - b) <= 24 for a, b in zip(pixel, c))), None)
    if run and (colour != run[0] or i == len(pixels)):
        bands.append((run[0], (run[1] + i - 1) // 2))
        run = None
    if colour and not run:
        run = (colour, i)
check("bands found on the picture", [c for c, _ in bands], BAND_COLOURS)
for (colour, x), name in zip(bands, SELECTORS):
    subprocess.run(["xdotool", "mousemove", str(box.x + x), str(middle), "click", "1"],
                   check=True)
    time.sleep(0.5)
    check(f"open half a second after a click on the band of {name}", expanded(), [name])
    press_keys("Escape")
    wait_for(lambda: not expanded(), f"the list of {name} does not close", timeout=5)

print("walking with Tab", flush=True)
# 3. Tab follows the screen in every band mode, entering the switch at the checked mode.
BUTTONS = ["Определить", "Сброс", "Выход", "Номинал"]
for mode, names in [("5 полос", SELECTORS),
                    ("3 полосы", ["Первая цифра", "Вторая цифра", "Множитель"]),
                    ("4 полосы", ["Первая цифра", "Вторая цифра", "Множитель", "Допуск"]),
                    ("6 полос", SELECTORS + ["ТКС"])]:
    click(find(app, "radio button", mode))
    wait_for(lambda: focused() == mode, f"«{mode}» does not take the focus", timeout=5)
    # Out of the switch and back into it: Shift+Tab from the first selector lands on the mode.
    press_keys("Tab")
    wait_for(lambda: focused() == "Первая цифра", f"Tab from «{mode}»: {focused()!r}", timeout=5)
    press_keys("shift+Tab")
    wait_for(lambda: focused() == mode, f"Shift+Tab back: {focused()!r}", timeout=5)
    visited = [focused()]
    for _ in names + BUTTONS:
        before = focused()
        press_keys("Tab")
        end = time.time() + 5
        while focused() == before and time.time() < end:
            time.sleep(0.05)
        visited.append(focused())
    check(f"Tab order with {mode}", visited, [mode] + names + BUTTONS)

print("typing over the prompt", flush=True)
# 4. Typing into a selector that shows the prompt replaces it, and «жел» completes to жёлтый:
# also after a second click, a second later, has put the caret inside the prompt, as a person
# does who clicks where they look.
click(find(app, "push button", "Сброс"))
combo = find(app, "combo box", "Первая цифра")
edit = [c for c in combo if c.getRoleName() == "text"][0]
wait_for(lambda: text_of(edit) == "выберите цвет", "«Сброс» leaves no prompt", timeout=5)
click(edit)
wait_for(lambda: focused() == "Первая цифра", "the first selector does not take the focus",
         timeout=5)
time.sleep(1)
click(edit)
time.sleep(0.3)
# Letters outside the keymap are typed by remapping a key: slowly, or the server drops some.
subprocess.run(["xdotool", "type", "--delay", "150", "жел"], check=True)
press_keys("Return")
wait_for(lambda: combo.description == "жёлтый",
         f"«жел» + Enter reads {combo.description!r}, the field {text_of(edit)!r}", timeout=5)

print("pressing buttons with Enter", flush=True)
# 5. Enter on a focused button presses it: «Сброс», then «Выход», which ends the program.
four = find(app, "radio button", "4 полосы")
click(four)
wait_for(lambda: four.getState().contains(pyatspi.STATE_CHECKED), "«4 полосы» is not checked",
         timeout=5)
for name, downs in [("Вторая цифра", 8), ("Множитель", 3), ("Допуск", 7)]:
    c = find(app, "combo box", name)
    click([e for e in c if e.getRoleName() == "text"][0])
    wait_for(lambda: focused() == name, f"{name} does not take the focus: {focused()!r}",
             timeout=5)
    press_keys(*["Down"] * downs)
press_keys("Tab")
wait_for(lambda: focused() == "Определить", f"Tab from Допуск: {focused()!r}", timeout=5)
press_keys("Return")
wait_for(lambda: find(app, "label", "Результат: 4,70 кОм 5%"),
         "Enter on «Определить» shows no reading", timeout=5)
press_keys("Tab")
wait_for(lambda: focused() == "Сброс", f"Tab from «Определить»: {focused()!r}", timeout=5)
press_keys("KP_Enter")
wait_for(lambda: find(app, "label", "Результат") and not find(app, "label", "Результат: 4,70 кОм 5%"),
         "Enter on «Сброс» does not reset", timeout=5)
if failures:
    print("FAIL:\n  " + "\n  ".join(failures))
    sys.exit(1)
press_keys("Tab")
wait_for(lambda: focused() == "Выход", f"Tab from «Сброс»: {focused()!r}", timeout=5)
press_keys("Return")
print("real input: bands open their lists, Tab follows the screen, Enter presses buttons, "
      "typing replaces the prompt")
