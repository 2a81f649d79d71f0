// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsFixture.h"

#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// Checks how a stored reminder fills the page, which edits count as changes, what a save accepts
// and writes, and when closing asks first. Two flags in the shared state link these steps:
// gReminderChanged tells that there are edits to save, and gReminderInvalid, set by a save that
// was refused or failed, keeps open a window whose close asked for that save. The tests read both
// flags beside the settings file and the recorded message boxes. An answer has to be queued before
// the close that asks for it.
class ReminderPageTest : public OptionsFixture
{
protected:
    // The page with Enable ticked and the time boxes holding these texts.
    OptionsFrm& pageWithTime(const QString& hour, const QString& minute, const QString& halfDay)
    {
        // Shown before it is edited, because the first activation clears the page's flags and
        // would forget edits made earlier. Called again for a window already shown, it leaves the
        // flags alone.
        OptionsFrm& window = shownOptions();
        // The time boxes are disabled until Enable is ticked, so the tick comes before their
        // texts.
        control<QCheckBox>(window, "chkEnable").setChecked(true);
        control<QComboBox>(window, "cmbHR").setEditText(hour);
        control<QComboBox>(window, "cmbMIN").setEditText(minute);
        control<QComboBox>(window, "cmbAMPM").setEditText(halfDay);
        return window;
    }
    // The controls that are enabled and disabled together with the Enable box, which is not in the
    // list itself.
    static QList<QWidget*> reminderControls(OptionsFrm& w)
    {
        QList<QWidget*> controls;
        for (const char* name :
             {"rmdDate", "cmbHR", "cmbMIN", "cmbAMPM", "chkAudNotify", "txtReminder"})
            controls << &control<QWidget>(w, name);
        return controls;
    }
    // The file as it stands, for checks that setting() cannot make because reading drops the
    // blanks around a value. A file that cannot be opened gives empty text.
    QString settingsText() const
    {
        QFile file(program.settings());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Runs the waiting deletes first, since a closed window could otherwise still count as loaded.
    // Once this returns true, references to the window and its controls are dead.
    bool unloaded()
    {
        runDeferredDeletes();
        return windows->loadedOptions() == nullptr;
    }
};

TEST_F(ReminderPageTest, LoadingFillsThePageAndArmsAnEnabledReminderAgain)
{
    set("Reminder", "Date", "12/24/2026");
    set("Reminder", "Time", "07:05 PM");
    set("Reminder", "Enabled", "1");
    set("Reminder", "AudNotify", "1");
    set("Reminder", "Note", "Line one\nLine two");
    set("Reminder", "rmdFlag", "1");
    start();
    OptionsFrm& window = options();
    // The stored "07:05 PM" is split over three boxes, and the leading zeros stay.
    EXPECT_EQ(control<QComboBox>(window, "cmbHR").currentText(), "07");
    EXPECT_EQ(control<QComboBox>(window, "cmbMIN").currentText(), "05");
    EXPECT_EQ(control<QComboBox>(window, "cmbAMPM").currentText(), "PM");
    EXPECT_TRUE(control<QCheckBox>(window, "chkEnable").isChecked());
    EXPECT_EQ(control<QDateEdit>(window, "rmdDate").date(), QDate(2026, 12, 24));
    EXPECT_TRUE(control<QCheckBox>(window, "chkAudNotify").isChecked());
    EXPECT_EQ(control<QPlainTextEdit>(window, "txtReminder").toPlainText(), "Line one\nLine two");
    for (QWidget* control : reminderControls(window))
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    // The stored 1 became 0 through loading alone, without a save.
    EXPECT_EQ(setting("Reminder", "rmdFlag"), "0");
    // Filling the controls must not count as an edit, or closing an untouched page would ask about
    // saving.
    EXPECT_FALSE(state.gReminderChanged);

    // The hours run from 01 to 12, so an hour stands at its number less one; the minutes run from
    // 00 to 59 and stand at their own number.
    ASSERT_EQ(control<QComboBox>(window, "cmbHR").count(), 12);
    EXPECT_EQ(control<QComboBox>(window, "cmbHR").itemText(0), "01");
    EXPECT_EQ(control<QComboBox>(window, "cmbHR").itemText(11), "12");
    ASSERT_EQ(control<QComboBox>(window, "cmbMIN").count(), 60);
    EXPECT_EQ(control<QComboBox>(window, "cmbMIN").itemText(0), "00");
    EXPECT_EQ(control<QComboBox>(window, "cmbMIN").itemText(59), "59");
    EXPECT_EQ(control<QComboBox>(window, "cmbAMPM").count(), 2);
}

TEST_F(ReminderPageTest, LoadingAReminderThatIsOffEmptiesAndDisablesItsControls)
{
    set("Reminder", "Date", "12/24/2026");
    set("Reminder", "Time", "07:05 PM");
    set("Reminder", "Enabled", "0");
    set("Reminder", "AudNotify", "1");
    set("Reminder", "Note", "Old note");
    start();
    OptionsFrm& window = options();
    EXPECT_FALSE(control<QCheckBox>(window, "chkEnable").isChecked());
    // The stored 24 December is passed over for the test clock's day, 15 December 2026.
    EXPECT_EQ(control<QDateEdit>(window, "rmdDate").date(), clock.now().date());
    for (const char* box : {"cmbHR", "cmbMIN", "cmbAMPM"})
        EXPECT_EQ(control<QComboBox>(window, box).currentText(), "") << box;
    EXPECT_FALSE(control<QCheckBox>(window, "chkAudNotify").isChecked());
    EXPECT_EQ(control<QPlainTextEdit>(window, "txtReminder").toPlainText(), "");
    for (QWidget* control : reminderControls(window))
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // A reminder that is off is not armed: the flag was never stored, and an absent value reads as
    // empty.
    EXPECT_EQ(setting("Reminder", "rmdFlag"), "");
    EXPECT_FALSE(state.gReminderChanged);
}

TEST_F(ReminderPageTest, TickingEnableArmsTheReminderAtOnceAndClearingWritesNothing)
{
    set("Reminder", "rmdFlag", "1");
    start();
    OptionsFrm& window = shownOptions();
    // No Enabled value is stored, so the box starts clear and this tick is a real change. It
    // writes the flag at once, before any save.
    control<QCheckBox>(window, "chkEnable").setChecked(true);
    EXPECT_EQ(setting("Reminder", "rmdFlag"), "0");
    EXPECT_TRUE(state.gReminderChanged);
    EXPECT_TRUE(control<QComboBox>(window, "cmbHR").isEnabled());

    set("Reminder", "rmdFlag", "1");
    control<QPlainTextEdit>(window, "txtReminder").setPlainText("soon gone");
    control<QCheckBox>(window, "chkEnable").setChecked(false);
    // The flag was put back to 1 just before, so a write made by clearing the box would show here
    // as 0.
    EXPECT_EQ(setting("Reminder", "rmdFlag"), "1");
    EXPECT_EQ(control<QPlainTextEdit>(window, "txtReminder").toPlainText(), "");
    EXPECT_FALSE(control<QPlainTextEdit>(window, "txtReminder").isEnabled());
}

TEST_F(ReminderPageTest, EveryEditOfThePageCountsAsAChange)
{
    set("Reminder", "Enabled", "1");
    start();
    OptionsFrm& window = options();
    // The enable box comes last because clearing it empties and disables the controls that the
    // other edits work on.
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"hour typed", [&] { control<QComboBox>(window, "cmbHR").setEditText("09"); }},
        {"minute picked", [&] { control<QComboBox>(window, "cmbMIN").setCurrentIndex(30); }},
        {"half day", [&] { control<QComboBox>(window, "cmbAMPM").setEditText("AM"); }},
        {"date", [&] { control<QDateEdit>(window, "rmdDate").setDate(QDate(2027, 1, 1)); }},
        {"sound box", [&] { control<QCheckBox>(window, "chkAudNotify").toggle(); }},
        {"note", [&] { control<QPlainTextEdit>(window, "txtReminder").setPlainText("new"); }},
        {"enable box", [&] { control<QCheckBox>(window, "chkEnable").toggle(); }},
    };
    for (const auto& [what, edit] : edits) {
        // Put back before each edit, so that an edit that goes unnoticed cannot hide behind the
        // one before it.
        state.gReminderChanged = false;
        edit();
        EXPECT_TRUE(state.gReminderChanged) << what;
    }
}

