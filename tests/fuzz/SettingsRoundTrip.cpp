// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/SettingsRoundTrip.h"

#include "store/IniFile.h"
#include "store/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>

namespace quillory::fuzz {

namespace {

// Every value the program keeps in its settings file.
constexpr const auto& settings = Settings::all;

// Takes off spaces and tabs only. QString::trimmed() would also drop line breaks at the ends, and
// those belong to the value that must read back.
QString trimBlanks(QString value)
{
    while (value.startsWith(u' ') || value.startsWith(u'\t'))
        value.remove(0, 1);
    while (value.endsWith(u' ') || value.endsWith(u'\t'))
        value.chop(1);
    return value;
}

// A file that cannot be opened gives a marker text, so that it is not mistaken for an empty one
// when contents are compared.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool putFile(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes.data(), bytes.size()) == bytes.size();
}

// How the file's lines end: a file of one kind must stay so. A CR anywhere but before an LF
// makes the kind a matter of how the reader takes a lone CR, so such files count as mixed.
enum class Endings
{
    None,
    Lf,
    CrLf,
    Mixed
};

Endings endings(const QByteArray& bytes)
{
    const qsizetype lineFeeds = bytes.count('\n');
    const qsizetype returns = bytes.count('\r');
    if (lineFeeds == 0 && returns == 0)
        return Endings::None;
    if (returns == 0)
        return Endings::Lf;
    const qsizetype pairs = bytes.count("\r\n");
    // Equal counts mean that each LF has a CR before it and no CR stands elsewhere. "a\r\nb\n" has
    // one pair but two LFs, so it is mixed.
    return pairs == lineFeeds && pairs == returns ? Endings::CrLf : Endings::Mixed;
}

std::array<QString, settings.size()> readAll(const QString& path)
{
    std::array<QString, settings.size()> values;
    for (size_t i = 0; i < settings.size(); ++i)
        values[i] = ReadIni(settings[i], path);
    return values;
}

} // namespace

QString settingsRoundTrip(QByteArrayView input)
{
    // One folder serves every call in the process; each input overwrites the same file in it.
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("psetting.ini"));

    // The last NUL divides the input, so the file part may hold NULs of its own while the value
    // cannot.
    const qsizetype nul = input.lastIndexOf('\0');
    const QByteArrayView file = nul < 0 ? input : input.first(nul);
    const QByteArrayView rest = nul < 0 ? QByteArrayView() : input.sliced(nul + 1);
    // Without a choice byte the choice is 13, which is below 0x80 and so keeps the names' own
    // case. An input that ends in its NUL writes an empty value this way.
    const auto choice = rest.isEmpty() ? 13 : static_cast<unsigned char>(rest.front());
    const QString value = nul < 0 ? QStringLiteral("Call Anna\r\nat 9 \\o/")
                                  : QString::fromUtf8(rest.isEmpty() ? rest : rest.sliced(1));
    const size_t chosen = choice % settings.size();
    // Names are matched ignoring case, so the writer is sometimes given them in lower case.
    QString section = QString::fromLatin1(settings[chosen].section);
    QString key = QString::fromLatin1(settings[chosen].key);
    if (choice & 0x80) {
        section = section.toLower();
        key = key.toLower();
    }

    if (!putFile(path, file))
        return QStringLiteral("the test could not write its settings file");
    const QByteArray before = fileBytes(path);
    // What the reader makes of the file before the write is the yardstick: the other settings need
    // not read sensibly in a damaged file, only the same afterwards.
    const auto valuesBefore = readAll(path);
    if (!WriteIni(section, key, value, path))
        return QStringLiteral("a write into a writable file failed");
    const QByteArray written = fileBytes(path);

    const QString expected = trimBlanks(value);
    const auto valuesAfter = readAll(path);
    for (size_t i = 0; i < settings.size(); ++i) {
        const QString name = QStringLiteral("%1/%2").arg(QString::fromLatin1(settings[i].section),
                                                         QString::fromLatin1(settings[i].key));
        if (i == chosen && valuesAfter[i] != expected)
            return QStringLiteral("%1 reads back as \"%2\" instead of \"%3\"")
                .arg(name, valuesAfter[i], expected);
        if (i != chosen && valuesAfter[i] != valuesBefore[i])
            return QStringLiteral("writing %1/%2 changed %3 from \"%4\" to \"%5\"")
                .arg(section, key, name, valuesBefore[i], valuesAfter[i]);
    }

    const Endings old = endings(before);
    // A file without line ends, or with a mixture, sets no single habit to follow and is let
    // through.
    if ((old == Endings::Lf || old == Endings::CrLf) && endings(written) != old)
        return QStringLiteral("the write mixed line endings into a file that had one kind");
    if (before.startsWith("\xEF\xBB\xBF") && !written.startsWith("\xEF\xBB\xBF"))
        return QStringLiteral("the write dropped the file's byte-order mark");

    if (!WriteIni(section, key, value, path))
        return QStringLiteral("writing the same value again failed");
    // The bytes are compared, not the values, so a repeated line or an added blank line is caught
    // even when every setting still reads the same.
    if (fileBytes(path) != written)
        return QStringLiteral("writing the same value again changed the file");
    return {};
}

} // namespace quillory::fuzz
