// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace quillory {

// The program's windows were drawn for a narrow 8 point sans serif. These families come
// closest, yet still run a few pixels wider: "Email2:" would reach into the envelope picture
// and "B-Day:" touch its picker. Set slightly condensed (Qt narrows the same face where it has
// no condensed one), every caption keeps inside its place.
inline QFont windowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8);
    font.setStretch(92); // per cent of the normal width
    return font;
}

} // namespace quillory
