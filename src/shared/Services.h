// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Clock.h"
#include "platform/HelpOpener.h"
#include "platform/MailOpener.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "platform/ScreenInfo.h"
#include "platform/SingleInstance.h"
#include "platform/SoundPlayer.h"
#include "platform/TrayIcon.h"

namespace quillory {

// The desktop services the windows use, handed to each window by the application.
struct Services
{
    ProgramFolder folder;
    MessageBoxes& messages;
    Clock& clock;
    ScreenInfo& screen;
    SingleInstance& instance;
    TrayIcon& tray;
    MailOpener& mail;
    HelpOpener& help;
    SoundPlayer& sound;
};

} // namespace quillory
