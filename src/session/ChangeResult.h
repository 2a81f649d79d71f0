// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// How a change the card asked of the book ended. The card's window tells the user; the session
// itself never does.
struct ChangeResult
{
    enum class Outcome
    {
        Added,
        Saved,
        Deleted,
        // The contact on the card may be deleted: the book is there and may be written.
        MayDelete,
        // There is no book or no lookup: nothing was tried.
        NoBook,
        // The book may only be read: nothing was tried.
        RefusedReadOnly,
        // Another writer holds the book (or kept changing the contact): nothing was stored.
        RefusedBusy,
        // The engine refused the change for another reason, given in the reason.
        Failed,
        // The card does not show the contact the last lookup stands on: nothing to write over.
        NotInBook,
        // The lookup found the name already: an add has nothing to do.
        FoundAlready,
        // Another program added the name since the lookup found nobody: nothing was stored.
        AddedMeanwhile,
        // Another program deleted the contact since the card showed it: nothing was stored.
        DeletedMeanwhile,
    };

    Outcome outcome;
    // The engine's own text, for Failed.
    QString reason;
};

} // namespace quillory
