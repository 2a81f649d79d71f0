// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <utility>
#include <vector>

namespace quillory {

// One content line of a vCard, unfolded: NAME;PARAM=VALUE,...:value. The value is kept as the
// file has it, still encoded and escaped (VCardValue decodes it).
struct VCardProperty
{
    // Splits a content line. False when it is no property: it has no ':', or what stands
    // before the parameters is no name (letters, digits, '-' and '_', with a group before a dot).
    static bool parse(const QByteArray& line, int lineNumber, VCardProperty& property);

    // The name in upper case, without the group ("item1.TEL" is TEL).
    QByteArray name;
    // The group in upper case ("item1.TEL" is ITEM1), empty when there is none. Apple's and
    // Google's cards tie a property to its label (item1.X-ABLabel) by it.
    QByteArray group;
    // Parameter names in upper case, values as written without their quotes. vCard 2.1's bare
    // parameters (TEL;HOME;VOICE, NOTE;QUOTED-PRINTABLE) stand as TYPE or ENCODING.
    std::vector<std::pair<QByteArray, QByteArray>> params;
    QByteArray value;
    int line = 0;

    // The first value of a parameter, empty when it is not there.
    QByteArray param(QByteArrayView name) const;
    // Whether one of the TYPE values (any case, lists split at commas) is type, given in lower
    // case. A PREF parameter counts as the type "pref".
    bool hasType(QByteArrayView type) const;
    // Whether it names any TYPE at all.
    bool typed() const;
    // The TYPE values in lower case, joined by ", ".
    QByteArray typeList() const;
};

} // namespace quillory
