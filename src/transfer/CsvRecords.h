// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace quillory {

// The records of a comma-separated file, one at a time: fields split at the separator, a field
// in double quotes may hold separators, line breaks and doubled quotes. A quote inside a
// quoted field that is not doubled and not followed by a separator or line end is taken as
// text, as older exports wrote quotes unescaped. Records end in CR LF, LF or CR.
class CsvRecords final
{
public:
    CsvRecords(const QByteArray& bytes, char separator) : bytes_(bytes), separator_(separator) {}

    // The separator of a file: whichever of ',', ';' and tab occurs most in its first line
    // outside quotes (a comma when none does).
    static char separatorOf(const QByteArray& bytes);

    // The next record that is not an empty line, and the line it starts on; false at the end.
    // Throws TransferError at the line where a quoted field begins that never ends.
    bool next(QByteArrayList& fields, int& lineNumber);

private:
    void endOfLine();
    // A field in quotes, from its opening quote to just past its closing one.
    void readQuoted(QByteArray& field);

    const QByteArray& bytes_;
    char separator_;
    qsizetype position_ = 0;
    int line_ = 1;
};

} // namespace quillory
