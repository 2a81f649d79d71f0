// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/IniLines.h"
#include "store/SettingKey.h"

namespace quillory {

// The settings file as it stood when read, for a caller that looks up several values at once:
// one read of the file, then each value found by ReadIni's rules. Later changes to the file
// are not seen; a missing or unreadable file holds no values.
class IniSnapshot final
{
public:
    explicit IniSnapshot(const QString& file);

    // The value as ReadIni would have read it from the file then; "" when there is none.
    QString value(const QString& section, const QString& key) const;
    QString value(const SettingKey& setting) const;

private:
    std::vector<IniLines::Line> lines_;
};

} // namespace quillory
