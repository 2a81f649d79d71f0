// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PictureButton.h"

#include "support/QtPrinters.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillory;

namespace {

// A box of 17 x 15 pixels that shifts 4 left and 1 down while pressed and is let go 3 left of
// where it started, as the reminder's save picture does.
struct PressedPicture
{
    QWidget window;
    PictureButton* button = new PictureButton(&window, {"box", "image", ":/icons/save-reminder.svg",
                                                        QRect(100, 50, 17, 15), QPoint(96, 51),
                                                        QSize(17, 15), false, QPoint(97, 50)});
    QSignalSpy clicks{button, &PictureButton::clicked};

    // Presses at a point of the image and lets go at the same point of the screen.
    void clickAt(QPoint local)
    {
        const QPoint onScreen = button->image()->mapToGlobal(local);
        QTest::mousePress(button->image(), Qt::LeftButton, {}, local);
        QTest::mouseRelease(button->image(), Qt::LeftButton, {},
                            button->image()->mapFromGlobal(onScreen));
    }
};

TEST(PictureButton, AClickAnywhereOnThePictureRunsItsCommandThoughTheBoxShifts)
{
    for (const QPoint local : {QPoint(0, 0), QPoint(16, 7), QPoint(16, 14), QPoint(8, 0)}) {
        PressedPicture picture;
        picture.clickAt(local);
        EXPECT_EQ(picture.clicks.count(), 1) << local.x() << "," << local.y();
    }
}

TEST(PictureButton, MovesBetweenItsPressedAndLetGoPlaces)
{
    PressedPicture picture;
    QTest::mousePress(picture.button->image(), Qt::LeftButton);
    EXPECT_EQ(picture.button->pos(), QPoint(96, 51));
    QTest::mouseRelease(picture.button->image(), Qt::LeftButton);
    EXPECT_EQ(picture.button->pos(), QPoint(97, 50));
    QTest::mousePress(picture.button->image(), Qt::RightButton);
    EXPECT_EQ(picture.button->pos(), QPoint(96, 51));
    QTest::mouseRelease(picture.button->image(), Qt::RightButton);
    EXPECT_EQ(picture.button->pos(), QPoint(97, 50));
}

} // namespace
