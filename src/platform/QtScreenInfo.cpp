// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtScreenInfo.h"

#include <QGuiApplication>
#include <QScreen>

namespace quillory {

QRect QtScreenInfo::geometry() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QRect QtScreenInfo::available() const
{
    // Without a primary screen this falls back to geometry(), which then gives its fixed 1024 by
    // 768.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : geometry();
}

double QtScreenInfo::twipsPerPixel() const
{
    // An inch has 1440 twips, so 96 dots per inch give 15 twips per pixel and 144 give 10.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

} // namespace quillory
