// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillory {

class Database;
class NameCollation;

// The book's names in collated order, kept in the book itself beside pdata: a sort key per
// contact with a name (table name_order, indexed by key and id), so the browser reads the order
// from an index instead of collating every name at each opening. Triggers on pdata note what
// any writer (the card, the command line, the sync, another program) changes: a deleted
// contact's key goes with it, a renamed or re-inserted one is marked stale; new contacts are
// those past the highest id already keyed. A book the user may only read, or one another writer
// holds longer than the connection waits, has its keys made afresh in a temporary table of the
// connection instead.
class NameOrder final
{
public:
    // Brings the keys up to date: all of them when the collation is another than the one they
    // were made with (a new language, new collation rules), else only what changed since.
    // Throws DbError.
    static void refresh(Database& book, const NameCollation& collation);
};

} // namespace quillory
