// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/CsvWriter.h"

#include "store/Statement.h"
#include "store/Utf8Text.h"

#include <QIODevice>
#include <QString>
#include <algorithm>
#include <cstring>

namespace quillory {

namespace {

// About this much is gathered before it goes to the file, so a large book is written in few
// calls without ever sitting in memory whole.
constexpr qsizetype pieceSize = 1 << 20;

void appendQuoted(QByteArray& line, const char* bytes, qsizetype size)
{
    line += '"';
    const char* end = bytes + size;
    while (const auto* quote =
               static_cast<const char*>(std::memchr(bytes, '"', size_t(end - bytes)))) {
        line.append(bytes, quote - bytes + 1);
        line += '"';
        bytes = quote + 1;
    }
    line.append(bytes, end - bytes);
    line += '"';
}

// Only digits, blanks and the marks of a phone number or a signed number: "+44 20 7946 0958",
// "-5". A spreadsheet reads such a value as a number at worst, never as a formula.
bool isPlainNumber(QByteArrayView value)
{
    return std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= '0' && c <= '9') || QByteArrayView(" +-()./").contains(c);
    });
}

// A spreadsheet runs a value starting with one of these as a formula, even a quoted one.
bool startsLikeAFormula(QByteArrayView value)
{
    return !value.isEmpty() && QByteArrayView("=+-@").contains(value.front()) &&
           !isPlainNumber(value);
}

// A value of its own that opens with apostrophes and then a formula character would lose one of
// them to a reader that drops the guard (ours among them), so it gets a guard too.
bool startsLikeAGuard(QByteArrayView value)
{
    qsizetype apostrophes = 0;
    while (apostrophes < value.size() && value[apostrophes] == '\'')
        ++apostrophes;
    return apostrophes > 0 && apostrophes < value.size() &&
           QByteArrayView("=+-@").contains(value[apostrophes]);
}

// A text value as a spreadsheet may take it: valid UTF-8 whatever another program left in the
// book (a bad sequence becomes U+FFFD, NUL is dropped), with an apostrophe in front of what
// would otherwise run as a formula.
void appendText(QByteArray& line, const char* bytes, qsizetype size)
{
    QByteArrayView value(bytes, size);
    QByteArray cleaned;
    if (!value.isValidUtf8() || value.contains('\0')) {
        cleaned = textFromUtf8(value).remove(QChar(0)).toUtf8();
        value = cleaned;
    }
    if (!startsLikeAFormula(value) && !startsLikeAGuard(value)) {
        appendQuoted(line, value.data(), value.size());
        return;
    }
    const QByteArray guarded = '\'' + value.toByteArray();
    appendQuoted(line, guarded.constData(), guarded.size());
}

} // namespace

CsvWriter::CsvWriter(const Statement& statement) : statement_(statement)
{
    for (int column = 0; column < statement_.columnCount(); ++column)
        dates_.push_back(statement_.isDate(column));
    buffer_.reserve(pieceSize + pieceSize / 4);
}

void CsvWriter::appendHeader()
{
    for (size_t column = 0; column < dates_.size(); ++column) {
        if (column > 0)
            buffer_ += ',';
        const QByteArray name = statement_.columnName(int(column)).toUtf8();
        appendQuoted(buffer_, name.constData(), name.size());
    }
    buffer_ += "\r\n";
}

void CsvWriter::appendRow()
{
    for (size_t column = 0; column < dates_.size(); ++column) {
        if (column > 0)
            buffer_ += ',';
        const QByteArrayView bytes = statement_.textBytes(int(column));
        if (!dates_[column])
            appendText(buffer_, bytes.isNull() ? "" : bytes.data(), bytes.size());
        else if (!bytes.isNull())
            buffer_ += birthdays_.utf8(bytes.data(), int(bytes.size()));
    }
    buffer_ += "\r\n";
}

bool CsvWriter::flush(QIODevice& file, bool atEnd)
{
    if (!atEnd && buffer_.size() < pieceSize)
        return true;
    const bool written = file.write(buffer_) == buffer_.size();
    // Emptied, not freed: the next piece reuses the space.
    buffer_.resize(0);
    return written;
}

} // namespace quillory
