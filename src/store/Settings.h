// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/SettingKey.h"

#include <array>

// Every value the program keeps in its settings file, by section, spelled exactly as stored:
// the file is the user's, and a key spelled differently would be a different setting. They
// stand here, beside the file's reader and writer, so that every floor above can name them.
namespace quillory::Settings {

namespace SysInfo {
inline constexpr char section[] = "SysInfo";
// 1 keeps the card above other windows.
inline constexpr SettingKey OnTop{section, "OnTop"};
// 1 puts the card away at start-up.
inline constexpr SettingKey StartMin{section, "StartMin"};
// 1 starts the program with the desktop session.
inline constexpr SettingKey SetWin{section, "SetWin"};
// The day of the last start.
inline constexpr SettingKey Lopen{section, "Lopen"};
// The day the birthdays were last looked for, and 1 once they were announced on that day.
inline constexpr SettingKey LastDateChk{section, "LastDateChk"};
inline constexpr SettingKey DateChk{section, "DateChk"};
} // namespace SysInfo

namespace Colors {
inline constexpr char section[] = "Colors";
// The windows' background and their captions' colour, as colour numbers.
inline constexpr SettingKey Forms{section, "Forms"};
inline constexpr SettingKey Text{section, "Text"};
} // namespace Colors

namespace Reminder {
inline constexpr char section[] = "Reminder";
inline constexpr SettingKey Date{section, "Date"};
inline constexpr SettingKey Time{section, "Time"};
inline constexpr SettingKey Enabled{section, "Enabled"};
// Whether it rings and whether it pops up when it fires.
inline constexpr SettingKey AudNotify{section, "AudNotify"};
inline constexpr SettingKey VisNotify{section, "VisNotify"};
inline constexpr SettingKey Note{section, "Note"};
// 1 once the reminder has fired for its date and time.
inline constexpr SettingKey rmdFlag{section, "rmdFlag"};
} // namespace Reminder

// Every key above, for what must go through the whole file.
inline constexpr std::array<SettingKey, 15> all{{
    SysInfo::OnTop,
    SysInfo::StartMin,
    SysInfo::SetWin,
    SysInfo::Lopen,
    SysInfo::LastDateChk,
    SysInfo::DateChk,
    Colors::Forms,
    Colors::Text,
    Reminder::Date,
    Reminder::Time,
    Reminder::Enabled,
    Reminder::AudNotify,
    Reminder::VisNotify,
    Reminder::Note,
    Reminder::rmdFlag,
}};

} // namespace quillory::Settings
