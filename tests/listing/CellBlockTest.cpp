// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/CellBlock.h"

#include "support/QtPrinters.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using quillory::CellBlock;

// Cells come back whole whatever room the block started with: none, too little, or plenty.
TEST(CellBlock, KeepsEveryCellAsItGrows)
{
    const std::vector<std::string> cells{"", "Ada", "", std::string(5000, 'x'), "Zoë", "", "!"};
    qsizetype total = 0;
    for (const std::string& cell : cells)
        total += qsizetype(cell.size());
    for (const qsizetype room : {0, 4, 100000}) {
        SCOPED_TRACE(room);
        CellBlock block(room, 2);
        for (const std::string& cell : cells)
            block.append(cell.data(), int(cell.size()));
        EXPECT_GE(block.byteCapacity(), std::max(room, total));
        for (size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(block.cell(i), QByteArrayView(cells[i].data(), qsizetype(cells[i].size())));
    }
}

// A block that ended up far larger than its cells gives the room back once it is full.
TEST(CellBlock, FinishingGivesBackRoomFarBeyondItsCells)
{
    CellBlock big(1 << 20, 2);
    big.append("Ada", 3);
    big.append("Lovelace", 8);
    big.finish();
    EXPECT_EQ(big.byteCapacity(), 11);
    EXPECT_EQ(big.cell(1), QByteArrayView("Lovelace"));

    CellBlock snug(16, 1);
    snug.append("Grace Hopper", 12);
    snug.finish();
    EXPECT_EQ(snug.byteCapacity(), 16); // within twice its cells: kept as it is
}
