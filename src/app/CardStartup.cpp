// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CardStartup.h"

#include "card/MainForm.h"
#include "system/Absorb.h"

namespace quillory {

CardStartup::CardStartup(AppState& state, const Services& services, FormHost& host)
    : services_(services), reminders_(state, services, host)
{
}

bool CardStartup::start(MainForm& card)
{
    if (services_.instance.anotherIsRunning()) {
        services_.messages.show(QStringLiteral("Program is currently running"),
                                MessageBoxes::warning, QStringLiteral("Quillory"));
        return false;
    }
    absorb([&] { createTimer(); });
    card.load();
    absorb([&] {
        if (!MyTimer0)
            throw std::logic_error("No timer was created.");
        startTick();
    });
    return true;
}

void CardStartup::createTimer()
{
    MyTimer0 = std::make_unique<TickTimer>([this] { reminders_.tick(); });
}

// The tick comes once a second from here on, for as long as the program runs.
void CardStartup::startTick()
{
    MyTimer0->start();
}

} // namespace quillory
