// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// Modal message boxes with fixed texts and titles. The numbers are the program's long-standing
// ones: flags add up a button set and an icon, answers name the button pressed.
class MessageBoxes
{
public:
    enum Flags
    {
        Ok = 0,
        YesNo = 4,
        Exclamation = 48,
        Information = 64
    };
    enum Answer
    {
        AnswerOk = 1,
        AnswerYes = 6,
        AnswerNo = 7
    };

    virtual ~MessageBoxes() = default;
    // Shows the box and returns the answer once the user has closed it.
    virtual int show(const QString& text, int flags, const QString& title) = 0;
};

} // namespace quillory
