#pragma once

namespace quillory {

// What the card window asks of the application: the other windows, loaded when first needed,
// and the end of the program.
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
    // Ends the program at once.
    virtual void endProgram() = 0;
};

} // namespace quillory
