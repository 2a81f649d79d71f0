// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtMessageBoxes.h"

#include <QMessageBox>

namespace quillory {

namespace {

constexpr int buttonMask = 0x0F;
constexpr int iconMask = 0x70;

} // namespace

int QtMessageBoxes::show(const QString& text, int flags, const QString& title)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    switch (flags & iconMask) {
    case Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    default:
        break;
    }
    const bool yesNo = (flags & buttonMask) == YesNo;
    box.setStandardButtons(yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    // The program's windows may stay on top; its questions must not hide behind them.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const int pressed = box.exec();
    if (yesNo)
        return pressed == QMessageBox::Yes ? AnswerYes : AnswerNo;
    return AnswerOk;
}

} // namespace quillory
