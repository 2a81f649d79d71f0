#pragma once

class QWidget;

namespace quillory {

// Moves a window without a title bar while the mouse button pressed on its body is held, by
// the desktop's own move where it offers one, by hand where it does not.
void DragForm(QWidget* window);

} // namespace quillory
