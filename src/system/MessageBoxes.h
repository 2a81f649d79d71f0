// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// Modal message boxes with fixed texts and titles: a button set and an icon, and the button
// the user pressed as the answer.
class MessageBoxes
{
public:
    enum class Buttons
    {
        Ok,
        YesNo
    };
    enum class Icon
    {
        None,
        Exclamation,
        Information
    };
    enum class Answer
    {
        Ok,
        Yes,
        No
    };
    struct Style
    {
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        bool operator==(const Style&) const = default;
    };

    // The styles the program's boxes use.
    static constexpr Style notice{Buttons::Ok, Icon::None};
    static constexpr Style information{Buttons::Ok, Icon::Information};
    static constexpr Style warning{Buttons::Ok, Icon::Exclamation};
    static constexpr Style question{Buttons::YesNo, Icon::None};
    static constexpr Style warningQuestion{Buttons::YesNo, Icon::Exclamation};

    virtual ~MessageBoxes() = default;
    // Shows the box and returns the answer once the user has closed it.
    virtual Answer show(const QString& text, Style style, const QString& title) = 0;
};

} // namespace quillory