TEST_F(ReminderPageTest, OnlyDigitsAndBackspaceGoIntoTheHourAndMinuteBoxes)
{
    start();
    OptionsFrm& window = pageWithTime("", "", "");
    // Keys go where the keyboard sends them: to the box, which hands them to its line edit.
    for (const char* name : {"cmbHR", "cmbMIN"}) {
        QComboBox* box = &control<QComboBox>(window, name);
        // Of these six keys only the 1 and the 2 get in; the letter, the colon, the minus and the
        // blank are dropped.
        QTest::keyClicks(box, "1a:-2 ");
        EXPECT_EQ(box->currentText(), "12");
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->currentText(), "1");
    }
    // The half-day box takes letters and keeps them as typed; a save turns them into capitals.
    QTest::keyClicks(&control<QComboBox>(window, "cmbAMPM"), "pm");
    EXPECT_EQ(control<QComboBox>(window, "cmbAMPM").currentText(), "pm");
}

TEST_F(ReminderPageTest, TheSaveChecksTheTimeInOrderAndSaysWhatIsWrong)
{
    // The values index the array focused[] further down, so both must keep the same order. None
    // stands for the note box, where the test puts the focus before each save: the save is then
    // expected to leave it there.
    enum Focus
    {
        None,
        Hour,
        Minute,
        HalfDay
    };
    // Each row has a single fault. "13", "00" and "60" are out of range, while "1" and "5" are
    // refused only because they lack the leading zero.
    const struct
    {
        const char *hour, *minute, *halfDay, *message;
        Focus focus;
        // Whether the save sets gReminderInvalid. Text that is not a number gives a message but
        // leaves the flag clear, so a close that asked for the save still goes through.
        bool invalid;
    } cases[] = {
        {"", "30", "PM", "You must enter a valid date and time to enable the reminder", None, true},
        {"07", "30", "", "You must enter a valid date and time to enable the reminder", None, true},
        {"13", "30", "PM", "You must enter a valid Hour", Hour, true},
        {"1", "30", "PM", "You must enter a valid Hour", Hour, true},
        {"00", "30", "PM", "You must enter a valid Hour", Hour, true},
        {"07", "60", "PM", "You must enter a valid Minute", Minute, true},
        {"07", "5", "PM", "You must enter a valid Minute", Minute, true},
        {"07", "30", "XM", "You must enter a AM or PM", HalfDay, true},
        {"ab", "30", "PM", "You must enter a valid time if you wish to enable the reminder", None,
         false},
        {"07", "3x", "PM", "You must enter a valid time if you wish to enable the reminder", None,
         false},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hour) + ":" + c.minute + " " + c.halfDay);
        OptionsFrm& window = pageWithTime(c.hour, c.minute, c.halfDay);
        control<QPlainTextEdit>(window, "txtReminder").setFocus();
        messages.shown.clear();
        window.imgRemSaveClick();
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(messages.shown[0].title, "Reminder");
        EXPECT_EQ(messages.shown[0].style, MessageBoxes::information);
        // All rows use the same window and state. The "ab" row follows one that set the flag, so
        // each save has to start by clearing it.
        EXPECT_EQ(state.gReminderInvalid, c.invalid);
        // A refused save leaves the edits unsaved, so they still count as changes.
        EXPECT_TRUE(state.gReminderChanged);
        QWidget* focused[] = {
            &control<QPlainTextEdit>(window, "txtReminder"), &control<QComboBox>(window, "cmbHR"),
            &control<QComboBox>(window, "cmbMIN"), &control<QComboBox>(window, "cmbAMPM")};
        QWidget* expected = focused[c.focus];
        QWidget* seen = window.focusWidget();
        // A combo box that can be edited may have its inner line edit hold the focus, so a child
        // of the expected control counts as well.
        EXPECT_TRUE(seen == expected || expected->isAncestorOf(seen))
            << (seen ? seen->objectName().toStdString() : "nothing");
        // No row may store a time, not even the parts of it that were valid.
        EXPECT_EQ(setting("Reminder", "Time"), "");
    }
}

