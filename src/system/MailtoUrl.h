// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

namespace quillory {

// A link that opens a new message to exactly this address. Everything but the address's
// ordinary characters is percent-encoded, so nothing typed into an e-mail box can add
// recipients, headers or a body to the message, or reach a command line.
QUrl mailtoUrl(const QString& address);

} // namespace quillory
