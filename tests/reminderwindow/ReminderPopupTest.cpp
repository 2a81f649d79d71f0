// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsFixture.h"
#include "reminderwindow/rmdForm.h"
#include "system/DateTexts.h"

#include <QLabel>

using namespace quillory;
using namespace quillory::test;

namespace {

// Adds an armed reminder and a hand-driven timer tick to the options fixture. The tests write
// their settings before start() or restart(), so that the windows load with them.
class ReminderPopupTest : public OptionsFixture
{
protected:
    // A reminder armed for the clock's present minute.
    void armReminder(const QString& audible, const QString& visible)
    {
        set("Reminder", "Enabled", "1");
        set("Reminder", "Date", DateTexts::shortDate(clock.now().date()));
        set("Reminder", "Time", DateTexts::minuteText(clock.now().time()));
        set("Reminder", "AudNotify", audible);
        set("Reminder", "VisNotify", visible);
        set("Reminder", "Note", "Call the dentist");
        set("Reminder", "rmdFlag", "0");
    }
    // One tick of the card's timer, as its timeout brings it.
    void tick()
    {
        // The timeout only queues a tick; sending the posted events runs it at once, so a test can
        // look at the result as soon as tick() returns.
        QMetaObject::invokeMethod(windows->timer(), "timeout");
        QCoreApplication::sendPostedEvents(windows->timer(), QEvent::MetaCall);
    }
    int soundsPlayed() const { return int(host.calls.filter("sound ").size()); }
};

TEST_F(ReminderPopupTest, ShowsTheNoteOfTheSettingsOnTopWithoutTakingTheFocus)
{
    set("Reminder", "Note", "From the file");
    set("Colors", "Forms", "65535");
    set("Colors", "Text", "255");
    start();
    OptionsFrm& window = shownOptions();
    // Typed but not saved, so the pop-up must not pick it up: the note comes from the settings and
    // not from the open page.
    control<QPlainTextEdit>(window, "txtReminder").setPlainText("Typed on the page");
    windows->showReminderPopup();

    rmdForm* popup = windows->loadedPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(control<QPlainTextEdit>(*popup, "txtRmd").toPlainText(), "From the file");
    EXPECT_TRUE(control<QPlainTextEdit>(*popup, "txtRmd").isReadOnly());
    // The stored colours keep red in the lowest byte: 65535 is 255 + 255 * 256, full red and green
    // without blue, which is yellow, and 255 is pure red.
    EXPECT_EQ(popup->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(control<QLabel>(*popup, "Label1").palette().color(QPalette::WindowText),
              QColor(255, 0, 0));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(popup->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::activeWindow(), &window);
}

TEST_F(ReminderPopupTest, ClosingItClearsTheEnableBoxWhetherOrNotTheOptionsWindowWasOpen)
{
    // With the options window not loaded, closing the pop-up has to load it to clear the box, and
    // must leave it hidden; an open one stays visible.
    for (const bool optionsOpen : {true, false}) {
        SCOPED_TRACE(optionsOpen ? "options open" : "options not loaded");
        set("Reminder", "Enabled", "1");
        restart();
        if (optionsOpen) {
            ASSERT_TRUE(control<QCheckBox>(shownOptions(), "chkEnable").isChecked());
        }
        windows->showReminderPopup();
        windows->loadedPopup()->imgRCloseClick();
        // The closed pop-up is deleted later from the event loop, so the deletion is forced here
        // before the pointer is checked.
        runDeferredDeletes();
        EXPECT_EQ(windows->loadedPopup(), nullptr);
        ASSERT_NE(windows->loadedOptions(), nullptr);
        EXPECT_FALSE(control<QCheckBox>(*windows->loadedOptions(), "chkEnable").isChecked());
        EXPECT_EQ(windows->loadedOptions()->isVisible(), optionsOpen);
    }
}

TEST_F(ReminderPopupTest, AFiredReminderPlaysItsSoundThenShowsThePopUpOnce)
{
    armReminder("1", "1");
    start();
    tick();
    EXPECT_EQ(soundsPlayed(), 1);
    ASSERT_NE(windows->loadedOptions(), nullptr); // loaded hidden to clear its Enable box
    EXPECT_FALSE(windows->loadedOptions()->isVisible());
    EXPECT_FALSE(control<QCheckBox>(*windows->loadedOptions(), "chkEnable").isChecked());
    ASSERT_NE(windows->loadedPopup(), nullptr);
    EXPECT_TRUE(windows->loadedPopup()->isVisible());
    EXPECT_EQ(control<QPlainTextEdit>(*windows->loadedPopup(), "txtRmd").toPlainText(),
              "Call the dentist");
    EXPECT_EQ(setting("Reminder", "Enabled"), "0");
    EXPECT_EQ(setting("Reminder", "rmdFlag"), "1");
    // The clock has not moved, so this tick falls in the same minute and must not play the sound
    // again.
    tick();
    EXPECT_EQ(soundsPlayed(), 1);
}

TEST_F(ReminderPopupTest, AReminderWithoutItsPopUpStillFiresOnlyOnce)
{
    // Loading the options window to clear its Enable box must not arm the reminder again.
    armReminder("1", "0");
    start();
    tick();
    tick();
    EXPECT_EQ(soundsPlayed(), 1);
    EXPECT_EQ(windows->loadedPopup(), nullptr);
    // Without the pop-up Enabled stays 1, and the minute still matches at the second tick, so the
    // rmdFlag of 1 is what keeps the reminder from firing twice. Loading the options window must
    // therefore not reset it to 0.
    EXPECT_EQ(setting("Reminder", "Enabled"), "1");
    EXPECT_EQ(setting("Reminder", "rmdFlag"), "1");
}

} // namespace
