// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace quillory {

// The windows' small controls drawn inside the places laid out for them, as their base style
// draws them otherwise. Those places are smaller than most styles' own sizes: a check box's
// indicator would be cut at the box's edges, and a date picker's or combo box's drop-down
// arrow would leave too little of the box for its text. Here the indicator is as large as
// its box allows, and the arrow is narrower, its room going to the text.
class CompactStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    // Gives the control a style of its own, owned by the control.
    static void apply(QWidget* control);

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
};

} // namespace quillory
