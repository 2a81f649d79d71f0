// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

struct UCollator;

namespace quillory {

// Names in the order the user's language collates them, ignoring case, as byte strings: two
// names compare as their sort keys compare byte by byte, so the book can keep the keys in an
// index and hand out the order without collating again. The C locale has no collation of its
// own (it would compare code points, É after Z), so it takes the language-neutral one.
class NameCollation final
{
public:
    explicit NameCollation(const QLocale& locale = QLocale());
    ~NameCollation();
    NameCollation(const NameCollation&) = delete;
    NameCollation& operator=(const NameCollation&) = delete;

    QByteArray sortKey(const QString& name) const;
    // Tells collations apart: the language and the collation rules' version. Keys made under
    // another identity do not compare with this one's.
    QString identity() const;

private:
    UCollator* collator_ = nullptr;
    QString identity_;
};

} // namespace quillory
