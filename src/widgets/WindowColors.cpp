// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/WindowColors.h"

#include "platform/ColorNumber.h"
#include "store/IniFile.h"
#include "store/Settings.h"

#include <QWidget>

namespace quillory {

void paintBackground(QWidget& window, const QColor& color)
{
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, color);
    window.setPalette(colours);
}

QString applyStoredColors(QWidget& window, const QString& settingsFile,
                          const std::function<void(const QColor&)>& paintText)
{
    if (const auto colour = colorFromText(ReadIni(Settings::Colors::Forms, settingsFile)))
        paintBackground(window, *colour);
    const QString text = ReadIni(Settings::Colors::Text, settingsFile);
    if (paintText) {
        if (const auto colour = colorFromText(text))
            paintText(*colour);
    }
    return text;
}

} // namespace quillory
