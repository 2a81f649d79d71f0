// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/Rfc4180Records.h"

namespace quillory::fuzz {

// Walks the text once with a single index. Each turn of the outer loop takes one field, quoted or
// bare, then either steps over a comma and stays in the record or demands CR LF and closes it.
// Empty text gives no records, and an empty line gives a record of one empty field.
std::optional<std::vector<std::vector<QByteArray>>> readRfc4180Records(QByteArrayView text)
{
    std::vector<std::vector<QByteArray>> records;
    std::vector<QByteArray> record;
    qsizetype at = 0;
    while (at < text.size()) {
        QByteArray field;
        if (text[at] == '"') {
            ++at;
            while (true) {
                if (at == text.size())
                    return std::nullopt; // a quote left open
                if (text[at] == '"') {
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field += text[at++];
            }
        } else {
            while (at < text.size() && text[at] != ',' && text[at] != '\r') {
                if (text[at] == '"' || text[at] == '\n')
                    return std::nullopt;
                field += text[at++];
            }
        }
        record.push_back(field);
        if (at < text.size() && text[at] == ',') {
            ++at;
            continue;
        }
        // This also refuses anything between a closing quote and the next comma or line end, as in
        // "a"b.
        if (!text.sliced(at).startsWith("\r\n"))
            return std::nullopt; // the last record must end in CR LF as well
        at += 2;
        records.push_back(std::move(record));
        record.clear();
    }
    // Text ending right after a comma gets here with fields still held.
    if (!record.empty())
        return std::nullopt; // the text ends inside a record
    return records;
}

} // namespace quillory::fuzz
