// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncReport.h"

#include <QString>

namespace quillory {

class Database;
class RemoteBook;

// Keeps the book and one server address book equal, in both directions, losing no value: a
// field changed on both sides takes the server's value and keeps the local one as a conflict;
// an edit beats a delete; each card is applied in its own transaction and the sync token is
// stored last, so a run killed at any moment is finished by the next. Uses the sync tables of
// the book (SyncStore).
class SyncEngine final
{
public:
    SyncEngine(Database& book, RemoteBook& server) : book_(book), server_(server) {}

    // Throws DavError when the server fails in a way that ends the run, DbError when the book
    // does.
    SyncReport run(const SyncOptions& options);

private:
    Database& book_;
    RemoteBook& server_;
};

} // namespace quillory
