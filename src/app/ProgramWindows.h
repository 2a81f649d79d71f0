#pragma once

#include "shared/AppState.h"
#include "shared/FormHost.h"
#include "shared/Services.h"

#include <QPointer>
#include <memory>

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
class ProgramWindows final : public FormHost
{
public:
    struct Dialogs
    {
        PrintDialog& print;
        SaveDialog& save;
        ColorDialog& color;
    };

    ProgramWindows(AppState& state, const Services& services, Dialogs dialogs);
    ~ProgramWindows() override;

    // Loads the card window. False when another copy runs and this one must end.
    bool start();

    MainForm* card() const { return main_.get(); }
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
    void applyCardBackground(const QColor& colour) override;
    void applyCardTextColor(const QColor& colour) override;
    void setCardOnTop(bool onTop) override;
    void endProgram() override;

private:
    void keepAboveCard(QWidget& window);
    AppState& state_;
    Services services_;
    Dialogs dialogs_;
    std::unique_ptr<MainForm> main_;
    QPointer<DBBrowse> browser_;
    QPointer<OptionsFrm> options_;
    QPointer<rmdForm> popup_;
};

} // namespace quillory
