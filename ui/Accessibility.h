#pragma once

// Installs the screen reader interfaces of the program's own controls. On Linux, Qt names an
// editable drop-down list after its text, so a screen reader would hear "выберите цвет" five
// times over; the selectors are named after their band instead, with the colour as their
// value, and the resistor picture reads as an image.
void InstallAccessibleInterfaces();
