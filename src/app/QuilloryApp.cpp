#include "app/QuilloryApp.h"

#include "card/MainForm.h"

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

QuilloryApp::~QuilloryApp() = default;

bool QuilloryApp::start()
{
    main_ = std::make_unique<MainForm>(state_, services_, *this);
    return main_->load();
}

// The options window, the browser and the export join the program here.
void QuilloryApp::showOptions() {}
void QuilloryApp::showBrowser(bool) {}
void QuilloryApp::unloadBrowser() {}
void QuilloryApp::unloadOptions() {}
bool QuilloryApp::exportCsv()
{
    return false;
}
void QuilloryApp::clearReminderEnable() {}
void QuilloryApp::showReminderPopup() {}

void QuilloryApp::endProgram()
{
    QCoreApplication::exit(0);
}

} // namespace quillory
