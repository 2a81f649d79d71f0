// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/ContactCard.h"
#include "store/ContactRow.h"

#include <QList>

namespace quillory {

// What a save has to write when others may have changed the contact's row since the card was
// filled from it: only what the user changed on the card, and, among that, what another writer
// changed too, to another value, which the user has to decide.
struct CardChanges
{
    // The columns the user changed on the card to something the book does not hold yet, by
    // their places in the lookup's list.
    QList<int> changed;
    // Those of them that another writer changed as well since the card was filled.
    QList<int> conflicts;

    // filled: the row the card was filled from; shown: the card as it was filled; edited: the
    // card now; now: the row as the book holds it now.
    static CardChanges compare(const ContactRow& filled, const ContactCard& shown,
                               const ContactCard& edited, const ContactRow& now);
};

} // namespace quillory
