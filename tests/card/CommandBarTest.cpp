// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardFixture.h"
#include "platform/HelpViewer.h"
#include "support/BuildFolders.h"
#include "widgets/PictureButton.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTextBrowser>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestspontaneevent.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// Drives the contact card through its commands, by function key, by picture button and by calling
// the click handlers directly, and reads the outcome from the recorded host calls, messages, mail
// links and stored contacts. The fixture tests begin with one contact, Grace Hopper, in the book
// and a started card. A typical test finds a contact with type(), opens it with imgEditClick() and
// then runs the command in question. The recordings pile up during a test, so the loops clear them
// before looking at a new round. The two tests at the end need no card and work a HelpViewer on
// its own.
class CommandBarTest : public CardFixture
{
protected:
    void SetUp() override
    {
        addContacts({{"Grace Hopper", "555-0100", "", "", "grace@example.org"}});
        start();
    }
    // Gives null when no child of that name and type exists, so callers assert the result before
    // using it.
    PictureButton* picture(const char* name) { return form->findChild<PictureButton*>(name); }
};

TEST_F(CommandBarTest, FunctionKeysRunTheirCommandsWhateverTheModifiers)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList hostCalls;
        int helpShown;
    };
    // Ctrl+F4 still exports and Alt+F12 still unloads, which is how the table shows that modifiers
    // are ignored. F9 and F10 expect neither a host call nor help. F12 has to stay the last row: a
    // later round would show the card again and break the check after the loop.
    const Case cases[] = {
        {Qt::Key_F1, Qt::NoModifier, {}, 1},
        {Qt::Key_F2, Qt::NoModifier, {"showOptions"}, 0},
        {Qt::Key_F3, Qt::NoModifier, {"showBrowser modal"}, 0},
        {Qt::Key_F4, Qt::ControlModifier, {"exportCsv"}, 0},
        {Qt::Key_F9, Qt::NoModifier, {}, 0},
        {Qt::Key_F10, Qt::NoModifier, {}, 0},
        {Qt::Key_F12, Qt::AltModifier, {"unloadBrowser", "unloadOptions"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        host.calls.clear();
        help.files.clear();
        form->show();
        txtWho()->setFocus();
        QTest::keyClick(txtWho(), c.key, c.modifiers);
        EXPECT_EQ(host.calls, c.hostCalls);
        // An ASSERT, because the next check reads files[0] and must not be reached when the list
        // is empty.
        ASSERT_EQ(help.files.size(), c.helpShown);
        if (c.helpShown) {
            EXPECT_EQ(help.files[0], program.folder().help());
        }
    }
    EXPECT_FALSE(form->isVisible()); // F12 put the card away
}

// The key runs its command once, also when the focus moved while the command ran: a click on
// the card's surface closing the browser F3 opened leaves the focus on the card itself.
TEST_F(CommandBarTest, AFunctionKeyRunsItsCommandOnceWhereverTheFocusWent)
{
    form->show();
    txtWho()->setFocus();
    // Runs while the browser is up and takes the focus from the name box to the form. Were the key
    // handled a second time there, host.calls would hold two entries.
    host.whileBrowsing = [&] { form->setFocus(); };
    QTest::keyClick(txtWho(), Qt::Key_F3);
    EXPECT_EQ(host.calls, QStringList({"showBrowser modal"}));
}

TEST_F(CommandBarTest, ShiftF5SavesAndF7EditsLikeTheirButtons)
{
    // The lookup finds Grace Hopper, so F7 opens the card in WriteFound mode, to write over the
    // contact found rather than add one.
    type("grace");
    txtWho()->setFocus();
    QTest::keyClick(txtWho(), Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_TRUE(state.session.card().gEditPending());
    EXPECT_TRUE(state.session.card().gCardActive());
    EXPECT_EQ(state.session.card().gCardMode(), CardState::WriteFound);
    EXPECT_TRUE(pickBDay()->isEnabled());
    txtPhone()->setText("555-0199");
    QTest::keyClick(txtPhone(), Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(stored("Grace Hopper", ColPhone), "555-0199");
    EXPECT_EQ(messages.shown.last().text, "Your Changes have been saved");
    // Saving also closes the card again, which shows in the picker being disabled.
    EXPECT_FALSE(pickBDay()->isEnabled());
}

TEST_F(CommandBarTest, CommandsWithAnEmptyNameDoNothing)
{
    // The focus is parked away from the name box so that a move made by Save would be noticed.
    cmdHideMe()->setFocus();
    form->imgSaveClick();
    EXPECT_EQ(QApplication::focusWidget(), cmdHideMe()); // Save did not even move the focus
    form->imgDeleteClick();
    form->imgEditClick();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(state.session.card().gEditPending()); // Edit only notes that an edit began
    EXPECT_FALSE(state.session.card().gCardActive());
    EXPECT_FALSE(pickBDay()->isEnabled());
    EXPECT_EQ(contactCount(), 1);
}

TEST_F(CommandBarTest, EditWhileEnteringANewNameOnlyNotesTheEdit)
{
    type("Zed");
    // Puts the session straight into entering a new name, without going through the Add New
    // question. Edit then sets gEditPending() but must leave the mode at AddNew, where a found
    // name would have given WriteFound.
    state.session.card().enterNewContact();
    state.session.card().lookUp();
    form->imgEditClick();
    EXPECT_TRUE(state.session.card().gEditPending());
    EXPECT_EQ(state.session.card().gCardMode(), CardState::AddNew);
    EXPECT_FALSE(state.session.card().gCardActive());
}

TEST_F(CommandBarTest, DeleteWhenTheLookupFoundNobodyAsksNothing)
{
    type("Nobody");
    form->imgDeleteClick();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(contactCount(), 1);
}

TEST_F(CommandBarTest, ConfirmedDeleteEmptiesTheCardAndTogglesItsSize)
{
    for (const bool startExpanded : {false, true}) {
        SCOPED_TRACE(startExpanded);
        // Added afresh in both rounds, since the round before deleted it.
        addContacts({{"Temp Person", "1"}});
        txtWho()->clear();
        type("temp");
        if (startExpanded)
            form->cmdExpandClick();
        // Drops whatever earlier steps showed, so that first() below is the delete confirmation.
        messages.shown.clear();
        // No answer is queued here and the delete goes ahead: a question without a queued answer
        // counts as Yes.
        form->imgDeleteClick();
        EXPECT_EQ(form->expanded(), !startExpanded);
        EXPECT_EQ(messages.shown.first().title, "Comfirm Delete");
        // stored() gives this text for a name that is not in the book.
        EXPECT_EQ(stored("Temp Person", ColPhone), "<missing>");
        EXPECT_TRUE(txtWho()->text().isEmpty());
        EXPECT_TRUE(txtPhone()->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), txtWho());
        // After the round that began small the card is now expanded. It is shrunk again so that
        // the next round's cmdExpandClick() expands it as intended.
        if (form->expanded())
            form->cmdExpandClick();
        QCoreApplication::processEvents(); // the leave handling the focus moves queued
    }
}

TEST_F(CommandBarTest, DeleteAnsweredNoLeavesEverything)
{
    type("grace");
    form->cmdExpandClick();
    // Taken by the delete confirmation, the only question expected here. With No the card also
    // keeps its size, whereas a confirmed delete toggles it.
    messages.answers.enqueue(MessageBoxes::Answer::No);
    form->imgDeleteClick();
    EXPECT_TRUE(form->expanded());
    EXPECT_EQ(txtWho()->text(), "Grace Hopper");
    EXPECT_EQ(txtPhone()->text(), "555-0100");
    EXPECT_EQ(contactCount(), 1);
}

// The shrink question after a confirmed delete must not save the deleted card over the
// contact the lookup now stands on.
TEST_F(CommandBarTest, SaveAskedForRightAfterADeleteWritesNothing)
{
    addContacts({{"Grace Kelly", "555-0300"}});
    txtWho()->clear();
    // The extra letter matters: "grace" alone would fit both Hopper and Kelly.
    type("grace h");
    form->cmdExpandClick();
    // The question about unsaved changes needs both an expanded card, which the delete shrinks,
    // and an edit that is pending.
    form->imgEditClick();
    txtPhone()->setText("changed");
    form->imgDeleteClick(); // Yes to the delete, Yes to saving the changes
    EXPECT_EQ(stored("Grace Hopper", ColPhone), "<missing>");
    // A save carried out after the delete would have put "changed" here.
    EXPECT_EQ(stored("Grace Kelly", ColPhone), "555-0300");
    EXPECT_EQ(contactCount(), 1);
}

// Alt+F4 or a taskbar's Close on the card leaves no window to come back to: it ends the
// program as the Close command does. A close by the program itself does not.
TEST_F(CommandBarTest, AWindowManagerCloseEndsTheProgram)
{
    for (const bool fromOutside : {false, true}) {
        SCOPED_TRACE(fromOutside ? "from the window manager" : "by the program");
        host.calls.clear();
        QCloseEvent close;
        if (fromOutside)
            QSpontaneKeyEvent::setSpontaneous(&close);
        // Calls notify() directly because sendEvent() would reset the spontaneous flag, and both
        // rounds would then look like a close by the program.
        QCoreApplication::instance()->notify(form.get(), &close);
        EXPECT_EQ(host.calls.contains("endProgram"), fromOutside);
        EXPECT_FALSE(tray.isShown);
    }
}

// Alt+F4 is the desktop's own close: where no window manager takes it first, it reaches the card,
// which closes as the window manager's close would rather than exporting as F4 does.
TEST_F(CommandBarTest, AltF4ClosesTheCardRatherThanExporting)
{
    form->show();
    txtWho()->setFocus();
    QTest::keyClick(txtWho(), Qt::Key_F4, Qt::AltModifier);
    // The comparison covers the order too: options before browser, the reverse of F12, and
    // endProgram last. It also proves that exportCsv was not called.
    EXPECT_EQ(host.calls, (QStringList{"unloadOptions", "unloadBrowser", "endProgram"}));
    EXPECT_FALSE(tray.isShown);
}

TEST_F(CommandBarTest, ClearEmptiesTheCardAndClosesIt)
{
    type("grace");
    // Opens the card first, so that gCardActive() being false afterwards is the work of Clear.
    form->imgEditClick();
    form->imgClearClick();
    EXPECT_TRUE(txtWho()->text().isEmpty());
    EXPECT_TRUE(txtPhone()->text().isEmpty());
    EXPECT_FALSE(state.session.card().gCardActive());
    EXPECT_EQ(QApplication::focusWidget(), txtWho());
}

TEST_F(CommandBarTest, EmailButtonsHandAnEncodedLinkToTheDesktop)
{
    form->imgE1Click(); // empty box: nothing
    EXPECT_TRUE(mail.links.isEmpty());
    struct Case
    {
        QString typed;
        QString link;
    };
    // The whole text is taken as an address. Characters such as ? & = are percent-encoded, so
    // "?cc=" becomes "%3Fcc%3D" and adds no copy recipient, while @ and + stay as typed. Letters
    // outside ASCII are encoded as their UTF-8 bytes: ë gives %C3%AB.
    const Case cases[] = {
        {"grace@example.org", "mailto:grace@example.org"},
        {"first.last+tag@example.org", "mailto:first.last+tag@example.org"},
        {"a b@example.org", "mailto:a%20b@example.org"},
        {"x@example.org?cc=boss@example.org&body=hi",
         "mailto:x@example.org%3Fcc%3Dboss@example.org%26body%3Dhi"},
        {"\"; rm -rf ~ #@example.org", "mailto:%22%3B%20rm%20-rf%20~%20%23@example.org"},
        {"zoë@exämple.org", "mailto:zo%C3%AB@ex%C3%A4mple.org"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        mail.links.clear();
        txtAltEmail()->setText(c.typed);
        form->imgE2Click();
        ASSERT_EQ(mail.links.size(), 1);
        EXPECT_EQ(mail.links[0].toString(QUrl::FullyEncoded), c.link);
        EXPECT_EQ(mail.links[0].scheme(), "mailto");
    }
}

TEST_F(CommandBarTest, PicturesShiftOnAnyButtonButOnlyALeftClickRuns)
{
    PictureButton* save = picture("picSave");
    PictureButton* clear = picture("picClear");
    ASSERT_TRUE(save && clear);
    type("grace");
    const QPoint rest = clear->pos();
    // Positions are given in twips, 15 to a pixel: 2670 / 15 = 178 across and 2415 / 15 = 161
    // down.
    EXPECT_EQ(rest, QPoint(qRound((2640 + 30) / 15.0), qRound((2385 + 30) / 15.0)));

    QTest::mousePress(clear->image(), Qt::RightButton);
    EXPECT_EQ(clear->pos(), clear->pressedPosition());
    // The 10 twips down are two thirds of a pixel, and rounding makes them a whole one: 2425 / 15
    // = 161.67 gives 162, against 161 at rest.
    EXPECT_EQ(clear->pos() - rest, QPoint(-1, 1)); // 15 twips left, 10 down
    QTest::mouseRelease(clear->image(), Qt::RightButton);
    EXPECT_EQ(clear->pos(), rest);
    EXPECT_EQ(txtWho()->text(), "Grace Hopper"); // no command ran

    QTest::mousePress(clear->image(), Qt::LeftButton);
    // The release point is relative to the image and lies well outside it. The picture returns to
    // its place, but the command is dropped.
    QTest::mouseRelease(clear->image(), Qt::LeftButton, {}, QPoint(200, 200)); // let go elsewhere
    EXPECT_EQ(clear->pos(), rest);
    EXPECT_EQ(txtWho()->text(), "Grace Hopper");

    QTest::mouseClick(clear->image(), Qt::LeftButton);
    EXPECT_TRUE(txtWho()->text().isEmpty());
    EXPECT_NE(save->image()->pixmap().toImage().pixelColor(8, 7).alpha(), 0); // a picture is shown
}

TEST_F(CommandBarTest, DataFieldsHandTheFocusBackUntilTheCardIsOpened)
{
    txtCity()->setFocus();
    // Lets queued focus handling run before the check. The same step follows the second attempt,
    // so there the focus had its chance to be handed back and stayed.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), txtWho());
    type("grace");
    form->imgEditClick();
    txtCity()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), txtCity());
}

TEST(HelpViewer, ShowsTheHelpFileOrSaysWhichIsMissing)
{
    FakeMessageBoxes messages;
    HelpViewer viewer(messages);
    viewer.showContents("/nonexistent/help.html");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains("/nonexistent/help.html"));
    // A missing file creates no window at all; the message is the only result.
    EXPECT_EQ(viewer.window(), nullptr);

    viewer.showContents(test::sourceFile(QStringLiteral("resources/help.html")));
    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_TRUE(viewer.window()->isVisible());
    EXPECT_TRUE(viewer.window()->toPlainText().contains("Quillory"));
    // Still the one message from the missing file, so the successful call added none.
    EXPECT_EQ(messages.shown.size(), 1);

    QTest::keyClick(viewer.window(), Qt::Key_Escape);
    // Accepts either outcome of closing, a window that is gone or one that is merely hidden. The
    // null test must come first.
    EXPECT_FALSE(viewer.window() && viewer.window()->isVisible());
}

// Help tells what the command line does and where the book lives once installed.
TEST(HelpViewer, HelpTellsOfTheCommandLineAndWhereTheDataLives)
{
    FakeMessageBoxes messages;
    HelpViewer viewer(messages);
    viewer.showContents(test::sourceFile(QStringLiteral("resources/help.html")));
    ASSERT_NE(viewer.window(), nullptr);
    const QString text = viewer.window()->toPlainText();
    // Searches the plain text, so markup inside the help page cannot split a match. On failure the
    // missing phrase is printed.
    for (const char* told : {"--import", "--export", "--help", "~/.local/share/quillory"})
        EXPECT_TRUE(text.contains(QLatin1String(told))) << told;
}

} // namespace
