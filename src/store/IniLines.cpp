// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/IniLines.h"

#include "store/Utf8Text.h"

#include <optional>

namespace quillory::IniLines {

namespace {

bool sameName(QByteArrayView written, const QString& name)
{
    return QString::compare(QString::fromUtf8(trimBlanks(written)), name, Qt::CaseInsensitive) == 0;
}

// The name inside "[Name]"; anything after the closing bracket is not part of it.
std::optional<QByteArrayView> sectionName(QByteArrayView text)
{
    text = trimBlanks(text);
    if (!text.startsWith('['))
        return std::nullopt;
    const qsizetype close = text.indexOf(']');
    if (close < 0)
        return std::nullopt;
    return text.sliced(1, close - 1);
}

// Any backslash other than the escapes \\, \n and \r is kept as written, so a value such as
// C:\temp that was put in the file by hand reads as it stands.
QByteArray unescape(QByteArrayView stored)
{
    QByteArray value;
    value.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const char next = i + 1 < stored.size() ? stored[i + 1] : '\0';
        if (stored[i] == '\\' && (next == '\\' || next == 'n' || next == 'r')) {
            value += next == 'n' ? '\n' : next == 'r' ? '\r' : '\\';
            ++i;
        } else {
            value += stored[i];
        }
    }
    return value;
}

} // namespace

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

std::vector<Line> split(const QByteArray& bytes)
{
    std::vector<Line> lines;
    qsizetype start = bytes.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        if (end == bytes.size()) {
            lines.push_back({bytes.sliced(start), {}});
            break;
        }
        const qsizetype next =
            bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? end + 2
                                                                                   : end + 1;
        lines.push_back({bytes.sliced(start, end - start), bytes.sliced(end, next - end)});
        start = next;
    }
    return lines;
}

// Only the first matching section counts: a later section of the same name is never read,
// and a key missing from the first one goes to the first one.
Place locate(const std::vector<Line>& lines, const QString& section, const QString& key)
{
    Place place;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const QByteArrayView text = lines[i].text;
        if (const auto name = sectionName(text)) {
            if (place.section >= 0)
                break;
            if (sameName(*name, section)) {
                place.section = i;
                place.endOfSection = i + 1;
            }
            continue;
        }
        if (place.section < 0 || trimBlanks(text).isEmpty())
            continue;
        place.endOfSection = i + 1;
        const qsizetype equals = text.indexOf('=');
        if (equals >= 0 && sameName(text.first(equals), key)) {
            place.key = i;
            break;
        }
    }
    return place;
}

QString value(const Line& keyLine)
{
    const QByteArrayView text = keyLine.text;
    return textFromUtf8(unescape(trimBlanks(text.sliced(text.indexOf('=') + 1))));
}

} // namespace quillory::IniLines
