// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/CardChanges.h"

#include "store/ContactColumn.h"

namespace quillory {

CardChanges CardChanges::compare(const ContactRow& filled, const ContactCard& shown,
                                 const ContactCard& edited, const ContactRow& now)
{
    CardChanges changes;
    // The day key is never the user's own change: it follows the birthday.
    for (int column = ColName; column < ColShBday; ++column) {
        const QVariant mine = cardValue(edited, column);
        if (mine == cardValue(shown, column))
            continue;
        const QVariant theirs = now.values.value(column);
        if (shownValue(column, theirs) == mine)
            continue; // the book holds the user's value already
        changes.changed << column;
        if (theirs != filled.values.value(column))
            changes.conflicts << column;
    }
    return changes;
}

} // namespace quillory
