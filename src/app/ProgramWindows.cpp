// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramWindows.h"

#include "card/MainForm.h"
#include "options/OptionsFrm.h"
#include "output/DBBrowse.h"
#include "output/ExportCsv.h"
#include "platform/SetTopmost.h"
#include "reminderwindow/rmdForm.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QWindow>

namespace quillory {

ProgramWindows::ProgramWindows(AppState& state, const Services& services, Dialogs dialogs)
    : state_(state), services_(services), dialogs_(std::move(dialogs))
{
}

// Windows left open go before the card and the state they show.
ProgramWindows::~ProgramWindows()
{
    delete popup_;
    delete options_;
    delete browser_;
    delete main_;
}

bool ProgramWindows::start()
{
    main_ = new MainForm(state_, services_, *this);
    return startup_.start(*main_);
}

MainForm* ProgramWindows::card() const
{
    return main_;
}

OptionsFrm& ProgramWindows::options()
{
    if (!options_) {
        // Known as loaded before its load step runs: a box the load shows lets ticks and the
        // tray menu in, and they must find this window rather than load a second one.
        options_ = new OptionsFrm(state_, services_, *this, dialogs_.color);
        options_->load();
    }
    return *options_;
}

OptionsFrm* ProgramWindows::loadedOptions() const
{
    return options_;
}

rmdForm* ProgramWindows::loadedPopup() const
{
    return popup_;
}

DBBrowse* ProgramWindows::loadedBrowser() const
{
    return browser_;
}

// Modal: the card takes no input until the options window is unloaded. One already shown is
// brought to the front.
void ProgramWindows::showOptions()
{
    OptionsFrm& window = options();
    if (window.isVisible()) {
        window.raise();
        window.activateWindow();
        return;
    }
    window.setWindowModality(Qt::WindowModal);
    keepAboveCard(window);
    window.show();
    window.raise();
    window.activateWindow();
    // Unloading deletes the window; the loop ends with it.
    QEventLoop loop;
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

// A window modal to the card takes the card's input while it is open, and only the card's: the
// reminder pop-up shown meanwhile can still be closed and moved. The window manager keeps it
// above the card, even a card kept on top.
void ProgramWindows::keepAboveCard(QWidget& window)
{
    window.winId();
    if (QWindow* handle = window.windowHandle())
        handle->setTransientParent(main_->windowHandle());
}

void ProgramWindows::unloadOptions()
{
    delete options_;
}

// An open browser is brought to the front rather than opened twice.
void ProgramWindows::showBrowser(bool modal)
{
    if (!browser_)
        browser_ = new DBBrowse(state_, services_, dialogs_.print, dialogs_.startDocument);
    if (modal && !browser_->isVisible())
        keepAboveCard(*browser_);
    browser_->open(modal);
}

void ProgramWindows::unloadBrowser()
{
    delete browser_;
}

bool ProgramWindows::exportCsv()
{
    return ExportCsv(state_, services_, dialogs_.save, main_);
}

void ProgramWindows::clearReminderEnable()
{
    options().clearReminderEnable();
}

// On top of every window, without taking the focus from what the user is doing.
void ProgramWindows::showReminderPopup()
{
    if (!popup_)
        popup_ = new rmdForm(state_, services_, *this);
    SetTopmost(popup_, true);
}

void ProgramWindows::keepCardOnTop()
{
    SetTopmost(main_, true);
}

void ProgramWindows::endProgram()
{
    QCoreApplication::exit(0);
}

} // namespace quillory
