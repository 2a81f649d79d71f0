// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace quillory::MainFormLayout {

// The card window in twips, within its client area.
struct Place
{
    // In the three tables that use it, a control is known by this text alone, so its spelling has
    // to agree between boxes and boxCaptions; the compiler can't check it.
    const char* name;
    int left, top, width, height;
};

// The client area as designed, and the two outer sizes of the card.
constexpr int designedWidth = 5745;
constexpr int designedHeight = 2640;
constexpr int designedLeft = 5250;
constexpr int designedTop = 7020;
// The strip ends before the work phone row: less the bottom frame it reaches 1040 - 30 = 1010,
// while that row starts at 990 + 30 = 1020.
constexpr int shrunkWidth = 2630;
constexpr int shrunkHeight = 1040;
constexpr int expandedWidth = 5820;
// cmdExpandClick tests the fit with this height but moves the card to 3180 above the screen's
// bottom edge, which leaves 3180 - 2760 = 420 twips below it, or 28 pixels at 15 twips to a pixel.
constexpr int expandedHeight = 2760;
// The thin dialog frame around the client area.
constexpr int frame = 30;

// The rows follow the strip's tab order in applyTabOrder. cmdHideMe lies wholly inside the
// rectangle of txtNotes, so stacking order decides which of them is seen there.
constexpr std::array<Place, 17> boxes{{
    {"txtWho", 570, 210, 1920, 225},
    {"txtPhone", 570, 480, 1920, 225},
    {"cmdExpand", 2115, 720, 360, 195},
    {"txtWPhone", 750, 990, 1740, 225},
    {"txtMPhone", 750, 1260, 1740, 225},
    {"txtEmail", 750, 1545, 1740, 225},
    {"txtAltEmail", 750, 1815, 1740, 225},
    {"txtICQ", 750, 2100, 1740, 225},
    {"txtStreet", 3180, 90, 2415, 225},
    {"txtCity", 3180, 360, 1440, 225},
    {"txtState", 3180, 645, 360, 225},
    {"txtZip", 4305, 645, 960, 225},
    {"txtCountry", 3180, 945, 1650, 225},
    {"pickBDay", 3105, 1260, 1245, 270},
    {"chkBdayRmd", 5445, 1290, 165, 195},
    {"txtNotes", 2610, 1725, 3045, 555},
    {"cmdHideMe", 3510, 1935, 810, 225},
}};

struct Caption
{
    // This is not the row's position in the table: "ICQ#:" is the seventh row but has index 3.
    int index;
    const char* text;
    int left, top, width, height;
    // The right-aligned captions all end at 750, where their boxes begin: "W Phone:" spans 15 +
    // 735.
    bool rightAligned;
};

// The fifteen labels, by their index in the label array.
constexpr std::array<Caption, 15> labels{{
    {0, "Name:", 45, 210, 570, 210, false},
    {6, "Phone:", 30, 495, 555, 210, false},
    {7, "W Phone:", 15, 990, 735, 210, true},
    {8, "M Phone:", 30, 1275, 720, 210, true},
    {9, "Email:", 315, 1545, 435, 225, true},
    {10, "Email2:", 210, 1815, 540, 240, true},
    {3, "ICQ#:", 285, 2115, 465, 225, true},
    {11, "Street:", 2685, 105, 585, 210, false},
    {12, "City:", 2850, 360, 375, 225, false},
    {13, "State:", 2730, 660, 480, 210, false},
    {1, "Zip:", 4005, 660, 405, 195, false},
    {2, "Country:", 2565, 945, 630, 240, false},
    {4, "B-Day:", 2610, 1275, 495, 240, false},
    {14, "Remind Me?", 4455, 1290, 945, 210, false},
    {5, "Notes:", 2595, 1530, 885, 165, false},
}};

// The caption that names each box to a screen reader, by its index in the label array.
struct NamedBy
{
    const char* box;
    // Matches Caption::index, so the 1 for txtZip means "Zip:", although labels[1] is "Phone:".
    int label;
};

