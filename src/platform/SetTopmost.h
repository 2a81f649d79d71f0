// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace quillory {

// Keeps the window above all others, or releases it, and shows it without activating it.
void SetTopmost(QWidget* window, bool onTop);

} // namespace quillory
