// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/AutostartEntry.h"

#include "system/XdgFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace quillory {

namespace {

// The escapes every string value of a desktop entry takes, applied after the Exec quoting.
QString escapeValue(const QString& value)
{
    QString escaped;
    for (const QChar c : value) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

AutostartEntry::AutostartEntry(const QString& name)
    : name_(name),
      path_(xdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config")) +
            QStringLiteral("/autostart/") + name.toLower() + QStringLiteral(".desktop"))
{
}

QString AutostartEntry::execArgument(const QString& program)
{
    // Inside double quotes a backslash must precede '"', '`', '$' and '\'; a '%' is doubled
    // so it is not read as a field code.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';
    // GLib's launcher looks for the program of an entry before it expands its "%%", and finds
    // no program of that name; the shell it finds, and it receives the path with '%' restored.
    if (program.contains(u'%'))
        return QStringLiteral("/bin/sh -c \"exec \\\"\\$0\\\"\" ") + quoted;
    return quoted;
}

bool AutostartEntry::write(const QString& program) const
{
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
        return false;
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Exec=%2\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(escapeValue(name_), escapeValue(execArgument(program)));
    file.write(entry.toUtf8());
    return file.commit();
}

void AutostartEntry::remove() const
{
    QFile::remove(path_);
}

} // namespace quillory
