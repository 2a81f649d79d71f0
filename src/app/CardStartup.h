// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reminders/ReminderCheck.h"
#include "reminders/TickTimer.h"
#include "shared/AppState.h"
#include "shared/FormHost.h"
#include "shared/Services.h"

#include <memory>

namespace quillory {

class MainForm;

// The program's start-up around the card: a second copy is refused, the card loads (and opens
// the contact book), and the one-second tick starts.
class CardStartup final
{
public:
    CardStartup(AppState& state, const Services& services, FormHost& host);

    // False when another copy already runs: the caller then ends the program at once.
    bool start(MainForm& card);
    TickTimer* timer() const { return MyTimer0.get(); }

private:
    void createTimer();
    void startTick();

    Services services_;
    ReminderCheck reminders_;
    std::unique_ptr<TickTimer> MyTimer0;
};

} // namespace quillory
