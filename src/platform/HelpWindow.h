// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextBrowser>

namespace quillory {

// The window the help file shows in; Escape closes it, as it does the program's dialogs.
class HelpWindow final : public QTextBrowser
{
    Q_OBJECT

public:
    using QTextBrowser::QTextBrowser;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace quillory
