// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsFrm.h"
#include "options/OptionsLayout.h"
#include "store/Settings.h"
#include "system/DateTexts.h"
#include "widgets/PictureButton.h"
#include "widgets/SetUpBalloonTip.h"
#include "widgets/TabControl.h"
#include "widgets/Tooltip.h"
#include "widgets/WindowColors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace quillory {

namespace {

// Set as the settings hold it, without running the box's handling: the window's load writes
// nothing back.
void setQuietly(QCheckBox* box, bool checked)
{
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

// Two digits each, from..to.
QStringList twoDigitNumbers(int from, int to)
{
    QStringList numbers;
    for (int n = from; n <= to; ++n)
        numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return numbers;
}

const QStringList aboutLines{
    QStringLiteral("Quillory"),
    QStringLiteral("Version: 2.0"),
    QString(),
    QStringLiteral("Copyright (C) 2026 the Quillory project. All rights reserved."),
    QStringLiteral("Support: support@quillory.example"),
};

} // namespace

// The load sets the boxes without writing the settings back: other writers share the file, and
// a value the user did not change is theirs to keep. What a ticked box stands for is done again
// all the same: the start-up entry names the folder the program runs from now, a card kept on
// top goes on top again and shows, and an enabled reminder that has fired is armed again. The
// page's own changes are forgotten at the end.
void OptionsFrm::load()
{
    saveTip_ = std::make_unique<Tooltip>();
    setUpBalloonTip(*saveTip_, PicSaveR, QStringLiteral("Save Reminder"));

    applyStoredColors(*this, services_.settings);
    const SettingValues values = services_.settings.read();
    setQuietly(chkStMin, values.get(Settings::SysInfo::StartMin));
    setQuietly(chkWinSt, values.get(Settings::SysInfo::SetWin));
    if (chkWinSt->isChecked() && !writeStartupEntry())
        setQuietly(chkWinSt, false);

    const QColor background = palette().color(QPalette::Window);
    for (QWidget* control : {static_cast<QWidget*>(tabOptions), static_cast<QWidget*>(PicSaveR)}) {
        QPalette colours = control->palette();
        colours.setColor(QPalette::Window, background);
        control->setPalette(colours);
    }

    fillReminderPage(values);
    if (chkEnable->isChecked() && values.get(Settings::Reminder::rmdFlag))
        services_.settings.set(Settings::Reminder::rmdFlag, false);
    setQuietly(chkOnTop, values.get(Settings::SysInfo::OnTop));
    if (chkOnTop->isChecked())
        host_.keepCardOnTop();

    fillTimeLists();
    if (chkEnable->isChecked())
        enableReminderControls(true);
    else
        clearReminderControls();

    txtAbout->setPlainText(aboutLines.join(QLatin1Char('\n')));
    tabOptions->move(tabOptions->x(), twips_.toPixels(OptionsLayout::frame));
    state_.gReminderChanged = false;
}

void OptionsFrm::fillReminderPage(const SettingValues& values)
{
    const QString time = values.get(Settings::Reminder::Time);
    cmbHR->setEditText(time.mid(0, 2));
    cmbMIN->setEditText(time.mid(3, 2));
    cmbAMPM->setEditText(time.mid(6, 2));
    setQuietly(chkEnable, values.get(Settings::Reminder::Enabled));
    // A day the settings do not hold as a date shows today.
    const QDate day = values.get(Settings::Reminder::Date);
    rmdDate->setDate(day.isValid() ? day : services_.clock.now().date());
    chkAudNotify->setChecked(values.get(Settings::Reminder::AudNotify));
    txtReminder->setPlainText(values.get(Settings::Reminder::Note));
}

// The lists come after the texts: filling them leaves each box's text as it was.
void OptionsFrm::fillTimeLists()
{
    const std::pair<QComboBox*, QStringList> lists[] = {
        {cmbHR, twoDigitNumbers(1, 12)},
        {cmbMIN, twoDigitNumbers(0, 59)},
        {cmbAMPM, {QStringLiteral("AM"), QStringLiteral("PM")}},
    };
    for (const auto& [box, items] : lists) {
        const QString text = box->currentText();
        box->addItems(items);
        box->setCurrentIndex(-1);
        box->setEditText(text);
    }
}

} // namespace quillory
