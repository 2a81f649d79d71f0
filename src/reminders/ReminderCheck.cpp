// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminders/ReminderCheck.h"

#include "store/ContactQueries.h"
#include "store/IniFile.h"
#include "store/Settings.h"
#include "store/TextNumber.h"
#include "system/Absorb.h"
#include "system/DateTexts.h"

#include <QScopeGuard>

namespace quillory {

namespace {

// A setting that asks for a step when it is 1, and also when it is no number at all.
bool asksFor(const QString& setting)
{
    const auto number = numberFromText(setting);
    return !number || *number == 1;
}

// The days whose birthdays are announced today: contacts born on 29 February are announced on
// 28 February in the years that have no 29th.
QStringList birthdayDays(QDate today)
{
    QStringList days{today.toString(QStringLiteral("dd"))};
    if (today.month() == 2 && today.day() == 28 && !QDate::isLeapYear(today.year()))
        days << QStringLiteral("29");
    return days;
}

// Every row of statement's first column, run with params; the statement is reset after, so it
// holds no read transaction between ticks and each run sees every change saved before it.
QStringList firstColumn(Statement& statement, const QVariantList& params)
{
    const auto done = qScopeGuard([&] { statement.reset(); });
    statement.bindAll(params);
    QStringList texts;
    while (statement.step())
        texts << statement.value(0).toString();
    return texts;
}

} // namespace

ReminderCheck::ReminderCheck(AppState& state, const Services& services, FormHost& host)
    : state_(state), services_(services), host_(host)
{
}

IniSnapshot ReminderCheck::readSettings() const
{
    return IniSnapshot(services_.folder.settings());
}

void ReminderCheck::write(const SettingKey& setting, const QString& value) const
{
    WriteIni(setting, value, services_.folder.settings());
}

void ReminderCheck::tick()
{
    if (soundPlaying_)
        return;
    IniSnapshot settings = readSettings();
    // Other ticks may have run while the reminder kept this one waiting.
    if (fireWhenDue(settings))
        settings = readSettings();
    const QDate today = services_.clock.now().date();
    const QString dayText = DateTexts::shortDate(today);
    const QString lastCheck = settings.value(Settings::SysInfo::LastDateChk);
    if (lastCheck != dayText) {
        // Today written under another locale is still today: a change of locale rewrites the
        // day in the new form but does not announce the day's birthdays again.
        if (!DateTexts::isShortDateOf(lastCheck, today))
            write(Settings::SysInfo::DateChk, "0");
        write(Settings::SysInfo::LastDateChk, dayText);
        settings = readSettings();
    }
    if (numberFromText(settings.value(Settings::SysInfo::DateChk)) != 0)
        return;
    announceBirthdays(today);
}

void ReminderCheck::announceBirthdays(QDate today)
{
    const QStringList names = bornOn(today);
    if (names.isEmpty())
        return; // asked again next tick, so a birthday saved today still shows today
    QString message;
    for (const QString& name : names) {
        const QString line = "Today is " + name + " Birthday!";
        // Each line goes in front, so the lines read in the reverse of the rows.
        message = names.size() == 1 ? line : line + QChar(13) + message;
    }
    // Marked first: ticks go on while the box is open and must not show it again.
    write(Settings::SysInfo::DateChk, "1");
    services_.messages.show(message, MessageBoxes::information, DateTexts::dayKey(today));
}

QStringList ReminderCheck::bornOn(QDate today)
{
    const QString month = today.toString(QStringLiteral("MM"));
    const Query separators = ContactQueries::birthdayKeySeparators(month);
    if (!birthdayBook_) {
        auto book = Database::open(services_.folder.database());
        keySeparators_ = std::make_unique<Statement>(book->prepare(separators.selectText()));
        birthdayBook_ = std::move(book);
    }
    const QStringList found = firstColumn(*keySeparators_, separators.params);
    if (found.isEmpty())
        return {};
    const Query born = ContactQueries::birthdays(month, found, birthdayDays(today));
    if (!bornToday_)
        bornToday_ = std::make_unique<Statement>(birthdayBook_->prepare(born.selectText()));
    return firstColumn(*bornToday_, born.params);
}

void ReminderCheck::CheckReminder()
{
    fireWhenDue(readSettings());
}

bool ReminderCheck::fireWhenDue(const IniSnapshot& settings)
{
    AppState::Reminder& reminder = state_.gReminder;
    reminder.Enabled = settings.value(Settings::Reminder::Enabled);
    const auto enabled = numberFromText(reminder.Enabled);
    if (!enabled || *enabled == 0)
        return false;
    const QDateTime now = services_.clock.now();
    const QString dayText = DateTexts::shortDate(now.date());
    const QString minuteText = DateTexts::minuteText(now.time());
    reminder.Date = settings.value(Settings::Reminder::Date);
    reminder.Time = settings.value(Settings::Reminder::Time);
    reminder.AudNotify = settings.value(Settings::Reminder::AudNotify);
    reminder.VisNotify = settings.value(Settings::Reminder::VisNotify);
    reminder.Note = settings.value(Settings::Reminder::Note);
    const QString fired = settings.value(Settings::Reminder::rmdFlag);
    if (dayText != reminder.Date || minuteText != reminder.Time || fired != "0")
        return false;

    write(Settings::Reminder::rmdFlag, "1");
    state_.gReminderChanged = false;
    if (asksFor(reminder.AudNotify)) {
        absorb([&] {
            soundPlaying_ = true;
            services_.sound.playToEnd(services_.folder.sound());
            soundPlaying_ = false;
        });
        soundPlaying_ = false;
        absorb([&] { host_.clearReminderEnable(); });
        // Loading the options window for that arms an enabled reminder again; this one has
        // fired and stays fired, or it would fire again at the next tick of the same minute.
        write(Settings::Reminder::rmdFlag, "1");
    }
    if (asksFor(reminder.VisNotify)) {
        write(Settings::Reminder::Enabled, "0");
        absorb([&] { host_.showReminderPopup(); });
    }
    return true;
}

} // namespace quillory
