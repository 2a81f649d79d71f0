// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace quillory {

// The content lines of a vCard file, one at a time: a line ends in LF, CR LF, CR, or the CR CR
// LF some phones write (any CRs and then at most one LF); a line that starts with a blank or a
// tab continues the one before (folding); a vCard 2.1 QUOTED-PRINTABLE value that ends in '='
// goes on in the next line (a soft line break).
class VCardLines final
{
public:
    explicit VCardLines(const QByteArray& bytes) : bytes_(bytes) {}

    // The next non-empty content line, unfolded, and the number of the line it starts on;
    // false at the end of the file.
    bool next(QByteArray& line, int& lineNumber);

private:
    // The next physical line without its line end; false at the end of the file.
    bool physical(const char*& begin, qsizetype& size);
    bool startsFolded() const;

    const QByteArray& bytes_;
    qsizetype position_ = 0;
    int lineNumber_ = 0;
};

} // namespace quillory
