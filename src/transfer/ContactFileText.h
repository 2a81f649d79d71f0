// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace quillory {

// The text of a contact file as UTF-8, whatever Unicode form it was saved in: a UTF-8
// byte-order mark goes; UTF-16 ("Unicode" in some programs) becomes UTF-8, told by its mark or,
// where there is none (Mac Address Book writes big-endian UTF-16 without one), by the zero
// bytes of its first two characters, which are plain ASCII in every vCard and CSV file. Any
// other text is left as it is for the readers, which know its charset.
class ContactFileText final
{
public:
    // Throws TransferError naming the line for UTF-16 that is not whole: a lone surrogate, or
    // an odd byte at the end.
    static QByteArray toUtf8(QByteArray bytes);
};

} // namespace quillory
