// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/CsvRecords.h"

#include "transfer/TransferError.h"

#include <cstring>

namespace quillory {

// A doubled quote flips the quoted state twice, so counting stays right inside a value, and a line
// break in a quoted heading does not end the scan.
char CsvRecords::separatorOf(const QByteArray& bytes)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (const char c : bytes) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == '\t')
            ++tabs;
    }
    // Semicolons must outnumber commas but win a tie with tabs; tabs must outnumber commas too.
    // Two semicolons, two tabs and one comma give ';', while one of each gives ','.
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    return tabs > commas ? '\t' : ',';
}

void CsvRecords::endOfLine()
{
    // Expects position_ to be on a CR or LF. CR LF is taken as one break, so line_ rises by one.
    if (bytes_[position_] == '\r' && position_ + 1 < bytes_.size() && bytes_[position_ + 1] == '\n')
        ++position_;
    ++position_;
    ++line_;
}

bool CsvRecords::next(QByteArrayList& fields, int& lineNumber)
{
    fields.clear();
    const qsizetype size = bytes_.size();
    const char* data = bytes_.constData();
    // Empty lines between records are no records.
    while (position_ < size && (data[position_] == '\n' || data[position_] == '\r'))
        endOfLine();
    if (position_ >= size)
        return false;
    lineNumber = line_;
    QByteArray field;
    while (true) {
        if (position_ < size && data[position_] == '"')
            readQuoted(field);
        // Unquoted text, or what follows a closing quote, up to the separator or line end.
        const qsizetype start = position_;
        while (position_ < size && data[position_] != separator_ && data[position_] != '\n' &&
               data[position_] != '\r')
            ++position_;
        field.append(data + start, position_ - start);
        // Added even when empty: a separator as the last byte leads to one more pass, so "a,"
        // yields two fields, the second empty.
        fields << field;
        field.clear();
        if (position_ >= size)
            return true;
        if (data[position_] == separator_) {
            ++position_;
            continue;
        }
        endOfLine();
        return true;
    }
}

void CsvRecords::readQuoted(QByteArray& field)
{
    const qsizetype size = bytes_.size();
    const char* data = bytes_.constData();
    // line_ moves on with the breaks inside the value, so the starting line is kept for the error.
    const int fieldLine = line_;
    ++position_;
    while (true) {
        const auto* quote =
            static_cast<const char*>(std::memchr(data + position_, '"', size_t(size - position_)));
        if (!quote)
            throw TransferError(
                fieldLine, QStringLiteral("a quoted value begins on this line and never ends"));
        const qsizetype end = quote - data;
        // Line breaks inside the value still count as lines of the file: CR LF, LF or CR.
        for (qsizetype i = position_; i < end; ++i) {
            // A CR before an LF is passed over, and the LF counts for both.
            if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= size || data[i + 1] != '\n')))
                ++line_;
        }
        field.append(data + position_, end - position_);
        position_ = end;
        // The end of the bytes stands in as a line end, so a quote that is the last byte closes
        // the value.
        const char after = position_ + 1 < size ? data[position_ + 1] : '\n';
        if (after == '"') {
            field += '"';
            position_ += 2;
        } else if (after == separator_ || after == '\n' || after == '\r') {
            ++position_;
            return;
        } else {
            // The quote stays as text and the search resumes after it: "a 5" pipe" reads as a 5"
            // pipe.
            field += '"';
            ++position_;
        }
    }
}

} // namespace quillory
