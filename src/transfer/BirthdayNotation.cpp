// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/BirthdayNotation.h"

#include "system/DateTexts.h"

#include <QLocale>

namespace quillory {

namespace {

BirthdayNotation dated(QDate date, bool yearless)
{
    return date.isValid() ? BirthdayNotation{date, yearless, true}
                          : BirthdayNotation{{}, false, false};
}

// The number the ASCII digits at text[from, from + count) make; -1 when any of them is missing or
// no such digit.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    if (from + count > text.size())
        return -1;
    int number = 0;
    for (const QChar c : text.sliced(from, count)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        number = number * 10 + (c.unicode() - '0');
    }
    return number;
}

// Steps over a '-' at position, if one stands there.
qsizetype pastDash(QStringView text, qsizetype position)
{
    return position < text.size() && text[position] == QLatin1Char('-') ? position + 1 : position;
}

// vCard's dates, read by hand: they stand in every card, and a pattern costs more than the
// rest of the card. Year, month and day: 19800305, 1980-03-05, either dash left out.
bool isFullDate(QStringView text, int& year, int& month, int& day)
{
    year = digitsAt(text, 0, 4);
    const qsizetype monthAt = pastDash(text, 4);
    month = digitsAt(text, monthAt, 2);
    const qsizetype dayAt = pastDash(text, monthAt + 2);
    day = digitsAt(text, dayAt, 2);
    return year >= 0 && month >= 0 && day >= 0 && dayAt + 2 == text.size();
}

// Month and day alone: --0305 or --03-05.
bool isYearlessDate(QStringView text, int& month, int& day)
{
    if (!text.startsWith(QLatin1String("--")))
        return false;
    month = digitsAt(text, 2, 2);
    const qsizetype dayAt = pastDash(text, 4);
    day = digitsAt(text, dayAt, 2);
    return month >= 0 && day >= 0 && dayAt + 2 == text.size();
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
    int year = 0;
    int month = 0;
    int day = 0;
    if (isFullDate(text, year, month, day)) {
        // Some phones write a birthday without a year with the year 0000.
        const bool yearless = year == 0;
        return dated(QDate(yearless ? yearlessYear : year, month, day), yearless);
    }
    if (isYearlessDate(text, month, day))
        return dated(QDate(yearlessYear, month, day), true);
    QDate date = DateTexts::fromShortDate(text);
    // Files come from other machines too: the forms mail programs write most, tried after the
    // user's own (which decides between day and month first when both could be).
    const QLocale english(QLocale::English);
    for (const char* form : {"M/d/yyyy", "d.M.yyyy", "d MMM yyyy"}) {
        if (!date.isValid())
            date = english.toDate(text, QLatin1String(form));
    }
    // Qt reads "-1980" as a year before the first; no birthday is that old, and no file the
    // program writes could hold it.
    if (date.isValid() && date.year() < 1)
        date = {};
    return dated(date, false);
}

} // namespace quillory
