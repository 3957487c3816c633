#pragma once

class QWidget;

// The look both windows share: MS Sans Serif 8 pt where the system has it, otherwise the
// system's sans-serif at the same size, on the button-face colour, as in a dialog.
void ApplyFormLook(QWidget *form);
