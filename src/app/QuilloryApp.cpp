#include "app/QuilloryApp.h"

#include "card/MainForm.h"
#include "output/DBBrowse.h"
#include "output/ExportCsv.h"

#include <QCoreApplication>

namespace quillory {

QuilloryApp::QuilloryApp(const QString& programFolder)
    : instance_(ProgramFolder(programFolder).instanceLock()), services_{
                                                                  ProgramFolder(programFolder),
                                                                  messages_,
                                                                  clock_,
                                                                  screen_,
                                                                  instance_,
                                                                  tray_,
                                                                  mail_,
                                                                  help_,
                                                                  sound_,
                                                                  timers_}
{
}

QuilloryApp::~QuilloryApp()
{
    delete browser_; // a browser left open goes before the state it shows
}

bool QuilloryApp::start()
{
    main_ = std::make_unique<MainForm>(state_, services_, *this);
    return main_->load();
}

// An open browser is brought to the front rather than opened twice.
void QuilloryApp::showBrowser(bool modal)
{
    if (!browser_)
        browser_ = new DBBrowse(state_, services_, printDialog_);
    browser_->open(modal);
}

void QuilloryApp::unloadBrowser()
{
    delete browser_;
}

bool QuilloryApp::exportCsv()
{
    return ExportCsv(state_, services_, saveDialog_, main_.get());
}

// The options window and the reminder pop-up join the program here.
void QuilloryApp::showOptions() {}
void QuilloryApp::unloadOptions() {}
void QuilloryApp::clearReminderEnable() {}
void QuilloryApp::showReminderPopup() {}

void QuilloryApp::endProgram()
{
    QCoreApplication::exit(0);
}

} // namespace quillory
