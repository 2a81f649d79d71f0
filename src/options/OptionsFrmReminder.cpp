// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsFrm.h"
#include "store/Settings.h"
#include "system/DateTexts.h"
#include "system/KeyCodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <stdexcept>

namespace quillory {

namespace {

const QString reminderTitle = QStringLiteral("Reminder");

// An hour or a minute as typed: digits only, or the save fails as a whole.
int timeNumber(const QString& text)
{
    bool ok = !text.isEmpty();
    for (const QChar c : text)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        throw std::invalid_argument("not a number");
    return text.toInt();
}

// Only digits and Backspace reach the hour and minute boxes. Keys that move the focus or
// delete forward are not characters and pass as well.
bool dropsKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Delete)
        return false;
    const QString text = key.text();
    if (text.size() != 1)
        return false;
    const QChar c = text.front();
    return c != QChar(KeyCodes::Backspace) && (c > u'9' || c < u'0');
}

} // namespace

void OptionsFrm::reminderChanged()
{
    state_.gReminderChanged = true;
}

void OptionsFrm::chkEnableClick()
{
    if (chkEnable->isChecked()) {
        enableReminderControls(true);
        // Armed at once, saved or not.
        services_.settings.set(Settings::Reminder::rmdFlag, false);
    } else {
        clearReminderControls();
    }
    state_.gReminderChanged = true;
}

void OptionsFrm::clearReminderEnable()
{
    chkEnable->setChecked(false);
}

void OptionsFrm::enableReminderControls(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{rmdDate, cmbHR, cmbMIN, cmbAMPM,
                                                            chkAudNotify, txtReminder})
        control->setEnabled(enabled);
}

void OptionsFrm::clearReminderControls()
{
    rmdDate->setDate(services_.clock.now().date());
    for (QComboBox* box : {cmbHR, cmbMIN, cmbAMPM}) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    chkAudNotify->setChecked(false);
    txtReminder->clear();
    enableReminderControls(false);
}

bool OptionsFrm::eventFilter(QObject* watched, QEvent* event)
{
    const bool timeBox = watched == cmbHR || watched == cmbMIN;
    if (timeBox && event->type() == QEvent::KeyPress && dropsKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void OptionsFrm::refuseSave(const QString& message, QWidget* focus)
{
    services_.messages.show(message, MessageBoxes::information, reminderTitle);
    state_.gReminderInvalid = true;
    if (focus)
        focus->setFocus();
}

// An hour of 00 is refused with the hours above 12: the clock never shows it, so such a
// reminder could never fire.
void OptionsFrm::imgRemSaveClick()
{
    cmbAMPM->setEditText(cmbAMPM->currentText().toUpper());
    state_.gReminderInvalid = false;
    try {
        if (chkEnable->isChecked()) {
            const QString hour = cmbHR->currentText();
            const QString minute = cmbMIN->currentText();
            const QString halfDay = cmbAMPM->currentText();
            if (halfDay.isEmpty() || minute.isEmpty() || hour.isEmpty())
                return refuseSave(
                    QStringLiteral("You must enter a valid date and time to enable the reminder"),
                    nullptr);
            const int hourNumber = timeNumber(hour);
            if (hourNumber > 12 || hourNumber == 0 || hour.size() != 2)
                return refuseSave(QStringLiteral("You must enter a valid Hour"), cmbHR);
            if (timeNumber(minute) > 59 || minute.size() != 2)
                return refuseSave(QStringLiteral("You must enter a valid Minute"), cmbMIN);
            if (halfDay != QStringLiteral("PM") && halfDay != QStringLiteral("AM"))
                return refuseSave(QStringLiteral("You must enter a AM or PM"), cmbAMPM);
        }
        state_.gReminderChanged = false;
        state_.gReminderInvalid = false;
        RemindMeSavSettings();
    } catch (const std::exception&) {
        services_.messages.show(
            QStringLiteral("You must enter a valid time if you wish to enable the reminder"),
            MessageBoxes::information, reminderTitle);
    }
}

void OptionsFrm::RemindMeSavSettings()
{
    Settings& settings = services_.settings;
    const QString time = cmbHR->currentText() + QLatin1Char(':') + cmbMIN->currentText() +
                         QLatin1Char(' ') + cmbAMPM->currentText();
    // The page has no box for the pop-up: its setting stays as stored.
    bool saved = settings.set(Settings::Reminder::Date, rmdDate->date());
    saved = settings.set(Settings::Reminder::Time, time) && saved;
    saved = settings.set(Settings::Reminder::Enabled, chkEnable->isChecked()) && saved;
    saved = settings.set(Settings::Reminder::AudNotify, chkAudNotify->isChecked()) && saved;
    saved = settings.set(Settings::Reminder::Note, txtReminder->toPlainText()) && saved;
    if (chkEnable->isChecked())
        saved = settings.set(Settings::Reminder::rmdFlag, false) && saved;
    // A settings file that cannot be written is said, never reported as saved.
    if (!saved) {
        // Like a refused save: a close that asked for this one keeps the window open.
        state_.gReminderInvalid = true;
        services_.messages.show(
            QStringLiteral("The reminder settings could not be saved.\n\nFile: %1")
                .arg(services_.folder.settings()),
            MessageBoxes::warning, QStringLiteral("Save"));
        return;
    }
    services_.messages.show(QStringLiteral("Reminder Settings Saved"), MessageBoxes::notice,
                            QStringLiteral("Save"));
}

// Only a save this close runs itself can keep the window open: a save refused earlier, by the
// save button or by the close before, does not.
void OptionsFrm::CloseImgClick()
{
    state_.gReminderInvalid = false;
    auto answer = MessageBoxes::Answer::Ok;
    if (state_.gReminderChanged) {
        answer = services_.messages.show(
            QStringLiteral("You have change your reminder settings, would you like to save them?"),
            MessageBoxes::question, QStringLiteral("Save"));
        state_.gReminderChanged = false;
    }
    if (answer == MessageBoxes::Answer::Yes) {
        state_.gReminderInvalid = false;
        imgRemSaveClick();
    }
    if (!state_.gReminderInvalid)
        close();
}

} // namespace quillory
