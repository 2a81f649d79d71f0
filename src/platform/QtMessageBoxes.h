// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/MessageBoxes.h"

namespace quillory {

// Message boxes on the desktop. They run a nested event loop, so timers keep ticking while
// one is open.
class QtMessageBoxes final : public MessageBoxes
{
public:
    Answer show(const QString& text, Style style, const QString& title) override;
};

} // namespace quillory
