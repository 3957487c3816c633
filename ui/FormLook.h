#pragma once

class QColor;
class QWidget;

// The look both windows share: MS Sans Serif 8 pt where the system has it, otherwise the
// system's sans-serif at the same size, on the button-face colour, as in a dialog.
void ApplyFormLook(QWidget *form);

// The colour of text that says something is wrong: a red that stands out from @p background,
// light or dark.
QColor ErrorColour(const QColor &background);
