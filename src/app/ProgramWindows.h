// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/CardStartup.h"
#include "output/ContactListPrinter.h"
#include "shared/AppState.h"
#include "shared/FormHost.h"
#include "shared/Services.h"

#include <QPointer>

class QWidget;

namespace quillory {

class ColorDialog;
class DBBrowse;
class MainForm;
class OptionsFrm;
class PrintDialog;
class SaveDialog;
class rmdForm;

// The program's windows. The card lives as long as the program; every other window is loaded
// when first needed (created hidden, its load step run) and unloaded when it closes.
//
// Every window is held the same way: made with new, without a parent, and watched through a
// QPointer. A window other than the card deletes itself when it closes, which is its unloading,
// and its pointer then reads null, so the next use loads it again; a modal loop waiting on such a
// window ends with its destroyed signal. The card never closes itself away. Whatever is still
// loaded at the end is deleted here, the card last, as the other windows may use it.
class ProgramWindows final : public FormHost
{
public:
    struct Dialogs
    {
        PrintDialog& print;
        SaveDialog& save;
        ColorDialog& color;
        // Starts the print document on the printer the print dialog set up.
        SurfaceMaker startDocument;
    };

    ProgramWindows(AppState& state, const Services& services, Dialogs dialogs);
    ~ProgramWindows() override;

    // Loads the card window. False when another copy runs and this one must end.
    bool start();

    MainForm* card() const;
    // The one-second tick, once the card has started.
    TickTimer* timer() const { return startup_.timer(); }
    // The options window, loaded hidden if it is not loaded.
    OptionsFrm& options();
    // The windows loaded now; null for one that is not.
    OptionsFrm* loadedOptions() const;
    rmdForm* loadedPopup() const;
    DBBrowse* loadedBrowser() const;

    void showOptions() override;
    void showBrowser(bool modal) override;
    void unloadBrowser() override;
    void unloadOptions() override;
    bool exportCsv() override;
    void clearReminderEnable() override;
    void showReminderPopup() override;
    void keepCardOnTop() override;
    void endProgram() override;

private:
    void keepAboveCard(QWidget& window);
    AppState& state_;
    Services services_;
    Dialogs dialogs_;
    QPointer<MainForm> main_;
    QPointer<DBBrowse> browser_;
    QPointer<OptionsFrm> options_;
    QPointer<rmdForm> popup_;
    CardStartup startup_{state_, services_, *this};
};

} // namespace quillory
