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
MessageBoxes::Answer showAndPress(MessageBoxes::Style style, QMessageBox::StandardButton press,
                                  Seen& seen)
{
    // Queued before show() is called, because show() blocks until the box is answered; the zero
    // timer fires from the box's own event loop. Capturing by reference works because show()
    // returns only after the press, while these variables still exist.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The box is read before the click, since the click closes it. The button texts start
        // empty and are filled in below, without the ampersand that marks a shortcut key.
        seen = {box->text(), box->windowTitle(), box->icon(), {}};
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text().remove('&');
        // The click ends the modal loop, which lets show() return the answer for this button.
        box->button(press)->click();
    });
    QtMessageBoxes boxes;
    return boxes.show(QStringLiteral("Are you sure?"), style, QStringLiteral("Comfirm Delete"));
}

TEST(QtMessageBoxes, ButtonsIconsAndAnswersFollowTheStyle)
{
    struct Case
    {
        MessageBoxes::Style style;
        QMessageBox::StandardButton press;
        MessageBoxes::Answer answer;
        QMessageBox::Icon icon;
        int buttonCount;
    };
    // Icon and button count vary independently: a plain question has two buttons and no icon,
    // while warningQuestion has the same two buttons with the warning icon.
    const Case cases[] = {
        {MessageBoxes::notice, QMessageBox::Ok, MessageBoxes::Answer::Ok, QMessageBox::NoIcon, 1},
        {MessageBoxes::question, QMessageBox::Yes, MessageBoxes::Answer::Yes, QMessageBox::NoIcon,
         2},
        {MessageBoxes::question, QMessageBox::No, MessageBoxes::Answer::No, QMessageBox::NoIcon, 2},
        {MessageBoxes::warning, QMessageBox::Ok, MessageBoxes::Answer::Ok, QMessageBox::Warning, 1},
        {MessageBoxes::information, QMessageBox::Ok, MessageBoxes::Answer::Ok,
         QMessageBox::Information, 1},
        {MessageBoxes::warningQuestion, QMessageBox::No, MessageBoxes::Answer::No,
         QMessageBox::Warning, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.press));
        Seen seen;
        EXPECT_EQ(showAndPress(c.style, c.press, seen), c.answer);
        EXPECT_EQ(seen.text, "Are you sure?");
        EXPECT_EQ(seen.title, "Comfirm Delete");
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons.size(), c.buttonCount);
    }
}

} // namespace
