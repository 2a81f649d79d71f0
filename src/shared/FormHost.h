// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillory {

// What the windows ask of the application: the other windows, loaded when first needed, the
// card kept on top again, and the end of the program.
class FormHost
{
public:
    virtual ~FormHost() = default;
    virtual void showOptions() = 0;
    virtual void showBrowser(bool modal) = 0;
    virtual void unloadBrowser() = 0;
    virtual void unloadOptions() = 0;
    virtual bool exportCsv() = 0;
    // The options window's reminder Enable box cleared, the window loaded hidden if need be.
    virtual void clearReminderEnable() = 0;
    // The reminder pop-up loaded, filled from the settings and shown on top without the focus.
    virtual void showReminderPopup() = 0;
    // The card, kept on top, put above other windows again and shown: the options window's
    // load does this. The card follows changes of its colours and of keep-on-top by itself.
    virtual void keepCardOnTop() = 0;
    // Ends the program at once.
    virtual void endProgram() = 0;
};

} // namespace quillory
