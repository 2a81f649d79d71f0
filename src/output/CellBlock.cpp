/*
 * Packs cells end to end in one byte buffer, noting only where each ends: cells of 3 and 2 bytes
 * give ends 3 and 5, so the second spans bytes 3 to 5.
 */
#include "output/CellBlock.h"

#include <algorithm>
#include <cstring>

namespace quillory {

CellBlock::CellBlock(qsizetype bytes, size_t cells) : text_(bytes, Qt::Uninitialized)
{
    ends_.reserve(cells);
}

void CellBlock::append(const char* bytes, int size)
{
    const qsizetype used = ends_.empty() ? 0 : ends_.back();
    // Doubling keeps repeated appends from copying the buffer each time.
    if (used + size > text_.size())
        text_.resize(std::max(used + size, 2 * text_.size()));
    if (size > 0)
        std::memcpy(text_.data() + used, bytes, size_t(size));
    ends_.push_back(quint32(used + size));
}

QByteArrayView CellBlock::cell(size_t index) const
{
    const quint32 begin = index == 0 ? 0 : ends_[index - 1];
    return QByteArrayView(text_.constData() + begin, qsizetype(ends_[index] - begin));
}

} // namespace quillory
