#pragma once

#include <QPixmap>

// The pictures are compiled in from their XPM sources: no file, plugin or format probe at
// start-up.
QPixmap ApplicationIcon(); // 32 x 32, 16 colours
QPixmap MakerLogo();       // 73 x 72, true colour
