// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QColor;

namespace quillory {

// What the windows ask of the application: the other windows, loaded when first needed, changes
// to the card made from the options window, and the end of the program.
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
    // The card's background (its command pictures' frames too), its captions' colour, and
    // whether it stays above other windows.
    virtual void applyCardBackground(const QColor& colour) = 0;
    virtual void applyCardTextColor(const QColor& colour) = 0;
    virtual void setCardOnTop(bool onTop) = 0;
    // Ends the program at once.
    virtual void endProgram() = 0;
};

} // namespace quillory
