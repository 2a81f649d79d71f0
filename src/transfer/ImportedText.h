// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace quillory {

struct ContactCard;

// How a value read from a file is stored: without NUL characters (a QUOTED-PRINTABLE =00 or a
// zero inside base64 would otherwise reach the book, and a vCard holding one is refused), in
// Unicode's composed form NFC (a name typed on one system and saved by another reads and
// compares as the same name), and, in every column but the notes, without line breaks at its
// start or end (a phone that ends its lines with CR CR LF leaves one on every value).
class ImportedText final
{
public:
    static void tidy(ContactCard& card);
    static QString tidied(QString text, bool oneLine);
    // The text in NFC; text that cannot change is returned as it is, without the work.
    static QString composed(const QString& text);
    // The parts that hold something, joined; each part is kept exactly as written, blanks and
    // all, so a contact comes back unchanged.
    static QString joinNonEmpty(const QStringList& parts, const QString& separator);
    // A vCard's N (family; given; additional; prefixes; suffixes, each possibly a comma list) as
    // a name reads: prefixes, given, additional, family, suffixes.
    static QString joinedName(const QStringList& parts);
};

} // namespace quillory
