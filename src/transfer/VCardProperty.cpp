// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/VCardProperty.h"

#include <algorithm>
#include <cstring>

namespace quillory {

namespace {

// Copies text into to, reusing to's space: a property read into the same place card after card
// allocates nothing once its texts have grown to their usual size.
void assign(QByteArray& to, QByteArrayView text)
{
    // Empty as it is (an empty group, mostly): resizing would still take a call to Qt.
    if (text.isEmpty() && to.isEmpty())
        return;
    to.resize(text.size());
    memcpy(to.data(), text.data(), size_t(text.size()));
}

void assignUpper(QByteArray& to, QByteArrayView text)
{
    assign(to, text);
    if (to.isEmpty())
        return;
    char* const data = to.data();
    for (qsizetype i = 0; i < to.size(); ++i) {
        if (data[i] >= 'a' && data[i] <= 'z')
            data[i] = char(data[i] - 'a' + 'A');
    }
}

// Whether text is the literal, compared in line: names and types are compared by the dozen for
// each line read, and a call out to compare a few bytes costs more than the comparing.
template <qsizetype size> bool is(QByteArrayView text, const char (&literal)[size])
{
    return text.size() == size - 1 && memcmp(text.data(), literal, size - 1) == 0;
}

// vCard 2.1 names a parameter's value without its name; these are the encodings among them,
// everything else is a type.
bool isEncoding(QByteArrayView upper)
{
    return is(upper, "QUOTED-PRINTABLE") || is(upper, "BASE64") || is(upper, "8BIT") ||
           is(upper, "7BIT");
}

// Sets the parameter at index, reusing the space of one a line read before left there.
void addParam(VCardProperty& property, size_t index, QByteArrayView text)
{
    if (index == property.params.size())
        property.params.emplace_back();
    auto& [key, value] = property.params[index];
    const qsizetype equals = text.indexOf('=');
    if (equals < 0) {
        assignUpper(value, text.trimmed());
        assign(key, isEncoding(value) ? QByteArrayView("ENCODING") : QByteArrayView("TYPE"));
        return;
    }
    QByteArrayView rest = text.sliced(equals + 1);
    value.resize(0);
    for (qsizetype quote = rest.indexOf('"'); quote >= 0; quote = rest.indexOf('"')) {
        value.append(rest.first(quote));
        rest = rest.sliced(quote + 1);
    }
    value.append(rest);
    assignUpper(key, text.first(equals).trimmed());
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
    if (colon < 0) {
        property.params.clear();
        return false;
    }
    if (nameEnd < 0)
        nameEnd = colon;
    const QByteArrayView text(line);
    const QByteArrayView fullName = text.first(nameEnd).trimmed();
    const qsizetype dot = fullName.lastIndexOf('.');
    assignUpper(property.group, fullName.first(std::max<qsizetype>(dot, 0)));
    assignUpper(property.name, fullName.sliced(dot + 1));
    if (!isName(property.name) || (dot >= 0 && property.group.isEmpty())) {
        property.params.clear();
        return false;
    }
    assign(property.value, text.sliced(colon + 1));
    // Parameters between the name and the colon, split at semicolons outside quotes.
    size_t params = 0;
    qsizetype start = nameEnd + 1;
    quoted = false;
    for (qsizetype i = start; i <= colon && nameEnd < colon; ++i) {
        if (i < colon && line[i] == '"')
            quoted = !quoted;
        if (i == colon || (!quoted && line[i] == ';')) {
            const QByteArrayView param = text.sliced(start, i - start);
            // A bare parameter of nothing but blanks names nothing.
            const bool blank = !param.contains('=') && param.trimmed().isEmpty();
            if (!blank)
                addParam(property, params++, param);
            start = i + 1;
        }
    }
    property.params.resize(params);
    return true;
}

QByteArray VCardProperty::param(QByteArrayView name) const
{
    for (const auto& [key, value] : params) {
        if (QByteArrayView(key) == name)
            return value;
    }
    return {};
}

bool VCardProperty::hasType(QByteArrayView type) const
{
    for (const auto& [key, value] : params) {
        if (is(key, "PREF") && is(type, "pref"))
            return true;
        if (!is(key, "TYPE"))
            continue;
        // Each comma-separated item, blanks around it ignored, compared without case.
        QByteArrayView rest(value);
        for (;;) {
            const qsizetype comma = rest.indexOf(',');
            const QByteArrayView item = (comma < 0 ? rest : rest.first(comma)).trimmed();
            if (item.size() == type.size() && item.compare(type, Qt::CaseInsensitive) == 0)
                return true;
            if (comma < 0)
                break;
            rest = rest.sliced(comma + 1);
        }
    }
    return false;
}

bool VCardProperty::typed() const
{
    for (const auto& [key, value] : params) {
        if (is(key, "TYPE") && !QByteArrayView(value).trimmed().isEmpty())
            return true;
    }
    return false;
}

QByteArray VCardProperty::typeList() const
{
    QByteArray types;
    bool first = true;
    for (const auto& [key, value] : params) {
        if (!is(key, "TYPE"))
            continue;
        QByteArrayView rest(value);
        for (bool more = true; more;) {
            const qsizetype comma = rest.indexOf(',');
            more = comma >= 0;
            if (!first)
                types += ", ";
            first = false;
            types += QByteArrayView(more ? rest.first(comma) : rest).trimmed();
            rest = more ? rest.sliced(comma + 1) : QByteArrayView();
        }
    }
    return std::move(types).toLower();
}

} // namespace quillory