TEST_F(ReminderPageTest, ASaveWritesEveryValueAndArmsTheReminder)
{
    set("Reminder", "VisNotify", "0"); // no control on the page; a save keeps it
    start();
    OptionsFrm& window = pageWithTime("08", "15", "am");
    control<QDateEdit>(window, "rmdDate").setDate(QDate(2027, 1, 2));
    control<QCheckBox>(window, "chkAudNotify").setChecked(true);
    control<QPlainTextEdit>(window, "txtReminder").setPlainText("Buy milk\nand bread");
    set("Reminder", "rmdFlag", "1");
    // Ticking Enable had already set the flag to 0 and the test put it back to 1, so the 0 found
    // below can only come from this save.
    window.imgRemSaveClick();

    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "Reminder Settings Saved");
    EXPECT_EQ(messages.shown[0].title, "Save");
    EXPECT_EQ(messages.shown[0].style, MessageBoxes::notice);
    // The save puts the capitals into the box as well as into the file.
    EXPECT_EQ(control<QComboBox>(window, "cmbAMPM").currentText(), "AM");
    // The date is stored month first and without leading zeros, unlike the time: 2 January 2027
    // gives "1/2/2027".
    EXPECT_EQ(setting("Reminder", "Date"), "1/2/2027");
    EXPECT_EQ(setting("Reminder", "Time"), "08:15 AM");
    EXPECT_EQ(setting("Reminder", "Enabled"), "1");
    EXPECT_EQ(setting("Reminder", "AudNotify"), "1");
    EXPECT_EQ(setting("Reminder", "VisNotify"), "0");
    EXPECT_EQ(setting("Reminder", "Note"), "Buy milk\nand bread");
    EXPECT_EQ(setting("Reminder", "rmdFlag"), "0");
    EXPECT_EQ(settings.get(Settings::Reminder::Time), "08:15 AM");
    EXPECT_EQ(settings.get(Settings::Reminder::Note), "Buy milk\nand bread");
    EXPECT_FALSE(state.gReminderChanged);
    EXPECT_FALSE(state.gReminderInvalid);
}

