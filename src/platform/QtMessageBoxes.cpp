// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtMessageBoxes.h"

#include <QMessageBox>

namespace quillory {

MessageBoxes::Answer QtMessageBoxes::show(const QString& text, Style style, const QString& title)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    switch (style.icon) {
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::None:
        break;
    }
    const bool yesNo = style.buttons == Buttons::YesNo;
    box.setStandardButtons(yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    // The program's windows may stay on top; its questions must not hide behind them.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const int pressed = box.exec();
    if (yesNo)
        return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
    return Answer::Ok;
}

} // namespace quillory
