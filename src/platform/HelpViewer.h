// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/HelpOpener.h"

#include <QPointer>
#include <QTextBrowser>

namespace quillory {

class MessageBoxes;

// The help file in a window of the program's own. A missing file is said by name.
class HelpViewer final : public HelpOpener
{
public:
    explicit HelpViewer(MessageBoxes& messages) : messages_(messages) {}
    ~HelpViewer() override;

    void showContents(const QString& file) override;
    QTextBrowser* window() const { return window_; }

private:
    MessageBoxes& messages_;
    QPointer<QTextBrowser> window_;
};

} // namespace quillory
