// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

namespace quillory::fuzz {

// A vCard file of any content: the reader either refuses it with a TransferError or reads
// contacts that are stored as they may be (no NUL, text in NFC, no line break around a value
// but the notes) and that, written again as vCard 4.0 and as 3.0 and read again, give the
// same cards.
// The input is the file.
QString vcardRoundTrip(QByteArrayView input);

} // namespace quillory::fuzz
