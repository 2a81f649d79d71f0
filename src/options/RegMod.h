// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory::RegMod {

// The value name under which the program starts with the desktop session.
inline const QString runValueName = QStringLiteral("Quillory");

// The session start-up entry named valueName made to run program. False when it cannot be
// written; an entry there before is then left as it was.
bool SetRegString(const QString& valueName, const QString& program);

// The session start-up entry named valueName removed; a missing entry is no failure.
void DeleteRegValue(const QString& valueName);

} // namespace quillory::RegMod
