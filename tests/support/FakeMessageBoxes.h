// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/MessageBoxes.h"

#include <QList>
#include <QQueue>
#include <functional>

namespace quillory::test {

// Records every box shown and answers from a queue; with the queue empty it answers as the
// box's default button would (OK, or Yes for a question).
class FakeMessageBoxes final : public MessageBoxes
{
public:
    struct Box
    {
        QString text;
        Style style;
        QString title;
    };

    Answer show(const QString& text, Style style, const QString& title) override
    {
        shown.append({text, style, title});
        if (whileShown)
            whileShown(shown.last());
        if (!answers.isEmpty())
            return answers.dequeue();
        return style.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }

    QList<Box> shown;
    QQueue<Answer> answers;
    // Runs while each box is up, as whatever else happens meanwhile would.
    std::function<void(const Box&)> whileShown;
};

} // namespace quillory::test
