#pragma once

#include <QDate>
#include <QString>

namespace quillory {

// A birthday as address books write it: vCard's 19800305, 1980-03-05, --0305 or --03-05 (a
// time after it ignored), or the user's short date text as the CSV export writes it.
struct BirthdayText
{
    // The year a birthday without one is stored with: a leap year, so 29 February keeps, and
    // one the card's date picker shows.
    static constexpr int yearlessYear = 1904;

    // Empty text and the "no date" marks some programs write read as no birthday at all: an
    // invalid date with ok set. Text that is no date leaves ok false.
    static BirthdayText parse(const QString& text);

    QDate date;
    bool yearless = false;
    bool ok = true;
};

} // namespace quillory
