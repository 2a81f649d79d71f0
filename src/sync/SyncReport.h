// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace quillory {

struct SyncOptions
{
    bool dryRun = false;      // say what would happen, change nothing on either side
    bool forceDelete = false; // go on past the safety stops
};

// What one sync did (or, with dryRun, would do).
struct SyncReport
{
    enum class Result
    {
        Done,
        Stopped, // a safety stop: nothing was deleted; stopReason says why
    };
    Result result = Result::Done;
    QString stopReason;

    int down = 0; // cards added or changed here from the server
    int up = 0;   // contacts added or changed on the server
    int deletedHere = 0;
    int deletedThere = 0;
    // "Ann Lee (phone)": contacts where both sides changed the same field; the server's value
    // is on the card, the local one kept as a conflict.
    QStringList conflicts;
    // Contacts the server refused (too large, bad data) or that could not be uploaded, with why.
    QStringList skipped;
    bool downloadOnly = false; // the server refused writes: local changes wait
    int requests = 0;

    // One line for the user: "12 down, 3 up, 1 deleted here, 2 deleted there, 1 conflict kept:
    // Ann Lee (phone)". Clauses that count nothing are left out, but "down" and "up" always
    // stand ("0 down, 0 up" when nothing changed). Then, where they apply, "2 skipped: Bob Day
    // (too large), ..." and "the server refuses changes: local changes wait". A dry run opens
    // with "would be: " ("would be: 2 down, 0 up, 1 deleted here"). A safety stop is
    // "stopped: " and the reason.
    QString summary(bool dryRun) const;
};

} // namespace quillory
