// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CardStartup.h"

#include "card/MainForm.h"
#include "system/Absorb.h"

namespace quillory {

CardStartup::CardStartup(AppState& state, const Services& services, FormHost& host)
    : state_(state), services_(services), reminders_(state, services, host)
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
    // Opened while the desktop puts the card on the screen.
    openContactBook();
    absorb([&] {
        if (!MyTimer0)
            throw std::logic_error("No timer was created.");
        startTick();
    });
    return true;
}

// A book that cannot be opened is said once, naming the file and why; the program goes on
// without it, and the commands that need it say so when they are used.
void CardStartup::openContactBook()
{
    const QString file = services_.folder.database();
    if (const auto failure = state_.session.openBook(file))
        services_.messages.show(
            QStringLiteral("The contact book could not be opened.\n\nFile: %1\nReason: %2")
                .arg(file, *failure),
            MessageBoxes::warning, QStringLiteral("Quillory"));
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
