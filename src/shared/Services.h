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
#include "store/Settings.h"

namespace quillory {

class basTimer;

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
    basTimer& timers;
    // The settings file of the program folder, one for every window.
    Settings& settings;
};

} // namespace quillory
