// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/MainForm.h"
#include "syncwindow/BackgroundSync.h"
#include "widgets/PictureButton.h"

#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace quillory {

void MainForm::addTrayIcon()
{
    services_.tray.add(windowIcon(), QStringLiteral("Quillory"),
                       [this](TrayIcon::Action action) { trayAction(action); });
}

// A left click brings the card back with the caret in the name box, a double click brings it
// back, and a right click opens the menu at the pointer.
void MainForm::trayAction(TrayIcon::Action action)
{
    switch (action) {
    case TrayIcon::Action::LeftRelease:
        showNormal();
        activateWindow();
        show();
        txtWho->setFocus();
        break;
    case TrayIcon::Action::DoubleClick:
        showNormal();
        activateWindow();
        show();
        break;
    case TrayIcon::Action::RightRelease:
        activateWindow();
        menu->popup(QCursor::pos());
        break;
    }
}

void MainForm::putAway()
{
    if (services_.tray.available())
        hide();
    else
        showMinimized();
}

void MainForm::mnuBrowseClick()
{
    txtWho->clear();
    host_.showBrowser(false);
}

void MainForm::mshowClick()
{
    show();
    txtWho->setFocus();
}

void MainForm::mhideClick()
{
    putAway();
}

// A click in the card's first moments starts the sync it asks for.
void MainForm::mnuSyncClick()
{
    finishStart();
    if (sync_)
        sync_->showWindow();
}

void MainForm::contactsChanged()
{
    if (sync_)
        sync_->contactChanged();
}

void MainForm::mnucloseClick()
{
    services_.tray.remove();
    host_.endProgram();
}

void MainForm::colourCommandPictures()
{
    const QColor background = palette().color(QPalette::Window);
    for (PictureButton* picture : pictures_) {
        if (!picture)
            continue;
        QPalette colours = picture->palette();
        colours.setColor(QPalette::Window, background);
        picture->setPalette(colours);
    }
}

} // namespace quillory
