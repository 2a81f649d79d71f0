// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ColorNumber.h"

#include "store/TextNumber.h"

namespace quillory {

std::optional<QColor> colorFromText(const QString& text)
{
    const auto number = numberFromText(text);
    if (!number || *number < 0 || *number > 0xFFFFFFFFLL)
        return std::nullopt;
    const auto value = quint32(*number);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QString colorToText(const QColor& color)
{
    return QString::number(color.red() + 256 * color.green() + 65536 * color.blue());
}

} // namespace quillory
