#pragma once

#include <QFont>

// The font of every control in both windows: MS Sans Serif 8 pt where the system has it,
// otherwise the system's sans-serif at the same size.
QFont FormFont();
