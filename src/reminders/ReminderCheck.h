#pragma once

#include "app/AppState.h"
#include "app/FormHost.h"
#include "app/Services.h"

namespace quillory {

// What each tick of the one-second timer does: fire the dated reminder when its minute has
// come, then announce today's birthdays once a day. Both keep their state in the settings
// file and read it afresh on every tick.
class ReminderCheck final
{
public:
    ReminderCheck(AppState& state, const Services& services, FormHost& host);

    // One tick. A failure ends the tick where it happens; the caller absorbs it.
    void tick();
    // Fires the dated reminder when it is due. Every step that fails is skipped.
    void CheckReminder();

private:
    QString read(const QString& section, const QString& key) const;
    void write(const QString& section, const QString& key, const QString& value) const;
    void announceBirthdays(const QString& dayKey);

    AppState& state_;
    Services services_;
    FormHost& host_;
    // While the reminder's sound plays no other tick runs, as if the program waited for it.
    bool soundPlaying_ = false;
    // The birthday check's own connection, kept from tick to tick: opening the book every
    // second would cost more than the query. Each tick's query still sees every saved change.
    std::shared_ptr<Database> birthdayBook_;
};

} // namespace quillory
