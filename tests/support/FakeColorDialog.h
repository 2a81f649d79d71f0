// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ColorDialog.h"

#include <QStringList>

namespace quillory::test {

// A colour dialog answered by the test: the colour set, or a cancel when there is none.
class FakeColorDialog final : public ColorDialog
{
public:
    std::optional<QColor> chooseColor(QWidget*, const QString& title, const QColor&) override
    {
        titles << title;
        return answer;
    }
    std::optional<QColor> answer;
    QStringList titles;
};

} // namespace quillory::test
