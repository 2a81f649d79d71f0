// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminders/ReminderCheck.h"

#include "store/IniFile.h"
#include "store/Statement.h"
#include "support/ContactRows.h"
#include "support/FakeServices.h"
#include "support/QtPrinters.h"
#include "system/DateTexts.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// Runs ReminderCheck against fake services and a real settings file and book. FakeServices is a
// base class, so the clock, services and host exist before the members that are built from them.
class ReminderCheckTest : public ::testing::Test, protected FakeServices
{
protected:
    // A Thursday morning at 9:30:10; the ten seconds show that a reminder is matched by its minute
    // and not by the exact time.
    ReminderCheckTest() { clock.set(QDateTime(QDate(2026, 3, 5), QTime(9, 30, 10))); }

    // Must stay declared before check, which is constructed with it.
    AppState state;
    ReminderCheck check{state, services, host};

    QString setting(const QString& section, const QString& key)
    {
        return ReadIni(section, key, program.settings());
    }
    void set(const QString& section, const QString& key, const QString& value)
    {
        WriteIni(section, key, value, program.settings());
    }
    // Saves the day key as the current default locale writes it, so a test that changes the locale
    // has to mind when it calls this.
    void addBirthday(const QString& name, QDate born, bool remind)
    {
        addDayKey(name, born, remind, DateTexts::dayKey(born));
    }
    // Takes the day key apart from the birth date, so that a test can store a key written under
    // another locale or one that disagrees with the date.
    void addDayKey(const QString& name, QDate born, bool remind, const QString& dayKey)
    {
        auto db = Database::open(program.database());
        addContact(
            *db, name,
            {"", "", "", "", "", "", "", "", "", "", "", born, "", remind ? "1" : "0", dayKey});
    }
    // An armed reminder for the clock's present minute.
    void armReminder(const QString& aud, const QString& vis)
    {
        set("Reminder", "Enabled", "1");
        set("Reminder", "Date", DateTexts::shortDate(clock.now().date()));
        set("Reminder", "Time", DateTexts::minuteText(clock.now().time()));
        set("Reminder", "AudNotify", aud);
        set("Reminder", "VisNotify", vis);
        set("Reminder", "Note", "Call the dentist");
        set("Reminder", "rmdFlag", "0");
    }
};

TEST_F(ReminderCheckTest, ABirthdaySavedDuringTheDayIsAnnouncedAtTheNextTick)
{
    // With an empty book the tick records the day but leaves DateChk at 0, meaning nothing was
    // announced yet. That 0 is what lets a later tick of the same day look again.
    check.tick();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(setting("SysInfo", "DateChk"), "0");
    EXPECT_EQ(setting("SysInfo", "LastDateChk"), "3/5/2026");

    addBirthday("Ada", QDate(1980, 3, 5), true);
    addBirthday("Not Asked", QDate(1981, 3, 5), false);
    addBirthday("Other Day", QDate(1982, 3, 6), true);
    // Ada alone has both today's day and the reminder switched on. A single birthday stands
    // without a closing carriage return, unlike a list of several.
    check.tick();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "Today is Ada Birthday!");
    EXPECT_EQ(messages.shown[0].title, "03/05");
    EXPECT_EQ(messages.shown[0].style, MessageBoxes::information);
    EXPECT_EQ(setting("SysInfo", "DateChk"), "1");

    check.tick();
    EXPECT_EQ(messages.shown.size(), 1); // once a day
}

TEST_F(ReminderCheckTest, SeveralBirthdaysStandInReverseOrderEachEndingInACarriageReturn)
{
    for (const char* name : {"Amy", "Bob", "Cy"})
        addBirthday(name, QDate(1990, 3, 5), true);
    check.tick();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text,
              "Today is Cy Birthday!\rToday is Bob Birthday!\rToday is Amy Birthday!\r");
}

TEST_F(ReminderCheckTest, AnnouncedOnceADayAlsoAcrossARestartAndAgainTheNextDay)
{
    addBirthday("Ada", QDate(1980, 3, 5), true);
    addBirthday("Ben", QDate(1980, 3, 6), true);
    check.tick();
    // A second check object has seen no tick of its own, so it can stay silent only by what the
    // first one left in the settings or the shared state.
    ReminderCheck restarted(state, services, host);
    restarted.tick();
    EXPECT_EQ(messages.shown.size(), 1);
    // The stored day no longer matches the clock, so the new day gets its own announcement: Ben on
    // 6 March, and not Ada again.
    clock.advanceDays(1);
    restarted.tick();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].text, "Today is Ben Birthday!");
    EXPECT_EQ(setting("SysInfo", "LastDateChk"), "3/6/2026");
}

