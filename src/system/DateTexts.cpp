// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/DateTexts.h"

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
