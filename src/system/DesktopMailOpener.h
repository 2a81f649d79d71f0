// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/MailOpener.h"

namespace quillory {

class MessageBoxes;

// Hands a mailto: link to the desktop's opener (xdg-open). When that finds no mail program, or
// is missing itself, the user is told, with the address to copy into whatever mail they use.
class DesktopMailOpener final : public MailOpener
{
public:
    explicit DesktopMailOpener(MessageBoxes& messages) : messages_(messages) {}

    void open(const QUrl& link) override;

private:
    void tellNoMailProgram(const QUrl& link);

    MessageBoxes& messages_;
};

} // namespace quillory
