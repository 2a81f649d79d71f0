// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/FramedWindow.h"

#include <array>

namespace quillory::BrowseLayout {

// The browser window in twips, within its client area.
constexpr int clientWidth = 11175;
constexpr int clientHeight = 2880;
constexpr int frame = FramedWindow::frameTwips;

struct Place
{
    int left, top, width, height;
};

constexpr Place grid{30, 30, 11115, 2445};
constexpr Place sortLabel{165, 2550, 1065, 210};
constexpr Place sortCombo{1200, 2520, 1230, 315};
constexpr Place printBox{2625, 2535, 300, 255};
constexpr int printPressedLeft = 2610;
constexpr int printPressedTop = 2545;
constexpr Place closeImage{10485, 2520, 615, 255};
constexpr int closePressedLeft = 10380;
constexpr int closePressedTop = 2530;

// Every data row of the grid; the header row keeps the grid's own height.
constexpr int rowHeight = 220;

struct Column
{
    const char* header;
    int width;
};

// Column 0 is the row's place in the list; 1 to 14 are name to notes as the book keeps them.
constexpr std::array<Column, 15> columns{{
    {"#", 400},
    {"Name", 1300},
    {"Phone#", 1200},
    {"Work Phone#", 1300},
    {"Mobile Phone#", 1300},
    {"Email", 1800},
    {"Alt Email", 1800},
    {"Street", 1700},
    {"City", 1300},
    {"State", 400},
    {"Zip", 500},
    {"Country", 1200},
    {"ICQ", 1000},
    {"B-Day", 1000},
    {"Notes", 4900},
}};

} // namespace quillory::BrowseLayout
