#pragma once

#include <Qt>

class QWidget;

namespace quillory {

// Moves a window without a title bar while the mouse button pressed on its body is held, by
// the desktop's own move where it follows that button, by hand where it does not.
void DragForm(QWidget* window, Qt::MouseButton button);

} // namespace quillory
