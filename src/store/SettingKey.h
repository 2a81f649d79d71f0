// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace quillory {

// One value's place in the settings file: its section and its key, spelled as the file keeps
// them.
struct SettingKey
{
    const char* section;
    const char* key;

    // The file matches names ignoring case; the program names each key one way only.
    friend bool operator==(const SettingKey& a, const SettingKey& b)
    {
        return qstricmp(a.section, b.section) == 0 && qstricmp(a.key, b.key) == 0;
    }
};

// What a key holds and what its reader takes when the file holds nothing usable there.

// "1" or "0". Any other text, or none, reads as the fallback: what the program does when the
// flag was never written.
struct FlagSetting
{
    SettingKey key;
    bool fallback;
};

// A colour number, red + 256 * green + 65536 * blue, as decimal text. None when the text is no
// number from 0 to 0xFFFFFFFF: each window then keeps its designed colour.
struct ColorSetting
{
    SettingKey key;
};

// A day as the locale's short date text; an invalid date when the text is none.
struct DateSetting
{
    SettingKey key;
};

// A text as written, "" when there is none.
struct TextSetting
{
    SettingKey key;
};

} // namespace quillory
