// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace quillory {

struct ContactCard;

// Writes contacts as vCard 4.0 (RFC 6350) or 3.0 (RFC 2426): UTF-8, CR LF line ends, lines
// folded at 75 octets without splitting a character, '\', ',', ';' and line breaks escaped.
// Empty columns are left out. A phone number with an extension ("555-0100 ext. 12") is written
// in 4.0 as a tel: URI with the ext parameter. A birthday in BirthdayNotation::yearlessYear is one
// without a year: 4.0 writes --MMDD, 3.0 the form Apple's phones read (X-APPLE-OMIT-YEAR).
class VCardWriter final
{
public:
    enum class Version
    {
        V3_0,
        V4_0
    };

    explicit VCardWriter(Version version) : version_(version) {}

    void append(const ContactCard& card, QByteArray& out) const;

private:
    Version version_;
};

} // namespace quillory
