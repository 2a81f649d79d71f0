// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MessageBoxes.h"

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
        int flags;
        QString title;
    };

    int show(const QString& text, int flags, const QString& title) override
    {
        shown.append({text, flags, title});
        if (whileShown)
            whileShown(shown.last());
        if (!answers.isEmpty())
            return answers.dequeue();
        return (flags & 0x0F) == YesNo ? AnswerYes : AnswerOk;
    }

    QList<Box> shown;
    QQueue<int> answers;
    // Runs while each box is up, as whatever else happens meanwhile would.
    std::function<void(const Box&)> whileShown;
};

} // namespace quillory::test
