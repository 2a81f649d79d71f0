// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncAccount.h"

#include <QString>

namespace quillory {

// The tray icon's tip after a sync: the program's name and one short line on how it ended, so a
// failure is seen without a message box interrupting the user.
QString syncTip(const SyncOutcome& outcome);

} // namespace quillory
