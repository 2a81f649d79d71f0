// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace quillory {

class Tooltip;

// Every hover tip of the program's windows looks alike: a balloon whose stem points at its
// control, with the information icon and no title. Sets tip up so for control, saying text, and
// builds its window, replacing one built before.
void setUpBalloonTip(Tooltip& tip, QWidget* control, const QString& text);

} // namespace quillory
