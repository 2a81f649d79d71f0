// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "listing/BirthdayShortDates.h"

#include <QByteArray>
#include <vector>

class QIODevice;

namespace quillory {

class Statement;

// Turns the rows of a running query into comma-delimited lines: every text value quoted with
// each quote inside it doubled, a date bare in its short date text, a missing value empty,
// each line ending in CR LF. The lines are always valid UTF-8, and a text that a spreadsheet
// would run as a formula gets an apostrophe in front. Lines gather in memory and go to the file a
// large piece at a time.
class CsvWriter final
{
public:
    explicit CsvWriter(const Statement& statement);

    // The column names, quoted.
    void appendHeader();
    // The statement's current row.
    void appendRow();
    // Writes what has gathered once it makes a whole piece, or everything when atEnd; false
    // when the file will not take it.
    bool flush(QIODevice& file, bool atEnd);

private:
    const Statement& statement_;
    std::vector<bool> dates_;
    BirthdayShortDates birthdays_;
    QByteArray buffer_;
};

} // namespace quillory
