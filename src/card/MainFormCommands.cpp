// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/MainForm.h"
#include "system/DebugLog.h"
#include "system/MailtoUrl.h"

#include <QLineEdit>

namespace quillory {

void MainForm::keyDown(int key)
{
    // Shift, Ctrl and Alt make no difference: Shift+F5 saves like F5.
    switch (key) {
    case Qt::Key_F1:
        imgHelpClick();
        break;
    case Qt::Key_F2:
        imgOptionsClick();
        break;
    case Qt::Key_F3:
        imgBrowseClick();
        break;
    case Qt::Key_F4:
        imgExportClick();
        break;
    case Qt::Key_F5:
        imgSaveClick();
        break;
    case Qt::Key_F6:
        imgDeleteClick();
        break;
    case Qt::Key_F7:
        imgEditClick();
        break;
    case Qt::Key_F8:
        imgClearClick();
        break;
    case Qt::Key_F12:
        imgMinClick();
        break;
    case Qt::Key_F11:
        cmdExpandClick();
        break;
    default:
        break;
    }
}

void MainForm::imgHelpClick()
{
    services_.help.showContents(services_.folder.help());
}

void MainForm::imgOptionsClick()
{
    host_.showOptions();
}

// A fresh browser lists every contact: emptying the name box empties the search.
void MainForm::imgBrowseClick()
{
    txtWho->clear();
    host_.showBrowser(true);
}

void MainForm::imgExportClick()
{
    host_.exportCsv();
}

// Save adds a new contact or writes the one found, then returns to looking up.
void MainForm::imgSaveClick()
{
    if (txtWho->text().isEmpty())
        return;
    try {
        // Left open when the user chose to keep the card as it is.
        if (session_.card().gCardMode() == CardState::AddNew && !addContact())
            return;
        // Read again: an add has just changed the mode, and one press never both adds and writes.
        if (session_.card().gCardMode() == CardState::WriteFound && !saveContact())
            return;
        txtWho->setFocus();
        DisableBirthdayFields();
    } catch (const std::exception&) {
        // The card could not show what was stored; the command ends there.
        logAbsorbed();
    }
}

void MainForm::imgDeleteClick()
{
    try {
        if (txtWho->text().isEmpty())
            return;
        // Without a book there is nothing to delete; the delete itself says so.
        const Recordset* contacts = session_.lookupResult();
        if (contacts && !contacts->hasCurrent())
            return;
        if (!deleteContact())
            return;
        cmdExpandClick();
        txtPhone->clear();
        txtWho->clear();
        txtWho->setFocus();
    } catch (const std::exception&) {
        logAbsorbed();
    }
}

void MainForm::imgEditClick()
{
    session_.card().beginEdit();
    if (session_.card().gCardMode() != CardState::AddNew && !txtWho->text().isEmpty()) {
        session_.card().editFound();
        EnableBirthdayFields();
    }
}

void MainForm::imgClearClick()
{
    txtWho->clear();
    txtWho->setFocus();
    session_.card().lookUp();
    // A new contact being entered is given up, so Edit and Save work on the next one found.
    session_.card().endNewEntry();
}

void MainForm::imgMinClick()
{
    host_.unloadBrowser();
    host_.unloadOptions();
    putAway();
}

void MainForm::imgCloseClick()
{
    services_.tray.remove();
    host_.unloadOptions();
    host_.unloadBrowser();
    host_.endProgram();
}

void MainForm::imgE1Click()
{
    if (!txtEmail->text().isEmpty())
        SendEmail(txtEmail->text());
}

void MainForm::imgE2Click()
{
    if (!txtAltEmail->text().isEmpty())
        SendEmail(txtAltEmail->text());
}

void MainForm::SendEmail(const QString& address)
{
    services_.mail.open(mailtoUrl(address));
}

} // namespace quillory
