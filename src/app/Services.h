#pragma once

#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "platform/ScreenInfo.h"
#include "platform/SingleInstance.h"

namespace quillory {

// The desktop services the windows use, handed to each window by the application.
struct Services
{
    ProgramFolder folder;
    MessageBoxes& messages;
    Clock& clock;
    ScreenInfo& screen;
    SingleInstance& instance;
};

} // namespace quillory
