// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/VCardLines.h"

#include <cstring>

namespace quillory {

namespace {

// Whether the part before the value names the QUOTED-PRINTABLE encoding.
bool isQuotedPrintable(const QByteArray& line)
{
    const qsizetype colon = line.indexOf(':');
    const QByteArray head = colon < 0 ? line : line.left(colon);
    return head.toUpper().contains("QUOTED-PRINTABLE");
}

} // namespace

bool VCardLines::physical(const char*& begin, qsizetype& size)
{
    const qsizetype total = bytes_.size();
    if (position_ >= total)
        return false;
    const char* data = bytes_.constData();
    begin = data + position_;
    // Not memchr for LF: in a file whose lines end in CR alone it would run to the end of the
    // file for every line.
    qsizetype end = position_;
    while (end < total && data[end] != '\n' && data[end] != '\r')
        ++end;
    size = end - position_;
    while (end < total && data[end] == '\r')
        ++end;
    if (end < total && data[end] == '\n')
        ++end;
    position_ = end;
    ++lineNumber_;
    return true;
}

bool VCardLines::startsFolded() const
{
    return position_ < bytes_.size() && (bytes_[position_] == ' ' || bytes_[position_] == '\t');
}

bool VCardLines::next(QByteArray& line, int& lineNumber)
{
    const char* begin = nullptr;
    qsizetype size = 0;
    do {
        if (!physical(begin, size))
            return false;
    } while (size == 0);
    // The line's space is reused from one line to the next: most lines cost no allocation.
    line.resize(size);
    memcpy(line.data(), begin, size_t(size));
    lineNumber = lineNumber_;
    while (startsFolded()) {
        physical(begin, size);
        line.append(begin + 1, size - 1);
    }
    if (line.endsWith('=') && isQuotedPrintable(line)) {
        while (line.endsWith('=') && physical(begin, size)) {
            line.chop(1);
            line.append(begin, size);
        }
    }
    return true;
}

} // namespace quillory