TEST_F(ReminderPageTest, ASettingsFileThatCannotBeWrittenIsNeverReportedAsSaved)
{
    set("Reminder", "Time", "01:00 AM");
    start();
    OptionsFrm& window = pageWithTime("08", "15", "AM");
    // The file stays readable, so the old values can still be checked while writes to it fail.
    ASSERT_TRUE(QFile::setPermissions(program.settings(), QFileDevice::ReadOwner)); // 0400
    window.imgRemSaveClick();
    // Given back before the next ASSERT, which would leave the test early if it failed.
    QFile::setPermissions(program.settings(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith("The reminder settings could not be saved."));
    EXPECT_TRUE(messages.shown[0].text.contains(program.settings()));
    EXPECT_EQ(messages.shown[0].style, MessageBoxes::warning);
    // The time stored before the attempt is still there.
    EXPECT_EQ(setting("Reminder", "Time"), "01:00 AM");
    EXPECT_TRUE(state.gReminderInvalid); // a close asking for this save stays open
}

TEST_F(ReminderPageTest, SavingWithEnableClearWritesTheEmptyTimeAndLeavesTheFlag)
{
    set("Reminder", "rmdFlag", "1");
    start();
    OptionsFrm& window = shownOptions();
    // The empty time boxes are refused only while Enable is ticked. Here they are written as they
    // are: nothing, a colon, nothing, a blank, nothing.
    window.imgRemSaveClick();
    EXPECT_EQ(setting("Reminder", "Enabled"), "0");
    // The blank after the colon is written; reading drops blanks around a value.
    EXPECT_TRUE(settingsText().contains("Time=: \n")) << settingsText().toStdString();
    EXPECT_EQ(setting("Reminder", "AudNotify"), "0");
    // The date box of a reminder that is off shows the test clock's day, and that is what gets
    // saved.
    EXPECT_EQ(setting("Reminder", "Date"), "12/15/2026");
    EXPECT_EQ(setting("Reminder", "rmdFlag"), "1");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "Reminder Settings Saved");
}

