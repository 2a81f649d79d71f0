// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SaveDialog.h"

namespace quillory {

// The save dialog on the desktop. It offers the last path chosen again, for as long as the
// program runs.
class QtSaveDialog final : public SaveDialog
{
public:
    QString askSavePath(QWidget* parent, const QString& title, const QString& filter) override;

private:
    QString lastPath_;
};

} // namespace quillory
