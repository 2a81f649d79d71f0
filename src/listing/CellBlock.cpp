// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/CellBlock.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace quillory {

// Packs cells into one buffer whose size is the room and whose used part ends at the last entry of
// ends_. Views from cell last only until the next append or finish.
CellBlock::CellBlock(qsizetype bytes, size_t cells) : text_(bytes, Qt::Uninitialized)
{
    ends_.reserve(cells);
}

void CellBlock::append(const char* bytes, int size)
{
    const qsizetype used = bytesUsed();
    // Cell ends are kept in 32 bits: a block never holds more than 4 GiB.
    if (used + size > qsizetype(std::numeric_limits<quint32>::max()))
        throw std::length_error("Too much text in one block of rows.");
    // At least doubling keeps repeated copying rare: 90 of 100 bytes used plus 20 gives 200.
    if (used + size > text_.size())
        text_.resize(std::max(used + size, 2 * text_.size()));
    // Empty cells may come with a null pointer, which memcpy must not get.
    if (size > 0)
        std::memcpy(text_.data() + used, bytes, size_t(size));
    ends_.push_back(quint32(used + size));
}

void CellBlock::finish()
{
    if (text_.size() > 2 * bytesUsed()) {
        text_.resize(bytesUsed());
        text_.squeeze();
    }
}

QByteArrayView CellBlock::cell(size_t index) const
{
    // Ends 3, 3, 8 make cell 1 empty and cell 2 bytes 3 to 7.
    const quint32 begin = index == 0 ? 0 : ends_[index - 1];
    return QByteArrayView(text_.constData() + begin, qsizetype(ends_[index] - begin));
}

} // namespace quillory
