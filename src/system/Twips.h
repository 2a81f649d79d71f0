// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QtMath>

namespace quillory {

// Layouts are tables in twips (1/1440 inch), turned into pixels here.
class Twips final
{
public:
    explicit Twips(double perPixel) : perPixel_(perPixel > 0 ? perPixel : 15.0) {}

    double perPixel() const { return perPixel_; }
    int toPixels(int twips) const { return qRound(twips / perPixel_); }
    int fromPixels(int pixels) const { return qRound(pixels * perPixel_); }
    QRect rect(int left, int top, int width, int height) const
    {
        return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
    }

private:
    double perPixel_;
};

} // namespace quillory
