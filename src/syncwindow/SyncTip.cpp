// SPDX-License-Identifier: GPL-3.0-or-later
#include "syncwindow/SyncTip.h"

#include <QLocale>

namespace quillory {

namespace {

// Turns a sync's outcome into a two-line tip: the program's name, then how the sync ended. The
// pause is tested first and so wins over the status; a status other than 1 or 3 shows the local
// time.
constexpr int longestReason = 60;

QString shortened(const QString& text)
{
    const QString line = text.section(QLatin1Char('\n'), 0, 0).simplified();
    // A line of 61 characters keeps its first 57 and gains three dots, which makes 60.
    return line.size() <= longestReason ? line
                                        : line.left(longestReason - 3) + QStringLiteral("...");
}

} // namespace

QString syncTip(const SyncOutcome& outcome)
{
    QString line;
    if (outcome.paused)
        line = QStringLiteral("Sync paused: the password was refused");
    else if (outcome.status == 1)
        line = QStringLiteral("Sync failed: %1").arg(shortened(outcome.summary));
    else if (outcome.status == 3)
        line = QStringLiteral("Sync stopped: %1").arg(shortened(outcome.summary));
    else
        line = QStringLiteral("Synced at %1")
                   .arg(QLocale().toString(outcome.at.toLocalTime().time(), QLocale::ShortFormat));
    return QStringLiteral("Quillory\n") + line;
}

} // namespace quillory
