// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/Settings.h"
#include "system/Clock.h"
#include "system/HelpOpener.h"
#include "system/MailOpener.h"
#include "system/MessageBoxes.h"
#include "system/ProgramFolder.h"
#include "system/ScreenInfo.h"
#include "system/SingleInstance.h"
#include "system/SoundPlayer.h"
#include "system/TrayIcon.h"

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
    // The settings file of the program folder, one for every window.
    Settings& settings;
};

} // namespace quillory
