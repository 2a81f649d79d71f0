#include "app/QuilloryApp.h"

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

bool QuilloryApp::start()
{
    return windows_.start();
}

} // namespace quillory