// The day of the last check was written under the locale of the time; after a change of locale
// the same day is still the day already announced, and the next day is a new one.
TEST_F(ReminderCheckTest, ALocaleChangeDuringTheDayAnnouncesNoSecondTime)
{
    addBirthday("Ada", QDate(1980, 3, 5), true);
    const QLocale previous;
    const std::pair<QLocale, QLocale> changes[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates),
         QLocale(QLocale::German, QLocale::Germany)},
        {QLocale(QLocale::German, QLocale::Germany), QLocale::c()},
        {QLocale(QLocale::Swedish, QLocale::Sweden),
         QLocale(QLocale::English, QLocale::UnitedStates)},
    };
    for (const auto& [before, after] : changes) {
        SCOPED_TRACE(before.name().toStdString() + " then " + after.name().toStdString());
        // The round before ended on 6 March, so the clock goes back to 5 March and the stored day
        // is emptied; the first tick then counts as the first of the day.
        clock.set(QDateTime(QDate(2026, 3, 5), QTime(9, 30, 10)));
        set("SysInfo", "LastDateChk", "");
        messages.shown.clear();
        QLocale::setDefault(before);
        check.tick();
        ASSERT_EQ(messages.shown.size(), 1);
        QLocale::setDefault(after);
        check.tick();
        EXPECT_EQ(messages.shown.size(), 1);
        // Still 1, so the second tick did not take the day for a new one, yet the stored day below
        // now has the spelling of the new locale.
        EXPECT_EQ(setting("SysInfo", "DateChk"), "1");
        EXPECT_EQ(setting("SysInfo", "LastDateChk"), DateTexts::shortDate(QDate(2026, 3, 5)));
        clock.advanceDays(1);
        check.tick();
        // Nobody has a birthday on 6 March, so the new day starts at 0 and stays there.
        EXPECT_EQ(setting("SysInfo", "DateChk"), "0");
        EXPECT_EQ(setting("SysInfo", "LastDateChk"), DateTexts::shortDate(QDate(2026, 3, 6)));
    }
    QLocale::setDefault(previous);
}

// A day-first locale spells 3 May as the C locale spells 5 March; the day last checked, read
// as this locale writes it, is still 5 March, and 3 May's birthdays are announced.
TEST_F(ReminderCheckTest, ADayThatAnotherLocaleSpellsAsTodayIsStillAnotherDay)
{
    addBirthday("Ada", QDate(1980, 3, 5), true);
    addBirthday("Maya", QDate(1980, 5, 3), true);
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    clock.set(QDateTime(QDate(2026, 3, 5), QTime(9, 30, 10)));
    check.tick();
    ASSERT_EQ(messages.shown.size(), 1);
    ASSERT_EQ(setting("SysInfo", "DateChk"), "1");
    ASSERT_EQ(setting("SysInfo", "LastDateChk"), "03/05/2026");
    messages.shown.clear();
    // Month and day swap places, 03/05 to 05/03, which would be the same day to a reader that
    // mixed up the two orders.
    clock.set(QDateTime(QDate(2026, 5, 3), QTime(9, 30, 10)));
    check.tick();
    // Put back before the next ASSERT, which would leave the test on a failure and skip the
    // restoring.
    QLocale::setDefault(previous);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Maya")));
    EXPECT_EQ(setting("SysInfo", "LastDateChk"), "05/03/2026");
}

