// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/SetUpBalloonTip.h"

#include "widgets/BalloonTip.h"
#include "widgets/Tooltip.h"

namespace quillory {

namespace {

// Tooltip's style for a balloon with a stem; any other number is a plain box.
constexpr int balloonStyle = 1;

} // namespace

void setUpBalloonTip(Tooltip& tip, QWidget* control, const QString& text)
{
    tip.setParentControl(control);
    tip.setStyle(balloonStyle);
    tip.setTipText(text);
    tip.setIcon(BalloonTip::Information);
    tip.create();
    // A screen reader reads the same words as the balloon.
    control->setAccessibleDescription(text);
}

} // namespace quillory
