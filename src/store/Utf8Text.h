// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace quillory {

// Stored UTF-8 bytes as text. Unlike QString::fromUtf8, a byte-order mark that opens them is
// kept: at the start of a value it is one of the value's characters, not a mark of the file.
inline QString textFromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

} // namespace quillory
