// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/BirthdayNotation.h"

#include "system/DateTexts.h"

#include <QLocale>
#include <QRegularExpression>

namespace quillory {

namespace {

BirthdayNotation dated(QDate date, bool yearless)
{
    return date.isValid() ? BirthdayNotation{date, yearless, true}
                          : BirthdayNotation{{}, false, false};
}

} // namespace

BirthdayNotation BirthdayNotation::parse(const QString& input)
{
    QString text = input.trimmed();
    // Spreadsheets and some address books write an empty birthday as a zero date.
    if (text.isEmpty() || text == QLatin1String("0/0/00") || text == QLatin1String("00000000"))
        return {};
    // A time of day after the date (1980-03-05T00:00:00Z) says nothing about the birthday.
    const qsizetype time = text.indexOf(QLatin1Char('T'));
    if (time >= 6 && text.at(time - 1).isDigit())
        text.truncate(time);
    static const QRegularExpression full(QStringLiteral("^(\\d{4})-?(\\d{2})-?(\\d{2})$"));
    static const QRegularExpression noYear(QStringLiteral("^--(\\d{2})-?(\\d{2})$"));
    if (const auto match = full.match(text); match.hasMatch()) {
        const int year = match.captured(1).toInt();
        // Some phones write a birthday without a year with the year 0000.
        const bool yearless = year == 0;
        return dated(QDate(yearless ? yearlessYear : year, match.captured(2).toInt(),
                           match.captured(3).toInt()),
                     yearless);
    }
    if (const auto match = noYear.match(text); match.hasMatch())
        return dated(QDate(yearlessYear, match.captured(1).toInt(), match.captured(2).toInt()),
                     true);
    QDate date = DateTexts::fromShortDate(text);
    // Files come from other machines too: the forms mail programs write most, tried after the
    // user's own (which decides between day and month first when both could be).
    const QLocale english(QLocale::English);
    for (const char* form : {"M/d/yyyy", "d.M.yyyy", "d MMM yyyy"}) {
        if (!date.isValid())
            date = english.toDate(text, QLatin1String(form));
    }
    return dated(date, false);
}

} // namespace quillory
