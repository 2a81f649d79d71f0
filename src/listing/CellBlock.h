// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace quillory {

// The cells of a run of rows, one after another: their UTF-8 bytes in one block, and where
// each cell ends in it; a cell starts where the one before ends.
class CellBlock final
{
public:
    // Room for this many bytes and cells; the block grows past them if it has to.
    CellBlock(qsizetype bytes, size_t cells);

    void append(const char* bytes, int size);
    QByteArrayView cell(size_t index) const;
    // The bytes the block has room for, used or not, and those its cells take.
    qsizetype byteCapacity() const { return text_.size(); }
    qsizetype bytesUsed() const { return ends_.empty() ? 0 : qsizetype(ends_.back()); }
    // No more cells come: room far beyond what the cells take (one huge cell made the block
    // grow, or it started too large) is given back.
    void finish();

private:
    // Sized ahead of the cells, its bytes past the last cell not yet used.
    QByteArray text_;
    std::vector<quint32> ends_;
};

} // namespace quillory
