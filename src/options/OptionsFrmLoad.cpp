// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsFrm.h"
#include "options/OptionsLayout.h"
#include "store/IniFile.h"
#include "store/Settings.h"
#include "store/TextNumber.h"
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

namespace quillory {

namespace {

// A stored flag ticks its box only when it is 1.
bool ticks(const QString& setting)
{
    return numberFromText(setting) == 1;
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

QString OptionsFrm::readSetting(const SettingKey& setting) const
{
    return ReadIni(setting, services_.folder.settings());
}

bool OptionsFrm::writeSetting(const SettingKey& setting, const QString& value) const
{
    return WriteIni(setting, value, services_.folder.settings());
}

// Setting a box that the settings tick runs its handling, as a click would: the load writes
// those settings again, arms an enabled reminder, puts the card on top and renews the start-up
// entry. The page's own changes are forgotten at the end.
void OptionsFrm::load()
{
    saveTip_ = std::make_unique<Tooltip>();
    setUpBalloonTip(*saveTip_, PicSaveR, QStringLiteral("Save Reminder"));

    state_.gTextColor = applyStoredColors(*this, services_.folder.settings());
    chkStMin->setChecked(ticks(readSetting(Settings::SysInfo::StartMin)));
    chkWinSt->setChecked(ticks(readSetting(Settings::SysInfo::SetWin)));

    const QColor background = palette().color(QPalette::Window);
    for (QWidget* control : {static_cast<QWidget*>(tabOptions), static_cast<QWidget*>(PicSaveR)}) {
        QPalette colours = control->palette();
        colours.setColor(QPalette::Window, background);
        control->setPalette(colours);
    }

    const QString date = readSetting(Settings::Reminder::Date);
    const QString time = readSetting(Settings::Reminder::Time);
    const QString enabled = readSetting(Settings::Reminder::Enabled);
    const QString audible = readSetting(Settings::Reminder::AudNotify);
    // Kept so that a save writes back the pop-up choice the file holds, even when the reminder
    // check has not read it yet.
    state_.gReminder.VisNotify = readSetting(Settings::Reminder::VisNotify);
    const QString note = readSetting(Settings::Reminder::Note);
    const QString onTop = readSetting(Settings::SysInfo::OnTop);
    fillReminderPage(enabled, time, date, audible, note);
    chkOnTop->setChecked(ticks(onTop));

    fillTimeLists();
    if (chkEnable->isChecked())
        enableReminderControls(true);
    else
        clearReminderControls();

    txtAbout->setPlainText(aboutLines.join(QLatin1Char('\n')));
    tabOptions->move(tabOptions->x(), twips_.toPixels(OptionsLayout::frame));
    state_.gReminderChanged = false;
}

void OptionsFrm::fillReminderPage(const QString& enabled, const QString& time, const QString& date,
                                  const QString& audible, const QString& note)
{
    cmbHR->setEditText(time.mid(0, 2));
    cmbMIN->setEditText(time.mid(3, 2));
    cmbAMPM->setEditText(time.mid(6, 2));
    chkEnable->setChecked(ticks(enabled));
    // A day the settings do not hold as a date shows today.
    const QDate day = DateTexts::fromShortDate(date);
    rmdDate->setDate(day.isValid() ? day : services_.clock.now().date());
    chkAudNotify->setChecked(ticks(audible));
    txtReminder->setPlainText(note);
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
