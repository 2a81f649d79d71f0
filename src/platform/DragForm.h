// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMouseEvent;
class QWidget;

namespace quillory {

// Lets the user move a window without a title bar by pressing a mouse button on its body and
// moving the pointer. A press released before the pointer has moved a few pixels is a click and
// moves nothing; every move ends on the release of the button that started it.
void DragForm(QWidget* window, const QMouseEvent& press);

} // namespace quillory
