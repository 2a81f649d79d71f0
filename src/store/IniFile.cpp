// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/IniFile.h"

#include "store/AtomicFile.h"
#include "store/IniLines.h"
#include "store/IniSnapshot.h"
#include "store/SettingsFileBytes.h"

#include <QFileInfo>

namespace quillory {

using IniLines::Line;

namespace {

QByteArray joinLines(const std::vector<Line>& lines)
{
    QByteArray bytes;
    for (const Line& line : lines)
        bytes += line.text + line.ending;
    return bytes;
}

// Lines the program adds follow the file's own habit, told by its first line; a new file
// gets plain "\n".
QByteArray lineEnding(const std::vector<Line>& lines)
{
    return lines.empty() || lines.front().ending.isEmpty() ? QByteArray("\n")
                                                           : lines.front().ending;
}

void insertLine(std::vector<Line>& lines, qsizetype at, const QByteArray& text,
                const QByteArray& ending)
{
    // A last line without an ending needs one, or the new line would run on from it.
    if (at == qsizetype(lines.size()) && !lines.empty() && lines.back().ending.isEmpty())
        lines.back().ending = ending;
    lines.insert(lines.begin() + at, Line{text, ending});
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
    return IniSnapshot(file).value(section, key);
}

bool WriteIni(const QString& section, const QString& key, const QString& value, const QString& file)
{
    const QFileInfo info(file);
    if (info.exists() && !mayReplace(info))
        return false;
    // A file that cannot be read whole is left alone rather than replaced by one key.
    const std::optional<QByteArray> read = settingsFileBytes(file);
    if (!read)
        return false;
    const QByteArray& old = *read;

    std::vector<Line> lines = IniLines::split(old);
    const QByteArray ending = lineEnding(lines);
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    const QByteArray stored = escape(value.toUtf8());
    const IniLines::Place place = IniLines::locate(lines, sectionName, keyName);

    if (place.key >= 0) {
        // The key keeps its spelling and the spacing after '='; only the value changes. A value
        // that begins with blanks brings its own: the old ones were its own too.
        QByteArray& text = lines[place.key].text;
        qsizetype start = text.indexOf('=') + 1;
        const bool leadingBlanks = !stored.isEmpty() && IniLines::isBlank(stored.front());
        while (!leadingBlanks && start < text.size() && IniLines::isBlank(text[start]))
            ++start;
        text = text.first(start) + stored;
    } else if (place.section >= 0) {
        // After the section's last entry, ahead of the blank lines that set off the next one.
        insertLine(lines, place.endOfSection, keyName.toUtf8() + '=' + stored, ending);
    } else {
        if (!lines.empty() && !IniLines::trimBlanks(lines.back().text).isEmpty())
            insertLine(lines, qsizetype(lines.size()), {}, ending);
        insertLine(lines, qsizetype(lines.size()), '[' + sectionName.toUtf8() + ']', ending);
        insertLine(lines, qsizetype(lines.size()), keyName.toUtf8() + '=' + stored, ending);
    }

    // A file that began with a byte-order mark keeps it.
    const QByteArray bytes =
        (old.startsWith(IniLines::byteOrderMark) ? IniLines::byteOrderMark : QByteArray()) +
        joinLines(lines);
    if (info.exists() && bytes == old)
        return true;
    // A value that would make the file too large to read back is not stored.
    if (bytes.size() > maxSettingsFileSize)
        return false;
    // Written beside the file and renamed over it, so a crash leaves either the old settings
    // or the new ones, never half of each; a failed write leaves the old file alone. The
    // settings hold the reminder's note: a new file is the user's alone.
    AtomicFile out(file, 0600);
    return out.openForWriting() && out.write(bytes) == bytes.size() && out.commit();
}

} // namespace quillory
