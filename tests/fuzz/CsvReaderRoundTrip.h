// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

namespace quillory::fuzz {

// A CSV file of any content: the reader either refuses it with a TransferError or reads
// contacts that are stored as they may be (no NUL, text in NFC, no line break around a value
// but the notes) and that, stored in a book, exported as the Export command writes them and
// read again, give the same cards. The input is the file.
QString csvReaderRoundTrip(QByteArrayView input);

} // namespace quillory::fuzz
