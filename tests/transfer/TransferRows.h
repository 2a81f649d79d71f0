// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/ContactCard.h"

#include <QStringList>

namespace quillory::test {

// A contact's fourteen exported columns as texts, name to notes, the birthday as yyyy-MM-dd
// (empty when there is none): one comparison shows every column that differs.
inline QStringList columnsOf(const ContactCard& card)
{
    return {card.name,
            card.phone,
            card.wphone,
            card.mphone,
            card.email,
            card.email2,
            card.street,
            card.city,
            card.state,
            card.zip,
            card.country,
            card.icq,
            card.birthday.toString(Qt::ISODate),
            card.notes};
}

} // namespace quillory::test