// cmdExpand has no row because cmdExpandClick changes its spoken name with each state.
constexpr std::array<NamedBy, 15> boxCaptions{{
    {"txtWho", 0},
    {"txtPhone", 6},
    {"txtWPhone", 7},
    {"txtMPhone", 8},
    {"txtEmail", 9},
    {"txtAltEmail", 10},
    {"txtICQ", 3},
    {"txtStreet", 11},
    {"txtCity", 12},
    {"txtState", 13},
    {"txtZip", 1},
    {"txtCountry", 2},
    {"pickBDay", 4},
    {"chkBdayRmd", 14},
    {"txtNotes", 5},
}};

struct Line
{
    // The ends come in either order and may lie outside the client area: the first separator runs
    // leftwards from 5685 to -15.
    int x1, y1, x2, y2;
};

constexpr std::array<Line, 4> separators{{
    {5685, 2355, -15, 2355},
    {2535, 30, 2535, 2355},
    {2565, 1200, 5730, 1200},
    {2535, 945, 0, 945},
}};

// cmdExpand's place and caption in each state.
constexpr int expandShrunkLeft = 2130;
constexpr int expandShrunkTop = 735;
// Like the shrunk place, this excludes the frame, which callers add before converting to pixels.
// The button's right edge, 5280 + 360 = 5640, stays within the designed width.
constexpr int expandExpandedLeft = 5280;
constexpr int expandExpandedTop = 2430;

} // namespace quillory::MainFormLayout

namespace quillory::MainFormLayout {

// The command pictures: box size, image size, rest and pressed places, tip, and the name a
// screen reader says.
struct Command
{
    const char* box;
    const char* image;
    const char* picture;
    int boxWidth, boxHeight, imageWidth, imageHeight;
    // A pressed picture shifts slightly, as Help does from 60, 2385 to 45, 2395.
    int restLeft, restTop, pressedLeft, pressedTop;
    bool framed;
    const char* tip;
    const char* spokenName;
};

// Row order matters: createTips pairs pictures_[i] with commands[i], then adds the expand button's
// tip. With twelve pictures that tip gets index 12, which setExpandTip has fixed, so another
// picture means changing that constant too.
constexpr std::array<Command, 12> commands{{
    {"picClose", "imgClose", "close", 165, 150, 165, 150, 45, 15, 30, 25, true, "Close", "Close"},
    {"picMin", "imgMin", "minimize", 165, 150, 165, 150, 240, 15, 225, 25, true, "Minimize / F12",
     "Minimize"},
    {"picE1", "imgE1", "email", 220, 200, 220, 200, 0, 1545, 10, 1555, false, "Send Email",
     "Send Email"},
    {"picE2", "imgE2", "email", 220, 200, 225, 195, 0, 1815, 10, 1825, false, "Send Email",
     "Send Email2"},
    {"picHelp", "imgHelp", "help", 240, 210, 240, 210, 60, 2385, 45, 2395, false, "Help / F1",
     "Help"},
    {"picOptions", "imgOptions", "options", 240, 210, 240, 210, 405, 2385, 390, 2395, false,
     "Options / F2", "Options"},
    {"picBrowse", "imgBrowse", "browse", 240, 210, 240, 210, 750, 2385, 735, 2395, false,
     "Browse Contacts / F3", "Browse Contacts"},
    {"picExport", "imgExport", "export", 240, 210, 240, 210, 1095, 2385, 1080, 2395, false,
     "Export to .csv / F4", "Export to .csv"},
    {"picSave", "imgSave", "save", 240, 210, 240, 210, 1740, 2385, 1725, 2395, false,
     "Save Contact / F5", "Save Contact"},
    {"picDelete", "imgDelete", "delete", 240, 210, 240, 210, 2040, 2385, 2025, 2395, false,
     "Delete Contact / F6", "Delete Contact"},
    {"picEdit", "imgEdit", "edit", 240, 210, 240, 210, 2325, 2385, 2310, 2395, false,
     "Edit Contact / F7", "Edit Contact"},
    {"picClear", "imgClear", "clear", 240, 210, 240, 210, 2640, 2385, 2625, 2395, false,
     "Clear Fields / F8", "Clear Fields"},
}};

} // namespace quillory::MainFormLayout
