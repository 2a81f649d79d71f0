// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

namespace quillory {

// A birthday as address books write it: vCard's 19800305, 1980-03-05, --0305 or --03-05 (a
// time after it ignored), or in a CSV file the user's short date text as the Export command
// writes it, else 3/5/1980 (month first), 5.3.1980 or 5 Mar 1980.
struct BirthdayNotation
{
    // The year a birthday without one is stored with: a leap year, so 29 February keeps, and
    // one the card's date picker shows.
    static constexpr int yearlessYear = 1904;

    // Empty text and the "no date" marks some programs write read as no birthday at all: an
    // invalid date with ok set. Text that is no date leaves ok false.
    static BirthdayNotation parse(const QString& text);

    QDate date;
    bool yearless = false;
    bool ok = true;
};

} // namespace quillory
