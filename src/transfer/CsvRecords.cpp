#include "transfer/CsvRecords.h"

#include "transfer/TransferError.h"

namespace quillory {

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
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    return tabs > commas ? '\t' : ',';
}

void CsvRecords::endOfLine()
{
    if (bytes_[position_] == '\r' && position_ + 1 < bytes_.size() && bytes_[position_ + 1] == '\n')
        ++position_;
    ++position_;
    ++line_;
}

bool CsvRecords::next(QByteArrayList& fields, int& lineNumber)
{
    fields.clear();
    const qsizetype size = bytes_.size();
    // Empty lines between records are no records.
    while (position_ < size && (bytes_[position_] == '\n' || bytes_[position_] == '\r'))
        endOfLine();
    if (position_ >= size)
        return false;
    lineNumber = line_;
    QByteArray field;
    while (true) {
        if (position_ < size && bytes_[position_] == '"') {
            const int fieldLine = line_;
            ++position_;
            while (true) {
                if (position_ >= size)
                    throw TransferError(fieldLine, QStringLiteral("a quoted value begins on this "
                                                                  "line and never ends"));
                const char c = bytes_[position_];
                if (c != '"') {
                    if (c == '\n' ||
                        (c == '\r' && (position_ + 1 >= size || bytes_[position_ + 1] != '\n')))
                        ++line_;
                    field += c;
                    ++position_;
                    continue;
                }
                const char after = position_ + 1 < size ? bytes_[position_ + 1] : '\n';
                if (after == '"') {
                    field += '"';
                    position_ += 2;
                } else if (after == separator_ || after == '\n' || after == '\r') {
                    ++position_;
                    break;
                } else {
                    field += '"';
                    ++position_;
                }
            }
        }
        while (position_ < size && bytes_[position_] != separator_ && bytes_[position_] != '\n' &&
               bytes_[position_] != '\r')
            field += bytes_[position_++];
        fields << field;
        field.clear();
        if (position_ >= size)
            return true;
        if (bytes_[position_] == separator_) {
            ++position_;
            continue;
        }
        endOfLine();
        return true;
    }
}

} // namespace quillory
