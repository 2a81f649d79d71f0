// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// The full name of the account the program runs under: the full-name part of its user
// record (before the first comma, where the rest holds room and telephone numbers), or the
// login name where no full name is set. Empty when the account has no user record at all.
QString accountFullName();

// The same choice from a user record's two texts.
QString fullNameOf(const QString& gecos, const QString& login);

} // namespace quillory
