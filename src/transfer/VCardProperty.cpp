// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/VCardProperty.h"

#include <QByteArrayList>
#include <algorithm>

namespace quillory {

namespace {

// vCard 2.1 names a parameter's value without its name; these are the encodings among them,
// everything else is a type.
bool isEncoding(const QByteArray& upper)
{
    return upper == "QUOTED-PRINTABLE" || upper == "BASE64" || upper == "8BIT" || upper == "7BIT";
}

void addParam(VCardProperty& property, const QByteArray& text)
{
    const qsizetype equals = text.indexOf('=');
    if (equals < 0) {
        const QByteArray upper = text.trimmed().toUpper();
        if (!upper.isEmpty())
            property.params.emplace_back(isEncoding(upper) ? "ENCODING" : "TYPE", upper);
        return;
    }
    QByteArray value = text.mid(equals + 1);
    value.replace('"', QByteArray());
    property.params.emplace_back(text.left(equals).trimmed().toUpper(), value);
}

bool isNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool isName(const QByteArray& upper)
{
    return !upper.isEmpty() && std::all_of(upper.begin(), upper.end(), isNameCharacter);
}

} // namespace

bool VCardProperty::parse(const QByteArray& line, int lineNumber, VCardProperty& property)
{
    property.params.clear();
    property.line = lineNumber;
    // The value starts after the first ':' that is not inside a quoted parameter value.
    bool quoted = false;
    qsizetype colon = -1;
    qsizetype nameEnd = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ':') {
            colon = i;
            break;
        } else if (!quoted && c == ';' && nameEnd < 0) {
            nameEnd = i;
        }
    }
    if (colon < 0)
        return false;
    if (nameEnd < 0)
        nameEnd = colon;
    property.name = line.left(nameEnd).trimmed().toUpper();
    const qsizetype dot = property.name.lastIndexOf('.');
    property.group = dot < 0 ? QByteArray() : property.name.left(dot);
    if (dot >= 0)
        property.name.remove(0, dot + 1);
    if (!isName(property.name) || (dot >= 0 && property.group.isEmpty()))
        return false;
    property.value = line.mid(colon + 1);
    // Parameters between the name and the colon, split at semicolons outside quotes.
    qsizetype start = nameEnd + 1;
    quoted = false;
    for (qsizetype i = start; i <= colon && nameEnd < colon; ++i) {
        if (i < colon && line[i] == '"')
            quoted = !quoted;
        if (i == colon || (!quoted && line[i] == ';')) {
            addParam(property, line.mid(start, i - start));
            start = i + 1;
        }
    }
    return true;
}

QByteArray VCardProperty::param(const char* wanted) const
{
    for (const auto& [key, value] : params) {
        if (key == wanted)
            return value;
    }
    return {};
}

bool VCardProperty::hasType(const char* type) const
{
    const qsizetype length = qstrlen(type);
    for (const auto& [key, value] : params) {
        if (key == "PREF" && qstrcmp(type, "pref") == 0)
            return true;
        if (key != "TYPE")
            continue;
        // Each comma-separated item, blanks around it ignored, compared without case.
        qsizetype start = 0;
        while (start <= value.size()) {
            qsizetype end = value.indexOf(',', start);
            if (end < 0)
                end = value.size();
            QByteArrayView item = QByteArrayView(value).sliced(start, end - start).trimmed();
            if (item.size() == length && qstrnicmp(item.data(), type, length) == 0)
                return true;
            start = end + 1;
        }
    }
    return false;
}

bool VCardProperty::typed() const
{
    for (const auto& [key, value] : params) {
        if (key == "TYPE" && !value.trimmed().isEmpty())
            return true;
    }
    return false;
}

QByteArray VCardProperty::typeList() const
{
    QByteArrayList types;
    for (const auto& [key, value] : params) {
        if (key != "TYPE")
            continue;
        for (const QByteArray& one : value.split(','))
            types << one.trimmed().toLower();
    }
    return types.join(", ");
}

} // namespace quillory
