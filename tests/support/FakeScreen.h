// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/ScreenInfo.h"

namespace quillory::test {

// A screen of any size, at 15 twips per pixel unless told otherwise.
class FakeScreen final : public ScreenInfo
{
public:
    explicit FakeScreen(QSize size = {1024, 768}, double twipsPerPixel = 15.0)
        : geometry_({0, 0}, size), perPixel_(twipsPerPixel)
    {
        // A panel along the bottom, as most desktops have.
        available_ = geometry_.adjusted(0, 0, 0, -40);
    }
    QRect geometry() const override { return geometry_; }
    QRect available() const override { return available_; }
    double twipsPerPixel() const override { return perPixel_; }

private:
    QRect geometry_;
    QRect available_;
    double perPixel_;
};

} // namespace quillory::test
