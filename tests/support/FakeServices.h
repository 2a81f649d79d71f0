// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/Services.h"
#include "support/FakeClock.h"
#include "support/FakeDesktop.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeScreen.h"
#include "support/TempProgramFolder.h"

namespace quillory::test {

// Everything a window takes from the desktop, on a program folder of its own: real files,
// and fakes at the edges that record what the program asked of them.
struct FakeServices
{
    TempProgramFolder program;
    FakeMessageBoxes messages;
    FakeClock clock;
    FakeScreen screen;
    SingleInstance instance{program.folder().instanceLock()};
    FakeTray tray;
    FakeMail mail;
    FakeHelp help;
    FakeFormHost host;
    FakeSound sound{host.calls};
    Settings settings{program.settings()};
    Services services{program.folder(), messages, clock, screen, instance, tray, mail, help, sound,
                      settings};
};

} // namespace quillory::test
