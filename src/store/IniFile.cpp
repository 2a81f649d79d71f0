#include "store/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>
#include <vector>

namespace quillory {

namespace {

// A line of the settings file with its ending kept apart, so that every line the program does
// not change goes back to disk exactly as it came, whatever ending it had.
struct Line
{
    QByteArray text;
    QByteArray ending; // "\n", "\r\n", or empty for a last line that has none
};

// Where a value sits in the file, or where it would go.
struct Place
{
    qsizetype section = -1;     // the first matching section's header line, or -1
    qsizetype key = -1;         // the first matching key line in that section, or -1
    qsizetype endOfSection = 0; // just past the section's last non-blank line
};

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

std::vector<Line> splitLines(const QByteArray& bytes)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        if (newline < 0) {
            lines.push_back({bytes.sliced(start), {}});
            break;
        }
        const qsizetype end = newline > start && bytes[newline - 1] == '\r' ? newline - 1 : newline;
        lines.push_back({bytes.sliced(start, end - start), bytes.sliced(end, newline + 1 - end)});
        start = newline + 1;
    }
    return lines;
}

QByteArray joinLines(const std::vector<Line>& lines)
{
    QByteArray bytes;
    for (const Line& line : lines)
        bytes += line.text + line.ending;
    return bytes;
}

// Lines the program adds follow the file's own habit, told by its first line; a new file
// gets plain "\n".
QByteArray lineEnding(const QByteArray& bytes)
{
    const qsizetype newline = bytes.indexOf('\n');
    return newline > 0 && bytes[newline - 1] == '\r' ? QByteArray("\r\n") : QByteArray("\n");
}

void insertLine(std::vector<Line>& lines, qsizetype at, const QByteArray& text,
                const QByteArray& ending)
{
    // A last line without an ending needs one, or the new line would run on from it.
    if (at == qsizetype(lines.size()) && !lines.empty() && lines.back().ending.isEmpty())
        lines.back().ending = ending;
    lines.insert(lines.begin() + at, Line{text, ending});
}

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

// A value always stays on one line of the file: its line breaks, and the backslash that
// marks them, are written as two-character escapes.
QByteArray escape(const QByteArray& value)
{
    QByteArray stored;
    stored.reserve(value.size());
    for (const char c : value) {
        switch (c) {
        case '\\':
            stored += "\\\\";
            break;
        case '\n':
            stored += "\\n";
            break;
        case '\r':
            stored += "\\r";
            break;
        default:
            stored += c;
        }
    }
    return stored;
}

// Any other backslash is kept as written, so a value such as C:\temp that was put in the file
// by hand reads as it stands.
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

// Running as root, the system lets the program replace a file that nobody may write, so the
// permission bits are asked as well: a settings file someone made read-only stays as it is.
bool mayReplace(const QFileInfo& info)
{
    const auto anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isFile() && info.isWritable() && (info.permissions() & anyWrite);
}

} // namespace

QString ReadIni(const QString& section, const QString& key, const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const std::vector<Line> lines = splitLines(in.readAll());
    const Place place = locate(lines, section.trimmed(), key.trimmed());
    if (place.key < 0)
        return {};
    const QByteArrayView text = lines[place.key].text;
    return QString::fromUtf8(unescape(trimBlanks(text.sliced(text.indexOf('=') + 1))));
}

void WriteIni(const QString& section, const QString& key, const QString& value, const QString& file)
{
    const QFileInfo info(file);
    QByteArray old;
    if (info.exists()) {
        QFile in(file);
        if (!mayReplace(info) || !in.open(QIODevice::ReadOnly))
            return;
        old = in.readAll();
    }

    std::vector<Line> lines = splitLines(old);
    const QByteArray ending = lineEnding(old);
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    const QByteArray stored = escape(value.toUtf8());
    const Place place = locate(lines, sectionName, keyName);

    if (place.key >= 0) {
        // The key keeps its spelling and the spacing after '='; only the value changes.
        QByteArray& text = lines[place.key].text;
        qsizetype start = text.indexOf('=') + 1;
        while (start < text.size() && isBlank(text[start]))
            ++start;
        text = text.first(start) + stored;
    } else if (place.section >= 0) {
        // After the section's last entry, ahead of the blank lines that set off the next one.
        insertLine(lines, place.endOfSection, keyName.toUtf8() + '=' + stored, ending);
    } else {
        if (!lines.empty() && !trimBlanks(lines.back().text).isEmpty())
            insertLine(lines, qsizetype(lines.size()), {}, ending);
        insertLine(lines, qsizetype(lines.size()), '[' + sectionName.toUtf8() + ']', ending);
        insertLine(lines, qsizetype(lines.size()), keyName.toUtf8() + '=' + stored, ending);
    }

    const QByteArray bytes = joinLines(lines);
    if (info.exists() && bytes == old)
        return;
    // QSaveFile writes beside the file and renames over it, so a crash leaves either the old
    // settings or the new ones, never half of each; a failed write leaves the old file alone.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return;
    out.write(bytes);
    out.commit();
}

} // namespace quillory
