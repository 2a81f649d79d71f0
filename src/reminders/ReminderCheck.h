// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/AppState.h"
#include "shared/FormHost.h"
#include "shared/Services.h"
#include "store/Statement.h"

namespace quillory {

// What each tick of the one-second timer does: fire the dated reminder when its minute has
// come, then announce today's birthdays once a day. Both keep their state in the settings
// file and read it afresh on every tick: once, unless the tick writes it.
class ReminderCheck final
{
public:
    ReminderCheck(AppState& state, const Services& services, FormHost& host);

    // One tick. A failure ends the tick where it happens; the caller absorbs it.
    void tick();
    // Fires the dated reminder when it is due. Every step that fails is skipped.
    void CheckReminder();

private:
    // True when the reminder fired: its settings were written, and the sound or the pop-up
    // may have kept the tick waiting.
    bool fireWhenDue(const SettingValues& values);
    void announceBirthdays(QDate today);
    QStringList bornOn(QDate today);

    AppState& state_;
    Services services_;
    FormHost& host_;
    // While the reminder's sound plays no other tick runs, as if the program waited for it.
    bool soundPlaying_ = false;
    // The birthday check's own connection and its statements, kept from tick to tick: opening
    // the book and preparing the queries every second would cost more than running them.
    std::shared_ptr<Database> birthdayBook_;
    std::unique_ptr<Statement> keySeparators_;
    std::unique_ptr<Statement> bornToday_;
};

} // namespace quillory
