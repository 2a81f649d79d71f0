// SPDX-License-Identifier: GPL-3.0-or-later
#include "dav/RetryAfter.h"

#include <QLocale>
#include <QTimeZone>
#include <algorithm>

namespace quillory {

namespace {

// IMF-fixdate, and the obsolete RFC 850 and asctime forms a sender may still use. The day's
// name before a comma is left out: Qt would check it against the 1900s' calendar for a
// two-digit year.
QDateTime httpDate(const QString& text)
{
    static const char* const formats[] = {"dd MMM yyyy HH:mm:ss 'GMT'", "dd-MMM-yy HH:mm:ss 'GMT'",
                                          "ddd MMM d HH:mm:ss yyyy"};
    const QString simplified = text.simplified();
    const qsizetype comma = simplified.indexOf(QLatin1Char(','));
    const QString withoutDayName = simplified.mid(comma + 1).trimmed();
    const QLocale c = QLocale::c();
    for (const char* format : formats) {
        QDateTime date = c.toDateTime(withoutDayName, QLatin1String(format));
        if (date.isValid()) {
            if (date.date().year() < 1970) // a two-digit year Qt put in the 1900s
                date = date.addYears(100);
            date.setTimeZone(QTimeZone::utc());
            return date;
        }
    }
    return {};
}

} // namespace

int RetryAfter::seconds(const QByteArray& value, const QDateTime& now)
{
    const QByteArray trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return fallback;
    bool isNumber = false;
    const qlonglong delay = trimmed.toLongLong(&isNumber);
    if (isNumber)
        return int(std::clamp<qlonglong>(delay, 0, cap));
    const QDateTime date = httpDate(QString::fromLatin1(trimmed));
    if (!date.isValid())
        return fallback;
    return int(std::clamp<qint64>(now.secsTo(date), 0, cap));
}

} // namespace quillory
