// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/SyncReport.h"

namespace quillory {

namespace {

// Builds the one line that tells the user what a sync did. The clauses are collected in a list and
// joined at the end, so one that is left out leaves no stray comma.
QString counted(qsizetype count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

QString SyncReport::summary(bool dryRun) const
{
    // A stop gives its reason alone, without counts and without the dry run's opening words.
    if (result == Result::Stopped)
        return QStringLiteral("stopped: ") + stopReason;
    QStringList clauses{QStringLiteral("%1 down").arg(down), QStringLiteral("%1 up").arg(up)};
    if (deletedHere > 0)
        clauses << QStringLiteral("%1 deleted here").arg(deletedHere);
    if (deletedThere > 0)
        clauses << QStringLiteral("%1 deleted there").arg(deletedThere);
    // The number counts contacts, not fields: one contact with two conflicting fields is one
    // conflict here.
    if (!conflicts.isEmpty())
        clauses << counted(conflicts.size(), "conflict kept: ", "conflicts kept: ") +
                       conflicts.join(QStringLiteral(", "));
    if (!skipped.isEmpty())
        clauses << QStringLiteral("%1 skipped: ").arg(skipped.size()) +
                       skipped.join(QStringLiteral(", "));
    if (downloadOnly)
        clauses << QStringLiteral("the server refuses changes: local changes wait");
    const QString line = clauses.join(QStringLiteral(", "));
    return dryRun ? QStringLiteral("would be: ") + line : line;
}

} // namespace quillory