// Alt+F4 or a taskbar's Close reaches the window as a close from outside; it must ask about
// unsaved changes as the close picture does.
TEST_F(ReminderPageTest, AWindowManagerCloseAsksAboutUnsavedChanges)
{
    set("Reminder", "Time", "");
    // Works without an earlier start(), as there are then no windows to end, and gives this test a
    // fresh state.
    restart();
    pageWithTime("07", "30", "PM");
    // Yes answers the question about unsaved changes; Ok is for the message that the save shows
    // after it.
    messages.answers.enqueue(MessageBoxes::Answer::Yes);
    messages.answers.enqueue(MessageBoxes::Answer::Ok);
    QCloseEvent close;
    // An event made by the program does not count as spontaneous, which is how Qt marks those from
    // the window system. It is handed to notify() directly because sendEvent() would clear the
    // mark again.
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::instance()->notify(windows->loadedOptions(), &close);
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown[0].title, "Save");
    EXPECT_EQ(setting("Reminder", "Time"), "07:30 PM");
    EXPECT_TRUE(unloaded());
}

TEST_F(ReminderPageTest, ClosingAsksAboutUnsavedChangesAndActsOnTheAnswer)
{
    const QString question = "You have change your reminder settings, would you like to save them?";
    const struct
    {
        const char* what;
        const char* hour; // nullptr: the page is left unchanged
        MessageBoxes::Answer answer;
        bool asked, saved, closed;
    } cases[] = {
        {"no change", nullptr, MessageBoxes::Answer::Ok, false, false, true},
        {"change, No", "07", MessageBoxes::Answer::No, true, false, true},
        {"change, Yes", "07", MessageBoxes::Answer::Yes, true, true, true},
        {"change, Yes, refused", "13", MessageBoxes::Answer::Yes, true, false, false},
        {"change, Yes, not a number", "ab", MessageBoxes::Answer::Yes, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set("Reminder", "Time", "");
        // Each row starts with new windows and clear flags, so a refusal in one row cannot affect
        // the next.
        restart();
        OptionsFrm& window = c.hour ? pageWithTime(c.hour, "30", "PM") : shownOptions();
        messages.shown.clear();
        // An answer queued for a row that asks nothing would be left over for a later row.
        if (c.asked)
            messages.answers.enqueue(c.answer);
        window.CloseImgClick();
        if (c.asked) {
            ASSERT_FALSE(messages.shown.isEmpty());
        }
        // Only the first message is compared, since a save adds one of its own after the question.
        // In a row that must not ask, both sides have to be false.
        EXPECT_EQ(!messages.shown.isEmpty() && messages.shown[0].text == question, c.asked);
        if (c.asked) {
            EXPECT_EQ(messages.shown[0].title, "Save");
            EXPECT_EQ(messages.shown[0].style, MessageBoxes::question);
        }
        // The stored time was emptied at the start of the row, so "07:30 PM" can only come from
        // this row's save.
        EXPECT_EQ(setting("Reminder", "Time") == "07:30 PM", c.saved);
        EXPECT_EQ(unloaded(), c.closed);
        if (!c.closed) {
            // Refused: the window stays; a second close does not ask again and closes.
            messages.shown.clear();
            windows->loadedOptions()->CloseImgClick();
            EXPECT_TRUE(messages.shown.isEmpty());
            EXPECT_TRUE(unloaded());
        }
    }
}

TEST_F(ReminderPageTest, ARefusedSaveDoesNotKeepALaterCloseFromClosing)
{
    start();
    OptionsFrm& window = pageWithTime("13", "30", "PM");
    window.imgRemSaveClick();
    // Makes sure that the flag really is set before the close; otherwise the test would prove
    // nothing.
    ASSERT_TRUE(state.gReminderInvalid);
    // No gives up the edits, so the close asks for no save and the flag left by the earlier one
    // must not hold the window open.
    messages.answers.enqueue(MessageBoxes::Answer::No);
    window.CloseImgClick();
    EXPECT_TRUE(unloaded());
    EXPECT_EQ(setting("Reminder", "Time"), "");
}

TEST_F(ReminderPageTest, ShowingTheWindowForgetsThePagesFlagsOnce)
{
    start();
    OptionsFrm& window = options();
    // Set between the loading and the first showing, so that only the showing can clear them.
    state.gReminderChanged = state.gReminderInvalid = true;
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_FALSE(state.gReminderChanged);
    EXPECT_FALSE(state.gReminderInvalid);

    // The focus coming back from one of its own boxes or dialogs keeps them.
    state.gReminderChanged = true;
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(state.gReminderChanged);
}

} // namespace
