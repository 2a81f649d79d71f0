// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillory {

// Places of the columns in the lookup queries' column list (the browse query puts id first).
enum ContactColumn
{
    ColName,
    ColPhone,
    ColWPhone,
    ColMPhone,
    ColEmail,
    ColEmail2,
    ColStreet,
    ColCity,
    ColState,
    ColZip,
    ColCountry,
    ColIcq,
    ColBday,
    ColNotes,
    ColRmDate,
    ColShBday,
};

} // namespace quillory
