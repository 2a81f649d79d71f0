// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtMessageBoxes.h"

#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quillory;

namespace {

struct Seen
{
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Shows a real box and presses the named button once it is up.
int showAndPress(int flags, QMessageBox::StandardButton press, Seen& seen)
{
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->text(), box->windowTitle(), box->icon(), {}};
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text().remove('&');
        box->button(press)->click();
    });
    QtMessageBoxes boxes;
    return boxes.show(QStringLiteral("Are you sure?"), flags, QStringLiteral("Comfirm Delete"));
}

TEST(QtMessageBoxes, ButtonsIconsAndAnswersFollowTheFlags)
{
    struct Case
    {
        int flags;
        QMessageBox::StandardButton press;
        int answer;
        QMessageBox::Icon icon;
        int buttonCount;
    };
    const Case cases[] = {
        {MessageBoxes::Ok, QMessageBox::Ok, MessageBoxes::AnswerOk, QMessageBox::NoIcon, 1},
        {MessageBoxes::YesNo, QMessageBox::Yes, MessageBoxes::AnswerYes, QMessageBox::NoIcon, 2},
        {MessageBoxes::YesNo, QMessageBox::No, MessageBoxes::AnswerNo, QMessageBox::NoIcon, 2},
        {MessageBoxes::Exclamation, QMessageBox::Ok, MessageBoxes::AnswerOk, QMessageBox::Warning,
         1},
        {MessageBoxes::Information, QMessageBox::Ok, MessageBoxes::AnswerOk,
         QMessageBox::Information, 1},
        {MessageBoxes::YesNo + MessageBoxes::Exclamation, QMessageBox::No, MessageBoxes::AnswerNo,
         QMessageBox::Warning, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Seen seen;
        EXPECT_EQ(showAndPress(c.flags, c.press, seen), c.answer);
        EXPECT_EQ(seen.text, "Are you sure?");
        EXPECT_EQ(seen.title, "Comfirm Delete");
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons.size(), c.buttonCount);
    }
}

} // namespace
