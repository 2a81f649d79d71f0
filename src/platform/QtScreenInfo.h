// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/ScreenInfo.h"

namespace quillory {

// The primary screen.
class QtScreenInfo final : public ScreenInfo
{
public:
    QRect geometry() const override;
    QRect available() const override;
    double twipsPerPixel() const override;
};

} // namespace quillory
