// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SaveDialog.h"

#include <QStringList>

namespace quillory::test {

// A save dialog answered by the test: the path set, or a cancel when it is empty.
class FakeSaveDialog final : public SaveDialog
{
public:
    QString askSavePath(QWidget*, const QString& title, const QString& filter) override
    {
        titles << title;
        filters << filter;
        return answer;
    }
    QString answer;
    QStringList titles;
    QStringList filters;
};

} // namespace quillory::test
