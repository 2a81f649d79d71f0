// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminders/ReminderCheck.h"

#include "store/ContactQueries.h"
#include "store/Settings.h"
#include "system/Absorb.h"
#include "system/DateTexts.h"

#include <QScopeGuard>

namespace quillory {

namespace {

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

void ReminderCheck::tick()
{
    if (soundPlaying_)
        return;
    Settings& settings = services_.settings;
    SettingValues values = settings.read();
    // Other ticks may have run while the reminder kept this one waiting.
    if (fireWhenDue(values))
        values = settings.read();
    const QDate today = services_.clock.now().date();
    const QString dayText = DateTexts::shortDate(today);
    const QString lastCheck = values.get(Settings::SysInfo::LastDateChk);
    if (lastCheck != dayText) {
        // Today written under another locale is still today: a change of locale rewrites the
        // day in the new form but does not announce the day's birthdays again.
        if (!DateTexts::isShortDateOf(lastCheck, today))
            settings.set(Settings::SysInfo::DateChk, false);
        settings.set(Settings::SysInfo::LastDateChk, dayText);
        values = settings.read();
    }
    if (values.get(Settings::SysInfo::DateChk))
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
    services_.settings.set(Settings::SysInfo::DateChk, true);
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
    fireWhenDue(services_.settings.read());
}

bool ReminderCheck::fireWhenDue(const SettingValues& values)
{
    if (!values.get(Settings::Reminder::Enabled))
        return false;
    const QDateTime now = services_.clock.now();
    if (values.get(Settings::Reminder::Date) != now.date() ||
        values.get(Settings::Reminder::Time) != DateTexts::minuteText(now.time()) ||
        values.get(Settings::Reminder::rmdFlag))
        return false;

    Settings& settings = services_.settings;
    settings.set(Settings::Reminder::rmdFlag, true);
    state_.gReminderChanged = false;
    if (values.get(Settings::Reminder::AudNotify)) {
        absorb([&] {
            soundPlaying_ = true;
            services_.sound.playToEnd(services_.folder.sound());
            soundPlaying_ = false;
        });
        soundPlaying_ = false;
        absorb([&] { host_.clearReminderEnable(); });
        // Loading the options window for that arms an enabled reminder again; this one has
        // fired and stays fired, or it would fire again at the next tick of the same minute.
        settings.set(Settings::Reminder::rmdFlag, true);
    }
    if (values.get(Settings::Reminder::VisNotify)) {
        settings.set(Settings::Reminder::Enabled, false);
        absorb([&] { host_.showReminderPopup(); });
    }
    return true;
}

} // namespace quillory