TEST_F(ReminderCheckTest, TwentyNinthOfFebruaryBirthdays)
{
    addBirthday("Leap", QDate(1996, 2, 29), true);
    addBirthday("Late Feb", QDate(1990, 2, 28), true);
    struct Case
    {
        QDate day;
        QString text;
    };
    // In 2027, which has no 29 February, the leap birthday falls on the 28th and not on 1 March.
    // In 2028 each one is announced on its own day. Leap was added first and still stands first in
    // the shared message, so the order is not simply the reverse of adding.
    const Case cases[] = {
        {QDate(2027, 2, 28), "Today is Leap Birthday!\rToday is Late Feb Birthday!\r"},
        {QDate(2028, 2, 28), "Today is Late Feb Birthday!"},
        {QDate(2028, 2, 29), "Today is Leap Birthday!"},
        {QDate(2027, 3, 1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString().toStdString());
        messages.shown.clear();
        // Each case moves the clock to a day other than the one last checked, so the stored day
        // need not be emptied between cases.
        clock.set(QDateTime(c.day, QTime(8, 0)));
        check.tick();
        EXPECT_EQ(messages.shown.isEmpty() ? QString() : messages.shown[0].text, c.text);
    }
}

// A book moves between locales: its day keys keep the separator of the locale they were saved
// under (en_US, de_DE, sv_SE, the C locale's blank, a right-to-left locale's direction mark).
TEST_F(ReminderCheckTest, BirthdaysAreFoundWhateverSeparatorTheirDayKeyWasSavedWith)
{
    // All rows are born on 5 March and differ only in the key, so Other Day and Other Month stay
    // out only if the search goes by the key. The digits of month and day count, whatever stands
    // between them.
    const std::pair<const char*, QString> saved[] = {
        {"Ann", "03/05"},
        {"Ben", "03.05"},
        {"Cat", "03-05"},
        {"Dan", "03 05"},
        {"Eve", QStringLiteral("03\u200f05")},
        {"Other Day", "03.06"},
        {"Other Month", "04/05"},
        {"Not Asked", "03.05"},
    };
    for (const auto& [name, key] : saved)
        addDayKey(name, QDate(1980, 3, 5), QString(name) != "Not Asked", key);
    const QLocale previous;
    // Each locale must find all five names, including those whose keys use a separator it would
    // not write itself.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        set("SysInfo", "LastDateChk", "");
        messages.shown.clear();
        check.tick();
        ASSERT_EQ(messages.shown.size(), 1);
        // Sorted because this test is about who is found and not about the order of the lines.
        QStringList lines = messages.shown[0].text.split('\r', Qt::SkipEmptyParts);
        lines.sort();
        EXPECT_EQ(lines, QStringList({"Today is Ann Birthday!", "Today is Ben Birthday!",
                                      "Today is Cat Birthday!", "Today is Dan Birthday!",
                                      "Today is Eve Birthday!"}));
    }
    QLocale::setDefault(previous);
}

// The check keeps its statement on its own connection all day; between ticks it must hold no
// read transaction, or the book's log could never be folded back into the file.
TEST_F(ReminderCheckTest, TheBookIsLeftFreeBetweenTicks)
{
    // A second connection to the same book, as another part of the program would hold while the
    // check keeps its own.
    const auto card = Database::open(program.database());
    auto checkpoint = [&] {
        Statement truncate = card->prepare("PRAGMA wal_checkpoint(TRUNCATE)");
        EXPECT_TRUE(truncate.step());
        EXPECT_EQ(truncate.integer(0), 0) << "a reader still holds the log";
        EXPECT_EQ(truncate.integer(1), 0) << "log frames left";
    };
    // Each round ticks first, then writes and checkpoints, so the log has something to fold back
    // just after the check has read. Bob is added after the last tick, which is why only Ada is
    // announced.
    for (const char* name : {"Ada", "Bob"}) {
        SCOPED_TRACE(name);
        check.tick(); // the first tick finds nobody, the second finds Ada
        addBirthday(name, QDate(1980, 3, 5), true);
        checkpoint();
    }
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "Today is Ada Birthday!");
}

