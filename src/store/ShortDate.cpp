// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/ShortDate.h"

#include <QRegularExpression>

namespace quillory::DateTexts {

QString shortDatePattern(const QLocale& locale)
{
    // The C locale's short date spells the month ("15 Dec 26"): its width varies and it
    // reads unlike every other locale's numeric date, so C and POSIX get the numeric one.
    if (locale.language() == QLocale::C)
        return QStringLiteral("MM/dd/yyyy");
    static const QRegularExpression years(QStringLiteral("y+"));
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    return pattern.replace(years, QStringLiteral("yyyy"));
}

QString shortDate(QDate date, const QLocale& locale)
{
    return locale.toString(date, shortDatePattern(locale));
}

QDate fromShortDate(const QString& text, const QLocale& locale)
{
    return locale.toDate(text.trimmed(), shortDatePattern(locale));
}

} // namespace quillory::DateTexts
