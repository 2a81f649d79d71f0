// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/Query.h"

namespace quillory::ContactQueries {

// Every query sends the typed name as a bound value, so it only ever acts as a LIKE pattern:
// an apostrophe is an ordinary letter and '*' keeps its wildcard meaning. A malformed pattern
// throws DbError before anything runs. Rows come in name order ignoring case, then by id.

// Contacts whose name begins with searchName; every contact with a name when it is empty.
Query prefixLookup(const QString& searchName);
// Contacts whose name begins with name taken letter for letter: its '*', '?', '#' and '['
// match only themselves. For a name the program itself wrote into the box.
Query prefixLookupLiteral(const QString& name);
// Contacts whose name is searchName, ignoring case.
Query exactLookup(const QString& searchName);
// The contact with this id, with the lookups' columns.
Query contact(qint64 id);
// id and name to notes, for the browser.
Query browse(const QString& searchName, bool ascending);
// The ids of the browse query's contacts in the order of their name keys (NameOrder), which
// must be up to date: by name as the language collates it, ignoring case, then by id.
Query browseOrder(const QString& searchName, bool ascending);
// The browse query's columns of the contact whose id is bound.
Query browseRow();
// name to notes of every contact with a name.
Query exportAll();
// The separators between month and day in the day keys of month (a two-digit text): each key
// holds the date separator of the locale it was saved under, which need not be today's.
Query birthdayKeySeparators(const QString& month);
// Names and birthdays of the contacts who asked to be reminded on one of days of month (two-digit
// texts), with their day keys written with any of separators.
Query birthdays(const QString& month, const QStringList& separators, const QStringList& days);

} // namespace quillory::ContactQueries
