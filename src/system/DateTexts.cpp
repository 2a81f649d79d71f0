// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/DateTexts.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace quillory::DateTexts {

namespace {

QChar separatorOf(const QString& pattern)
{
    for (const QChar c : pattern) {
        if (!c.isLetter())
            return c;
    }
    return QLatin1Char('/');
}

// One locale for each short date form there is: each pattern with each set of digits.
const QList<QLocale>& everyShortDateForm()
{
    static const QList<QLocale> forms = [] {
        QList<QLocale> found;
        QSet<QString> seen;
        QList<QLocale> locales{QLocale::c()};
        locales << QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                            QLocale::AnyTerritory);
        for (const QLocale& locale : locales) {
            const QString form = shortDatePattern(locale) + locale.zeroDigit();
            if (!seen.contains(form)) {
                seen.insert(form);
                found << locale;
            }
        }
        return found;
    }();
    return forms;
}

} // namespace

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

bool isShortDateOf(const QString& text, QDate date, const QLocale& locale)
{
    const QString written = text.trimmed();
    if (written.isEmpty() || !date.isValid())
        return false;
    if (written == shortDate(date, locale))
        return true;
    // Read as this locale writes dates, the text may be another day: then it is not today,
    // even where a locale that puts the day first would spell today so.
    const QDate read = fromShortDate(written, locale);
    if (read.isValid() && read != date)
        return false;
    const QList<QLocale>& forms = everyShortDateForm();
    return std::any_of(forms.begin(), forms.end(),
                       [&](const QLocale& form) { return written == shortDate(date, form); });
}

QString dayKey(QDate date, const QLocale& locale)
{
    const QChar separator = separatorOf(shortDatePattern(locale));
    return date.toString(QStringLiteral("MM")) + separator + date.toString(QStringLiteral("dd"));
}

QString minuteText(QTime time)
{
    return QLocale(QLocale::English).toString(time, QStringLiteral("hh:mm AP"));
}

} // namespace quillory::DateTexts
