// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory::TelText {

// Percent-encoded text of a URI, decoded.
QString fromUri(const QString& text);
// A phone number stands bare or as a tel: URI, whose extension (;ext=5555) is kept readable:
// "+44-555-555-5555 ext. 5555". Other parameters of the URI stay with the number.
QString phoneNumber(const QString& text);

} // namespace quillory::TelText
