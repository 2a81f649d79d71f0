// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ColumnLimit.h"

#include "transfer/ImportedContacts.h"
#include "transfer/TransferError.h"

namespace quillory {

// Checks the card's text columns in table order and throws for the first one that is too long, so
// a card with several reports just one. A value of exactly maxValueLength passes.
void requireColumnsFit(const ContactCard& card, int line)
{
    const struct
    {
        const char* name;
        // Refers into card, so building the table copies no text; it holds only while card lives.
        const QString& value;
    } columns[] = {{"name", card.name},     {"phone", card.phone},     {"wphone", card.wphone},
                   {"mphone", card.mphone}, {"email", card.email},     {"email2", card.email2},
                   {"street", card.street}, {"city", card.city},       {"state", card.state},
                   {"zip", card.zip},       {"country", card.country}, {"icq", card.icq},
                   {"notes", card.notes}};
    for (const auto& column : columns) {
        // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji,
        // counts as two.
        if (column.value.size() > maxValueLength)
            throw TransferError(line, QStringLiteral("the contact that begins on this line has "
                                                     "%1 characters in its %2 once its values "
                                                     "are put together; a contact's field "
                                                     "holds at most %3")
                                          .arg(column.value.size())
                                          .arg(QString::fromLatin1(column.name))
                                          .arg(maxValueLength));
    }
}

} // namespace quillory
