// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/WindowColors.h"

#include "platform/ColorNumber.h"
#include "store/Settings.h"

#include <QWidget>

namespace quillory {

// Replaces just the Window role in a copy of the window's palette, so its other colours stay.
// applyStoredColors reads the settings once and takes both colours from that reading.
void paintBackground(QWidget& window, const QColor& color)
{
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, color);
    window.setPalette(colours);
}

void applyStoredColors(QWidget& window, const Settings& settings,
                       const std::function<void(const QColor&)>& paintText)
{
    const SettingValues values = settings.read();
    if (const auto colour = values.get(Settings::Colors::Forms))
        paintBackground(window, colorFromNumber(*colour));
    // Calling an empty std::function throws, and the default argument is empty.
    if (paintText) {
        if (const auto colour = values.get(Settings::Colors::Text))
            paintText(colorFromNumber(*colour));
    }
}

} // namespace quillory
