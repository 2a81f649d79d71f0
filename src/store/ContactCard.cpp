#include "store/ContactCard.h"

#include "store/ContactColumn.h"
#include "store/Recordset.h"

namespace quillory {

void writeContactCard(Recordset& row, const ContactCard& card, const QString& dayKey)
{
    row.field(ColName).setValue(card.name);
    row.field(ColPhone).setValue(card.phone);
    row.field(ColWPhone).setValue(card.wphone);
    row.field(ColMPhone).setValue(card.mphone);
    row.field(ColEmail).setValue(card.email);
    row.field(ColEmail2).setValue(card.email2);
    row.field(ColStreet).setValue(card.street);
    row.field(ColCity).setValue(card.city);
    row.field(ColState).setValue(card.state);
    row.field(ColCountry).setValue(card.country);
    row.field(ColZip).setValue(card.zip);
    row.field(ColIcq).setValue(card.icq);
    row.field(ColBday).setValue(card.birthday);
    row.field(ColNotes).setValue(card.notes);
    row.field(ColRmDate).setValue(card.remind ? 1 : 0);
    row.field(ColShBday).setValue(dayKey);
}

} // namespace quillory
