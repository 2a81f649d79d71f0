// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/RegMod.h"

#include "system/AutostartEntry.h"

namespace quillory::RegMod {

bool SetRegString(const QString& valueName, const QString& program)
{
    // The entry object lives only for this call, and its write result goes straight back to the
    // caller.
    return AutostartEntry(valueName).write(program);
}

void DeleteRegValue(const QString& valueName)
{
    AutostartEntry(valueName).remove();
}

} // namespace quillory::RegMod
