#include "Images.h"

// The XPM files are C source as well as pictures.
#include "icon.xpm"
#include "logo.xpm"

QPixmap ApplicationIcon()
{
    return QPixmap(tsvetolin_icon);
}

QPixmap MakerLogo()
{
    return QPixmap(tsvetolin_logo);
}
