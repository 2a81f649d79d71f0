// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QMap>
#include <QStringList>

namespace quillory::test {

// Reads a desktop entry the way a session starting it does: the string escapes first, then
// the Exec line's quoting, then its "%%".
class DesktopEntryReader final
{
public:
    explicit DesktopEntryReader(const QString& file)
    {
        QFile entry(file);
        if (!entry.open(QIODevice::ReadOnly))
            return;
        bool inGroup = false;
        for (const QString& line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1Char('[')))
                inGroup = line == QStringLiteral("[Desktop Entry]");
            else if (const qsizetype equals = line.indexOf(QLatin1Char('=')); inGroup && equals > 0)
                values_.insert(line.left(equals), unescape(line.mid(equals + 1)));
        }
    }

    bool exists() const { return !values_.isEmpty(); }
    QString value(const QString& key) const { return values_.value(key); }

    // The Exec line as the program and its arguments; empty when the quoting is broken.
    QStringList execArguments() const
    {
        const QString exec = value(QStringLiteral("Exec"));
        QStringList arguments;
        QString current;
        bool quoted = false, inArgument = false;
        for (qsizetype i = 0; i < exec.size(); ++i) {
            const QChar c = exec[i];
            if (quoted) {
                if (c == u'\\' && i + 1 < exec.size() &&
                    QStringLiteral("\"`$\\").contains(exec[i + 1]))
                    current += exec[++i];
                else if (c == u'"')
                    quoted = false;
                else if (c == u'\\' || c == u'"' || c == u'`' || c == u'$')
                    return {}; // must have been escaped
                else
                    current += c;
            } else if (c == u' ') {
                if (inArgument)
                    arguments << fieldCodes(current);
                current.clear();
                inArgument = false;
            } else if (c == u'"') {
                quoted = inArgument = true;
            } else {
                current += c;
                inArgument = true;
            }
        }
        if (quoted)
            return {};
        if (inArgument)
            arguments << fieldCodes(current);
        return arguments;
    }

private:
    static QString unescape(const QString& value)
    {
        QString plain;
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value[i] != u'\\' || i + 1 == value.size()) {
                plain += value[i];
                continue;
            }
            const QChar next = value[++i];
            plain += next == u's'   ? QChar(u' ')
                     : next == u'n' ? QChar(u'\n')
                     : next == u't' ? QChar(u'\t')
                     : next == u'r' ? QChar(u'\r')
                                    : next;
        }
        return plain;
    }
    // "%%" is a percent sign; any other "%x" is a field code the launcher would replace, so
    // an argument holding one would not reach the program as written.
    static QString fieldCodes(const QString& argument)
    {
        QString plain;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            if (argument[i] == u'%' && (i + 1 == argument.size() || argument[++i] != u'%'))
                return QStringLiteral("<field code in %1>").arg(argument);
            plain += argument[i];
        }
        return plain;
    }

    QMap<QString, QString> values_;
};

} // namespace quillory::test
