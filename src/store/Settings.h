// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/SettingKey.h"
#include "store/SettingValues.h"

#include <QObject>
#include <array>

namespace quillory {

// The program's settings file: every key it keeps, each with its type and what a missing or
// unreadable value means, read and written as that type. Each read goes to the file, so a value
// another writer stored is seen at once; each write goes to the file at once, changing only its
// own line. Windows that show a setting follow changed() rather than being told by the window
// that changed it.
class Settings final : public QObject
{
    Q_OBJECT

public:
    // Spelled exactly as stored: the file is the user's, and a key spelled differently would be
    // a different setting.
    struct SysInfo
    {
        static constexpr char section[] = "SysInfo";
        // Keeps the card above other windows.
        static constexpr FlagSetting OnTop{{section, "OnTop"}, false};
        // Puts the card away at start-up.
        static constexpr FlagSetting StartMin{{section, "StartMin"}, false};
        // Starts the program with the desktop session.
        static constexpr FlagSetting SetWin{{section, "SetWin"}, false};
        // The day of the last start.
        static constexpr DateSetting Lopen{{section, "Lopen"}};
        // The day the birthdays were last looked for, as written: the tick compares the text,
        // which may have been written under another locale.
        static constexpr TextSetting LastDateChk{{section, "LastDateChk"}};
        // Today's birthdays were announced; without a value the check waits for a new day.
        static constexpr FlagSetting DateChk{{section, "DateChk"}, true};
    };

    struct Colors
    {
        static constexpr char section[] = "Colors";
        // The windows' background and their captions' colour.
        static constexpr ColorSetting Forms{{section, "Forms"}};
        static constexpr ColorSetting Text{{section, "Text"}};
    };

    struct Reminder
    {
        static constexpr char section[] = "Reminder";
        static constexpr DateSetting Date{{section, "Date"}};
        // "hh:mm AM" as the reminder page put it together; compared as text with the minute.
        static constexpr TextSetting Time{{section, "Time"}};
        static constexpr FlagSetting Enabled{{section, "Enabled"}, false};
        // Whether it rings and whether it pops up when it fires: both do unless told not to.
        static constexpr FlagSetting AudNotify{{section, "AudNotify"}, true};
        static constexpr FlagSetting VisNotify{{section, "VisNotify"}, true};
        static constexpr TextSetting Note{{section, "Note"}};
        // Fired for its date and time; without a value it never fires.
        static constexpr FlagSetting rmdFlag{{section, "rmdFlag"}, true};
    };

    // Every key above, for what must go through the whole file.
    static constexpr std::array<SettingKey, 15> all{{
        SysInfo::OnTop.key,
        SysInfo::StartMin.key,
        SysInfo::SetWin.key,
        SysInfo::Lopen.key,
        SysInfo::LastDateChk.key,
        SysInfo::DateChk.key,
        Colors::Forms.key,
        Colors::Text.key,
        Reminder::Date.key,
        Reminder::Time.key,
        Reminder::Enabled.key,
        Reminder::AudNotify.key,
        Reminder::VisNotify.key,
        Reminder::Note.key,
        Reminder::rmdFlag.key,
    }};

    explicit Settings(const QString& file);

    const QString& file() const { return file_; }

    // Every value as the file holds it now, read once.
    SettingValues read() const { return SettingValues(file_); }
    template <typename Setting> auto get(const Setting& setting) const
    {
        return read().get(setting);
    }

    // Writes the value as the program always has ("1"/"0", decimal colour numbers, short date
    // texts), keeping every other line of the file as it was. False when the file could not
    // be written; the value stored before then stays.
    bool set(const FlagSetting& setting, bool value);
    bool set(const ColorSetting& setting, quint32 value);
    bool set(const DateSetting& setting, QDate value);
    bool set(const TextSetting& setting, const QString& value);

Q_SIGNALS:
    // A write changed what the key reads as; a write of the value it held already says nothing.
    void changed(quillory::SettingKey key);

private:
    template <typename Setting> bool write(const Setting& setting, const QString& text);

    QString file_;
};

} // namespace quillory
