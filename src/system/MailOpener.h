// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

namespace quillory {

// Hands a mailto: link to the desktop's mail program.
class MailOpener
{
public:
    virtual ~MailOpener() = default;
    virtual void open(const QUrl& link) = 0;
};

} // namespace quillory
