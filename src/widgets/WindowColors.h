// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QColor;
class QWidget;

namespace quillory {

class Settings;

// The window's background: the colour its body and frame are painted with.
void paintBackground(QWidget& window, const QColor& color);

// The colours the settings keep for every window, applied as a window loads: the background
// goes on the window, the text colour to paintText, as each window knows which of its captions
// take it. A stored value that is no colour leaves that colour as designed.
void applyStoredColors(QWidget& window, const Settings& settings,
                       const std::function<void(const QColor&)>& paintText = {});

} // namespace quillory
