// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/AppState.h"
#include "shared/FormHost.h"
#include "shared/Services.h"
#include "system/Twips.h"
#include "widgets/FramedWindow.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quillory {

class ColorDialog;
class PictureButton;
class TabControl;
class Tooltip;

// The options window: the dated reminder, the program's colours and how it sits in the
// system, and what the program is. Every choice is written to the settings at once; only the
// reminder page waits for its save button. Closing it unloads it: the window deletes itself.
class OptionsFrm final : public FramedWindow
{
    Q_OBJECT

public:
    // Builds the window, hidden; load() then fills it.
    OptionsFrm(AppState& state, const Services& services, FormHost& host, ColorDialog& colorDialog);
    ~OptionsFrm() override;

    // The load step: shows what the settings hold, and does again what a ticked box stands for:
    // a ticked "Keep on top?" puts the card on top again and an enabled reminder is armed again.
    void load();

    // The reminder page.
    void chkEnableClick();
    // Clears the Enable box as the user would: a ticked box runs its click, which empties and
    // disables the reminder's controls and counts as a change; a clear box stays as it is.
    void clearReminderEnable();
    void imgRemSaveClick();
    void RemindMeSavSettings();
    // Asks about unsaved reminder changes, saves if asked, then unloads the window unless the
    // save was refused.
    void CloseImgClick();

    // The appearance page.
    void cmdSetBakColorClick();
    void cmdTxtColorClick();
    void chkOnTopClick();
    void chkWinStClick();
    void chkStMinClick();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildReminderPage(QWidget* page);
    void buildAppearancePage(QWidget* page);
    void buildAboutPage(QWidget* page);
    void connectHandlers();
    void fillReminderPage(const SettingValues& values);
    void fillTimeLists();
    void enableReminderControls(bool enabled);
    void clearReminderControls();
    void reminderChanged();
    // Says why a save was refused, marks it refused and puts the focus where the fault is.
    void refuseSave(const QString& message, QWidget* focus);
    // Writes the start-up entry for the program's present folder; says why when it cannot.
    bool writeStartupEntry();

    // The controls; tests find them by their object names.
    TabControl* tabOptions;
    PictureButton* CloseImg;

    QLabel* Label9;
    QCheckBox* chkEnable;
    QLabel* Label1;
    QPlainTextEdit* txtReminder;
    QDateEdit* rmdDate;
    QComboBox* cmbHR;
    QLabel* Label4;
    QComboBox* cmbMIN;
    QLabel* Label5;
    QComboBox* cmbAMPM;
    QLabel* Label3;
    QCheckBox* chkAudNotify;
    PictureButton* PicSaveR;

    QPushButton* cmdSetBakColor;
    QPushButton* cmdTxtColor;
    QWidget* Line2;
    QLabel* Label8;
    QCheckBox* chkStMin;
    QLabel* chkStWin;
    QCheckBox* chkWinSt;
    QLabel* Label10;
    QCheckBox* chkOnTop;

    QPlainTextEdit* txtAbout;

    AppState& state_;
    Services services_;
    FormHost& host_;
    ColorDialog& colorDialog_;
    Twips twips_;
    std::unique_ptr<Tooltip> saveTip_;
    // Activation clears the page's flags only when the window is first activated after being
    // shown, not each time a message box or dialog of its own hands the focus back.
    bool activatedSinceShown_ = false;
};

} // namespace quillory
