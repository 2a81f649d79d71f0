// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/FramedWindow.h"

namespace quillory::OptionsLayout {

// The options window in twips, within its client area.
constexpr int clientWidth = 4410;
constexpr int clientHeight = 2895;
constexpr int frame = FramedWindow::frameTwips;

struct Place
{
    int left, top, width, height;
};

constexpr Place tabs{60, 60, 4290, 2505};
// The height of the strip of tabs at the top of the tab control.
constexpr int tabStrip = 330;
constexpr Place closeImage{3945, 2535, 405, 300};
constexpr int closePressedLeft = 3930;
constexpr int closePressedTop = 2545;

// The reminder page, in the tab control's coordinates.
constexpr Place enabledLabel{120, 690, 675, 165};
constexpr Place enableBox{810, 720, 180, 195};
constexpr Place noteLabel{2145, 660, 1155, 225};
constexpr Place noteBox{2130, 885, 1875, 1275};
constexpr Place datePicker{90, 1095, 1860, 270};
constexpr Place hourBox{105, 1455, 570, 315};
constexpr Place hourColon{690, 1500, 120, 210};
constexpr Place minuteBox{780, 1470, 540, 315};
constexpr Place minuteColon{1335, 1500, 30, 195};
constexpr Place halfDayBox{1410, 1470, 570, 315};
constexpr Place soundLabel{210, 1965, 1485, 240};
constexpr Place soundBox{1725, 1965, 210, 225};
constexpr Place saveBox{3750, 2190, 255, 225};
constexpr int savePressedLeft = 3690;
constexpr int savePressedTop = 2200;
// A press lets the save button go a little left of where the page first shows it.
constexpr int saveReleasedLeft = 3705;
constexpr int saveReleasedTop = 2190;

// The appearance page.
constexpr Place backgroundButton{165, 1035, 1755, 375};
constexpr Place textColorButton{165, 1560, 1755, 360};
constexpr int separatorX = 2085;
constexpr int separatorTop = 780;
constexpr int separatorBottom = 2325;
constexpr Place startMinimisedLabel{2235, 1095, 1365, 195};
constexpr Place startMinimisedBox{3765, 1080, 180, 195};
constexpr Place startWithSessionLabel{2235, 1395, 1515, 210};
constexpr Place startWithSessionBox{3765, 1395, 180, 195};
constexpr Place onTopLabel{2235, 1695, 1560, 210};
constexpr Place onTopBox{3765, 1710, 180, 195};

// The about page.
constexpr Place aboutText{105, 765, 3900, 1530};

} // namespace quillory::OptionsLayout
