// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QuilloryApp.h"

namespace quillory {

QuilloryApp::QuilloryApp(const ProgramFolder& folder)
    : instance_(folder.instanceLock()), sound_(folder.soundOutput()),
      settings_(folder.settings()), services_{folder, messages_, clock_, screen_, instance_,
                                              tray_,  mail_,     help_,  sound_,  settings_},
      printDialog_(folder.printOutput(), messages_)
{
    // Whether another copy runs is known by the time the card is built.
    instance_.checkAhead();
}

bool QuilloryApp::start()
{
    return windows_.start();
}

} // namespace quillory
