// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

namespace quillory {

// The screen the card lives on, as window placement needs it.
class ScreenInfo
{
public:
    virtual ~ScreenInfo() = default;
    // The whole screen and the part of it that windows may use, in pixels.
    virtual QRect geometry() const = 0;
    virtual QRect available() const = 0;
    // Twips (1/1440 inch) per pixel: 15 on a 96 dpi screen.
    virtual double twipsPerPixel() const = 0;
};

} // namespace quillory
