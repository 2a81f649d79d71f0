#include "reminders/ReminderCheck.h"

#include "platform/Absorb.h"
#include "platform/DateTexts.h"
#include "store/ContactQueries.h"
#include "store/DbError.h"
#include "store/IniFile.h"
#include "store/TextNumber.h"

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
QStringList birthdayKeys(QDate today)
{
    QStringList keys{DateTexts::dayKey(today)};
    if (today.month() == 2 && today.day() == 28 && !QDate::isLeapYear(today.year()))
        keys << DateTexts::dayKey(QDate(2000, 2, 29));
    return keys;
}

} // namespace

ReminderCheck::ReminderCheck(AppState& state, const Services& services, FormHost& host)
    : state_(state), services_(services), host_(host)
{
}

QString ReminderCheck::read(const QString& section, const QString& key) const
{
    return ReadIni(section, key, services_.folder.settings());
}

void ReminderCheck::write(const QString& section, const QString& key, const QString& value) const
{
    WriteIni(section, key, value, services_.folder.settings());
}

void ReminderCheck::tick()
{
    if (soundPlaying_)
        return;
    CheckReminder();
    const QDate today = services_.clock.now().date();
    const QString dayKey = DateTexts::dayKey(today);
    const QString dayText = DateTexts::shortDate(today);
    if (read("SysInfo", "LastDateChk") != dayText) {
        write("SysInfo", "DateChk", "0");
        write("SysInfo", "LastDateChk", dayText);
    }
    if (numberFromText(read("SysInfo", "DateChk")) != 0)
        return;
    announceBirthdays(dayKey);
}

void ReminderCheck::announceBirthdays(const QString& dayKey)
{
    auto book = Database::open(services_.folder.database());
    auto born =
        book->openRecordset(ContactQueries::birthdays(birthdayKeys(services_.clock.now().date())));
    if (born->eof())
        return; // asked again next tick, so a birthday saved today still shows today
    born->moveLast();
    const int count = born->recordCount();
    born->moveFirst();
    QString message;
    for (int i = 1; i <= count; ++i) {
        const QString line = "Today is " + born->field(0).value().toString() + " Birthday!";
        if (count == 1) {
            message = line;
        } else {
            // Each line goes in front, so the lines read in the reverse of the rows.
            message = line + QChar(13) + message;
            born->moveNext();
        }
    }
    // Marked first: ticks go on while the box is open and must not show it again.
    write("SysInfo", "DateChk", "1");
    services_.messages.show(message, MessageBoxes::Information, dayKey);
}

void ReminderCheck::CheckReminder()
{
    AppState::Reminder& reminder = state_.gReminder;
    reminder.Enabled = read("Reminder", "Enabled");
    const auto enabled = numberFromText(reminder.Enabled);
    if (!enabled || *enabled == 0)
        return;
    const QDateTime now = services_.clock.now();
    const QString dayText = DateTexts::shortDate(now.date());
    const QString minuteText = DateTexts::minuteText(now.time());
    reminder.Date = read("Reminder", "Date");
    reminder.Time = read("Reminder", "Time");
    reminder.AudNotify = read("Reminder", "AudNotify");
    reminder.VisNotify = read("Reminder", "VisNotify");
    reminder.Note = read("Reminder", "Note");
    const QString fired = read("Reminder", "rmdFlag");
    if (dayText != reminder.Date || minuteText != reminder.Time || fired != "0")
        return;

    write("Reminder", "rmdFlag", "1");
    state_.gReminderChanged = false;
    if (asksFor(reminder.AudNotify)) {
        absorb([&] {
            soundPlaying_ = true;
            services_.sound.playToEnd(services_.folder.sound());
            soundPlaying_ = false;
        });
        soundPlaying_ = false;
        absorb([&] { host_.clearReminderEnable(); });
    }
    if (asksFor(reminder.VisNotify)) {
        write("Reminder", "Enabled", "0");
        absorb([&] { host_.showReminderPopup(); });
    }
}

} // namespace quillory
