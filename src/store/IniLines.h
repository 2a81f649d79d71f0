// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace quillory::IniLines {

// How the settings file is taken apart and where a value sits in it: the rules that reading
// and writing share.

// A line of the settings file with its ending kept apart, so that every line the program does
// not change goes back to disk exactly as it came, whatever ending it had.
struct Line
{
    QByteArray text;
    QByteArray ending; // "\n", "\r\n", "\r", or empty for a last line that has none
};

// Some editors start a UTF-8 file with this mark; it belongs to no line.
inline const QByteArray byteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// Where a value sits in the file, or where it would go.
struct Place
{
    qsizetype section = -1;     // the first matching section's header line, or -1
    qsizetype key = -1;         // the first matching key line in that section, or -1
    qsizetype endOfSection = 0; // just past the section's last non-blank line
};

bool isBlank(char c);
QByteArrayView trimBlanks(QByteArrayView text);
// Lines end in LF, CR LF or CR alone, whichever editor wrote the file; a leading byte-order
// mark is left out.
std::vector<Line> split(const QByteArray& bytes);
// Section and key names as given, blanks around them already trimmed.
Place locate(const std::vector<Line>& lines, const QString& section, const QString& key);
// The value a key line holds, its escapes read.
QString value(const Line& keyLine);

} // namespace quillory::IniLines
