// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/CardSession.h"

namespace quillory {

// The values the program's windows share, kept in one place under their long-standing names.
struct AppState
{
    // The card's session; the browser lists what its search name matches, and the export
    // empties it.
    CardSession session;

    // The reminder page has changes not yet saved; its last save was refused.
    bool gReminderChanged = false;
    bool gReminderInvalid = false;
};

} // namespace quillory
