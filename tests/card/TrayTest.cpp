// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardFixture.h"
#include "store/IniFile.h"

#include <QLabel>
#include <QMenu>

using namespace quillory;
using namespace quillory::test;

namespace {

using Action = TrayIcon::Action;

class TrayTest : public CardFixture
{
};

TEST_F(TrayTest, TheIconIsAddedOnceWithTheProgramsTip)
{
    start();
    EXPECT_EQ(tray.adds, 1);
    EXPECT_TRUE(tray.isShown);
    EXPECT_TRUE(tray.iconShown);
    EXPECT_EQ(tray.tip, "Quillory");
    EXPECT_FALSE(form->windowIcon().isNull());
}

TEST_F(TrayTest, ClicksOnTheIconBringTheCardBack)
{
    start();
    // Focus is put on another control first, so that finding it in the name box later proves that
    // coming back moved it there.
    cmdHideMe()->setFocus();
    form->imgMinClick();
    EXPECT_FALSE(form->isVisible());
    tray.act(Action::LeftRelease);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->focusWidget(), txtWho());

    // The second round hides the card by the menu's command and brings it back by a double click,
    // so both ways out and both clicks are covered.
    cmdHideMe()->setFocus();
    form->mhideClick();
    EXPECT_FALSE(form->isVisible());
    tray.act(Action::DoubleClick);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TrayTest, RightClickOpensTheMenuWithoutShowingTheCard)
{
    start();
    form->mhideClick();
    tray.act(Action::RightRelease);
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_FALSE(form->isVisible());
    QStringList captions;
    // In a menu text the part after the tab is shown as the shortcut, which is why the keys appear
    // in these captions.
    for (QAction* item : menu()->actions())
        captions << item->text();
    // Sync comes just above Close, after the card's own items.
    EXPECT_EQ(captions, (QStringList{"Help\tF1", "Options\tF2", "Browse\tF3", "Show", "Hide\tF12",
                                     "Sync", "Close"}));
    menu()->hide();

    // trigger() runs the item's action directly, so the menu need not be open for it.
    menu()->findChild<QAction*>("mshow")->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->focusWidget(), txtWho());
}

TEST_F(TrayTest, MenuItemsAndTheWaysOut)
{
    start();
    // Gives the name box something to lose, since the check after Browse would pass on an empty
    // box anyway.
    type("x");
    menu()->findChild<QAction*>("mnuBrowse")->trigger();
    EXPECT_TRUE(txtWho()->text().isEmpty());
    menu()->findChild<QAction*>("mnuHelp")->trigger();
    menu()->findChild<QAction*>("mnuOptions")->trigger();
    menu()->findChild<QAction*>("mhide")->trigger(); // hides and nothing more
    // Equality with the whole list also shows that hiding from the menu unloaded neither window,
    // unlike the minimise button below.
    EXPECT_EQ(host.calls, (QStringList{"showBrowser", "showOptions"}));
    EXPECT_EQ(help.files.size(), 1);

    // Emptied before each step, so that the next comparison sees only that step's calls, in their
    // order.
    host.calls.clear();
    form->imgMinClick();
    EXPECT_EQ(host.calls, (QStringList{"unloadBrowser", "unloadOptions"}));

    host.calls.clear();
    form->imgCloseClick();
    EXPECT_FALSE(tray.isShown);
    EXPECT_EQ(host.calls, (QStringList{"unloadOptions", "unloadBrowser", "endProgram"}));

    host.calls.clear();
    // The close button has just taken the icon away, so it is put back by hand; otherwise the
    // check after the menu's Close would pass without that item doing anything.
    tray.isShown = true;
    menu()->findChild<QAction*>("mnuclose")->trigger();
    EXPECT_FALSE(tray.isShown);
    EXPECT_EQ(host.calls, QStringList{"endProgram"});
}

TEST_F(TrayTest, ASystemMinimiseHidesTheCard)
{
    start();
    form->showMinimized();
    // Lets the events that follow from the minimise be delivered before the card is looked at.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TrayTest, WithoutATrayTheCardMinimisesToTheTaskbar)
{
    // Both the missing tray and the StartMin setting must be in place before start(), as they
    // decide how the card first appears.
    tray.hasTray = false;
    WriteIni("SysInfo", "StartMin", "1", program.settings());
    start();
    EXPECT_EQ(form->windowType(), Qt::Window); // keeps its taskbar button
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isMinimized());
    // Restored first, so that the last check sees the work of the minimise button and not the
    // state left by the start.
    form->showNormal();
    form->imgMinClick();
    EXPECT_TRUE(form->isMinimized());
}

TEST_F(TrayTest, AnyMouseButtonOnTheBodyOrACaptionDragsTheCard)
{
    start();
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button);
        // Read anew on each pass, because the left button's drag has already moved the card when
        // the right button's turn comes.
        const QPoint before = form->pos();
        const QPoint grab = label(0)->mapToGlobal(QPoint(5, 5));
        QCursor::setPos(grab);
        QTest::mousePress(label(0), button, {}, QPoint(5, 5));
        // Built by hand to carry the held button and a global position 30 left and 20 up of the
        // grab point. The local position stays at (5, 5), so the card's movement can come only
        // from the global one.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(grab + QPoint(-30, -20)),
                         Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(label(0), &move);
        EXPECT_EQ(form->pos(), before + QPoint(-30, -20));
        QTest::mouseRelease(label(0), button, {}, QPoint(5, 5));
        // This move carries no held button and points back at the grab point: a drag still going
        // on would pull the card back to where it started.
        QMouseEvent after(QEvent::MouseMove, QPointF(5, 5), QPointF(grab), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label(0), &after);
        EXPECT_EQ(form->pos(), before + QPoint(-30, -20)); // the drag ended with the release
    }
}

TEST_F(TrayTest, ClosingTheCardRemovesTheIcon)
{
    start();
    form->close();
    EXPECT_FALSE(tray.isShown);
}

} // namespace
