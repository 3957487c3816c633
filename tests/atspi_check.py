#!/usr/bin/python3
"""What a screen reader reads of the running program, through AT-SPI: the roles, names,
descriptions and texts of the main window's controls, at start-up and after colours are
chosen with the keyboard. Run by atspi_program.sh, with the program already started."""
import subprocess
import sys
import time

import pyatspi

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
    sys.exit(f"FAIL: {what}")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "tsvetolin":
            return app
    return None


def walk(node):
    yield node
    for child in node:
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


app = wait_for(application, "the program does not show up on the accessibility bus")
wait_for(lambda: find(app, "combo box", "Допуск"), "no selector named Допуск")
# Keys go to the window only once it is on screen and active.
# Keys and clicks go to the window once it is on screen.
subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--name",
               "^Цветолин$"], check=True, capture_output=True)

selectors = ["Первая цифра", "Вторая цифра", "Третья цифра", "Множитель", "Допуск", "ТКС"]
for name in selectors:
    combo = find(app, "combo box", name)
    if combo is None:
        failures.append(f"no combo box named {name!r}; the tree has "
                        + repr([(n.getRoleName(), n.name) for n in controls(app)][:40]))
        continue
    check(f"{name}: description", combo.description, "выберите цвет")
    edit = [c for c in combo if c is not None and c.getRoleName() == "text"]
    check(f"{name}: edit field", len(edit), 1)
    if edit:
        check(f"{name}: edit field name", edit[0].name, name)
        check(f"{name}: edit field text", text_of(edit[0]), "выберите цвет")
    # The fragment label beside it, with nothing chosen yet.
    check(f"{name}: fragment label", find(app, "label", name) is not None, True)

check("result line", find(app, "label", "Результат") is not None, True)
picture = find(app, "image", "Резистор")
check("picture", picture is not None, True)
if picture is not None:
    check("picture description", picture.description,
          "не выбран, не выбран, не выбран, не выбран, не выбран")
for name in ["3 полосы", "4 полосы", "5 полос", "6 полос"]:
    check(f"radio button {name}", find(app, "radio button", name) is not None, True)
for name in ["Определить", "Сброс", "Выход"]:
    check(f"button {name}", find(app, "push button", name) is not None, True)

# Yellow, violet, black, red, gold, chosen with the arrow keys: what a screen reader hears.
for name, downs, colour, fragment in [
    ("Первая цифра", 4, "жёлтый", "4"),
    ("Вторая цифра", 8, "фиолетовый", "7"),
    ("Третья цифра", 1, "чёрный", "0"),
    ("Множитель", 3, "красный", "00"),
    ("Допуск", 7, "золотистый", "5%"),
]:
    combo = find(app, "combo box", name)
    focus(combo)
    press_keys(*["Down"] * downs)
    wait_for(lambda: combo.description == colour, f"{name} does not read {colour}: "
             f"{combo.description!r}", timeout=5)
    wait_for(lambda: find(app, "label", f"{name}: {fragment}"),
             f"no label reads «{name}: {fragment}»", timeout=5)
wait_for(lambda: picture.description == "жёлтый, фиолетовый, чёрный, красный, золотистый",
         f"the picture reads {picture.description!r}", timeout=5)

click(find(app, "push button", "Определить"))
wait_for(lambda: find(app, "label", "Результат: 47,00 кОм 5%"), "no result read out", timeout=5)

# A typed text that is no colour says so.
combo = find(app, "combo box", "Множитель")
focus(combo)
press_keys("ctrl+a", "x", "y", "z", "Return")
wait_for(lambda: combo.description == "Нет такого цвета в списке",
         f"an unknown colour reads {combo.description!r}", timeout=5)

if failures:
    print("FAIL:\n  " + "\n  ".join(failures))
    sys.exit(1)
print("AT-SPI: every selector, label, button and the picture read as they should")
