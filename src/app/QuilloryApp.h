// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ProgramWindows.h"
#include "output/ModulePrintDialog.h"
#include "platform/HelpViewer.h"
#include "platform/QtColorDialog.h"
#include "platform/QtMessageBoxes.h"
#include "platform/QtSaveDialog.h"
#include "platform/QtScreenInfo.h"
#include "platform/QtSoundPlayer.h"
#include "platform/QtTrayIcon.h"
#include "shared/AppState.h"
#include "shared/Services.h"
#include "system/DesktopMailOpener.h"
#include "system/SingleInstance.h"
#include "system/SystemClock.h"

namespace quillory {

// The application: the desktop services, the shared state and the windows.
class QuilloryApp final
{
public:
    explicit QuilloryApp(const ProgramFolder& folder);

    // Loads the card window. False when another copy runs and this one must end.
    bool start();

private:
    QtMessageBoxes messages_;
    SystemClock clock_;
    QtScreenInfo screen_;
    SingleInstance instance_;
    QtTrayIcon tray_;
    DesktopMailOpener mail_{messages_};
    HelpViewer help_{messages_};
    QtSoundPlayer sound_;
    Settings settings_;
    Services services_;
    ModulePrintDialog printDialog_;
    QtSaveDialog saveDialog_;
    QtColorDialog colorDialog_;
    AppState state_;
    // Last, so the windows go before everything they use.
    ProgramWindows windows_{
        state_, services_, {printDialog_, saveDialog_, colorDialog_, [this](QPrinter& printer) {
                                return printDialog_.startDocument(printer);
                            }}};
};

} // namespace quillory
