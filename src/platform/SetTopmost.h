#pragma once

class QWidget;

namespace quillory {

// Keeps the window above all others, or releases it, and shows it without activating it; a
// later show activates it as usual.
void SetTopmost(QWidget* window, bool onTop);

} // namespace quillory
