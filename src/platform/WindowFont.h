#pragma once

#include <QFont>

namespace quillory {

// The program's windows were drawn for a narrow 8 point sans serif; these families keep every
// caption inside its place.
inline QFont windowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8);
    font.setStretch(92);
    return font;
}

} // namespace quillory
