#!/usr/bin/python3
"""What a screen reader reads of the running program, through AT-SPI: the roles, names,
descriptions and texts of the main window's controls, at start-up and after colours are
chosen with the keyboard. Run by atspi_program.sh, with the program already started."""
import subprocess
import sys
import time

import pyatspi

from atspi_support import (application, check, click, controls, failures, find, focus,
                           press_keys, text_of, wait_for)

app = wait_for(application, "the program does not show up on the accessibility bus")
wait_for(lambda: find(app, "combo box", "Допуск"), "no selector named Допуск")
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

# A typed value that cannot be shown: a screen reader hears that it was not taken, and why.
value = find(app, "text", "Номинал")
check("value field", value is not None, True)
if value is not None:
    for _ in range(5):  # the first click may only activate the window
        click(value)
        time.sleep(0.5)
        if value.getState().contains(pyatspi.STATE_FOCUSED):
            break
    subprocess.run(["xdotool", "type", "--delay", "60", "4753"], check=True)
    press_keys("Return")
    refusal = ("Не принято: 4,753 кОм не записать тремя цифрами; ближайшие стандартные (E24): "
               "4,7 и 5,1 кОм")
    wait_for(lambda: any(n.getRoleName() == "label" and n.description == refusal
                         for n in controls(app)),
             "no label reads the refusal as one", timeout=5)

if failures:
    print("FAIL:\n  " + "\n  ".join(failures))
    sys.exit(1)
print("AT-SPI: every selector, label, button and the picture read as they should")
