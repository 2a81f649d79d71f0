// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace quillory::VCardFold {

// Appends one content line folded as vCard wants it: each piece at most 75 octets with its
// leading blank, cut only before the first byte of a UTF-8 character, every piece ended with
// lineEnd.
void append(QByteArray& out, const QByteArray& line, const QByteArray& lineEnd);

} // namespace quillory::VCardFold
