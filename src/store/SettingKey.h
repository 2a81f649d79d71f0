// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillory {

// One value's place in the settings file: its section and its key, spelled as the file keeps
// them.
struct SettingKey
{
    const char* section;
    const char* key;
};

} // namespace quillory
