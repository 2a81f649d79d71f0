/*
 * Implements MailOpener by passing each link on to the desktop.
 */
#pragma once

#include "platform/MailOpener.h"

namespace quillory {

class DesktopMailOpener final : public MailOpener
{
public:
    void open(const QUrl& link) override;
};

} // namespace quillory
