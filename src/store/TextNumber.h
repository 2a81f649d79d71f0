// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace quillory {

// A setting or a column read as a whole number. Blanks around it are ignored and a decimal
// rounds to the nearest whole number; an empty or non-numeric text has no number at all, and
// each reader decides what that means (mostly: keep what it had).
inline std::optional<qint64> numberFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    if (const qint64 whole = trimmed.toLongLong(&ok); ok)
        return whole;
    if (const double real = trimmed.toDouble(&ok); ok && qAbs(real) < 9.2e18)
        return qRound64(real);
    return std::nullopt;
}

} // namespace quillory
