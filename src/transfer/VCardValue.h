// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace quillory {

struct VCardProperty;

// A property's value as text: QUOTED-PRINTABLE or BASE64 undone, the bytes read in their
// CHARSET (UTF-8 when none is named), the backslash escapes undone. vCard 3.0 and 4.0 escape
// '\', ',', ';' and line breaks (\n); a backslash before any other character stands for that
// character, as mail programs write \" and \:. 2.1 escapes only '\', ';' and ',' (its line
// breaks are QUOTED-PRINTABLE), and a backslash before anything else is kept: its cards hold
// Windows paths. A line break read from the file is LF, as the card's notes keep it.
// 2.1's text is not UTF-8 unless it says so: text that names no CHARSET and is not UTF-8 is read
// as Windows-1252, as the mail programs that write it mean it.
// Throws TransferError naming the property's line for text that is not valid in its charset
// or a charset this program does not know.
class VCardValue final
{
public:
    VCardValue(const VCardProperty& property, bool version21);

    // The whole value, unescaped.
    QString text() const;
    // The parts of a structured value (N, ADR), split at unescaped semicolons.
    QStringList components() const;
    // The value with no escapes undone: a URI (IMPP, TEL;VALUE=uri).
    const QString& raw() const { return text_; }
    // The text named no charset, was not UTF-8 and was read as Windows-1252 (vCard 2.1 only).
    bool readAsWindows1252() const { return readAsWindows1252_; }

private:
    QString unescape(QStringView part) const;

    QString text_;
    bool version21_;
    bool readAsWindows1252_ = false;
};

} // namespace quillory
