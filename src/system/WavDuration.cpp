// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/WavDuration.h"

#include <QFile>
#include <QtEndian>

namespace quillory {

// Works out the playing time from the byte rate in the format chunk and the size of the data
// chunk, without reading the samples. The format chunk must come before the data chunk.
std::optional<int> wavDurationMs(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = in.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    quint32 bytesPerSecond = 0;
    // Walk the chunks: the format gives the rate, the data chunk the length.
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(8);
        if (chunk.size() < 8)
            break;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray format = in.read(qMin<quint32>(size, 16));
            if (format.size() < 12)
                return std::nullopt;
            bytesPerSecond = qFromLittleEndian<quint32>(format.constData() + 8);
            // Skips the rest of the chunk and the pad byte that follows an odd size: size 18
            // leaves 2 bytes after the 16 read.
            in.seek(in.pos() + size - format.size() + (size & 1));
        } else if (chunk.startsWith("data")) {
            if (bytesPerSecond == 0)
                return std::nullopt;
            // Widened first, as size * 1000 passes 32 bits from about 4.3 MB; 176400 bytes at
            // 88200 a second give 2000 ms.
            return int(qint64(size) * 1000 / bytesPerSecond);
        } else {
            in.seek(in.pos() + size + (size & 1));
        }
    }
    return std::nullopt;
}

} // namespace quillory
