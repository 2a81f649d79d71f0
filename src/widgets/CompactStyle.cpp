// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/CompactStyle.h"

#include <QStyleOption>
#include <QWidget>

namespace quillory {

void CompactStyle::apply(QWidget* control)
{
    auto* style = new CompactStyle;
    style->setParent(control);
    control->setStyle(style);
}

// Every style places and draws a check box's indicator by these two sizes.
int CompactStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const
{
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    if ((metric != PM_IndicatorWidth && metric != PM_IndicatorHeight) || !option ||
        option->rect.isEmpty())
        return size;
    // Square, as styles draw it.
    return qMin(size, qMin(option->rect.width(), option->rect.height()));
}

// A date picker with its calendar drops down as a combo box does, so both come here.
QRect CompactStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl part, const QWidget* widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
        return rect;
    const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
    // Three quarters of the box's height still takes the arrow and a finger's click.
    const int narrow = (option->rect.height() * 3 + 3) / 4;
    const int spare = arrow.width() - narrow;
    if (spare <= 0)
        return rect;
    const bool leftToRight = option->direction != Qt::RightToLeft;
    if (part == SC_ComboBoxArrow)
        return leftToRight ? rect.adjusted(spare, 0, 0, 0) : rect.adjusted(0, 0, -spare, 0);
    return leftToRight ? rect.adjusted(0, 0, spare, 0) : rect.adjusted(-spare, 0, 0, 0);
}

} // namespace quillory
