#pragma once

#include <QString>
#include <QStringList>

namespace quillory {

struct VCardProperty;

// A property's value as text: QUOTED-PRINTABLE or BASE64 undone, the bytes read in their
// CHARSET (UTF-8 when none is named), the backslash escapes undone. vCard 3.0 and 4.0 escape
// '\', ',', ';' and line breaks (\n); 2.1 escapes only '\', ';' and ',' (its line breaks are
// QUOTED-PRINTABLE). A line break read from the file is LF, as the card's notes keep it.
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

private:
    QString unescape(QStringView part) const;

    QString text_;
    bool version21_;
};

} // namespace quillory
