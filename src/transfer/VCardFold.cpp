// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/VCardFold.h"

namespace quillory::VCardFold {

namespace {

constexpr qsizetype foldAt = 75;

} // namespace

void append(QByteArray& out, const QByteArray& line, const QByteArray& lineEnd)
{
    qsizetype start = 0;
    qsizetype room = foldAt;
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        // Steps back over UTF-8 continuation bytes (10xxxxxx), so that the next piece begins with
        // a character's first byte.
        while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(line.constData() + start, cut - start);
        out += lineEnd;
        out += ' ';
        start = cut;
        // The leading blank takes one of the 75 octets: 160 ASCII bytes are split into 75, 74 and
        // 11.
        room = foldAt - 1;
    }
    out.append(line.constData() + start, line.size() - start);
    out += lineEnd;
}

} // namespace quillory::VCardFold