// A value written while the reminder held the tick (its pop-up open, other ticks running) is
// what the rest of the tick goes by.
TEST_F(ReminderCheckTest, TheTickReadsTheSettingsAgainAfterTheReminderFired)
{
    // Another tick announces the day's birthdays while the pop-up is open.
    FakeFormHost popUpHost;
    // The fake host runs this while the pop-up shows, in the middle of the tick, and so plays the
    // part of the other tick.
    popUpHost.whilePopupShows = [&] { WriteIni("SysInfo", "DateChk", "1", program.settings()); };
    ReminderCheck checkWithPopUp(state, services, popUpHost);
    addBirthday("Ada", QDate(1980, 3, 5), true);
    set("SysInfo", "LastDateChk", "3/5/2026");
    set("SysInfo", "DateChk", "0");
    armReminder("0", "1");
    // DateChk is 0 when the tick begins and 1 once the pop-up has been shown. A value read at the
    // start would announce Ada; the value read afterwards keeps the tick silent.
    checkWithPopUp.tick();
    EXPECT_EQ(setting("Reminder", "rmdFlag"), "1");
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(ReminderCheckTest, AnUnreadableDateCheckEndsTheTick)
{
    // Ada is due today and the stored day is today, so the silence below can come only from the
    // empty DateChk, which is not taken for 0.
    addBirthday("Ada", QDate(1980, 3, 5), true);
    set("SysInfo", "LastDateChk", "3/5/2026");
    set("SysInfo", "DateChk", "");
    check.tick();
    EXPECT_TRUE(messages.shown.isEmpty());
    QFile::remove(program.database());
    set("SysInfo", "DateChk", "0");
    EXPECT_ANY_THROW(check.tick()); // no book: the tick ends there, and the timer absorbs it
}

TEST_F(ReminderCheckTest, TheReminderFiresAtItsMinuteOnlyWhenArmed)
{
    struct Case
    {
        const char* what;
        QString enabled, time, flag;
        bool fires;
    };
    const QString now = DateTexts::minuteText(clock.now().time());
    // Apart from the armed one, each case spoils a single condition. An empty flag or an empty
    // Enabled does not count as armed: the flag must be 0 and Enabled must be 1.
    const Case cases[] = {
        {"armed", "1", now, "0", true},
        {"already fired", "1", now, "1", false},
        {"flag missing", "1", now, "", false},
        {"another minute", "1", "09:31 AM", "0", false},
        {"hour 00 never matches", "1", "00:30 AM", "0", false},
        {"switched off", "0", now, "0", false},
        {"enabled empty", "", now, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        armReminder("1", "1");
        set("Reminder", "Enabled", c.enabled);
        set("Reminder", "Time", c.time);
        set("Reminder", "rmdFlag", c.flag);
        host.calls.clear();
        check.CheckReminder();
        // A reminder that does not fire must leave the flag exactly as stored, including an empty
        // one.
        EXPECT_EQ(setting("Reminder", "rmdFlag"), c.fires ? "1" : c.flag);
        EXPECT_EQ(host.calls.contains("showReminderPopup"), c.fires);
    }
    // Past midnight the clock says 12, so a stored 00 can never come.
    clock.set(QDateTime(clock.now().date(), QTime(0, 30)));
    // Arming writes the clock's own minute, so the time is overwritten afterwards with the 00
    // spelling.
    armReminder("1", "1");
    set("Reminder", "Time", "00:30 AM");
    check.CheckReminder();
    EXPECT_EQ(setting("Reminder", "rmdFlag"), "0");
}

TEST_F(ReminderCheckTest, SoundComesBeforeThePopUpAsTheSettingsAsk)
{
    const QString chime = program.folder().sound();
    struct Case
    {
        QString aud, vis;
        QStringList calls;
        QString enabledAfter;
    };
    // Only 0 switches a notification off; an empty setting acts like 1. The sound brings a
    // clearReminderEnable call with it, but Enabled turns to 0 only in the cases that show the
    // pop-up, even when that call was not made.
    const Case cases[] = {
        {"1", "1", {"sound " + chime, "clearReminderEnable", "showReminderPopup"}, "0"},
        {"", "", {"sound " + chime, "clearReminderEnable", "showReminderPopup"}, "0"},
        {"0", "1", {"showReminderPopup"}, "0"},
        {"1", "0", {"sound " + chime, "clearReminderEnable"}, "1"},
        {"0", "0", {}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(("aud " + c.aud + " vis " + c.vis).toStdString());
        armReminder(c.aud, c.vis);
        host.calls.clear();
        // Set before each case, so the check for false below proves that it is cleared even when
        // neither sound nor pop-up was asked for.
        state.gReminderChanged = true;
        check.CheckReminder();
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(setting("Reminder", "Enabled"), c.enabledAfter);
        EXPECT_FALSE(state.gReminderChanged);
    }
}

} // namespace
