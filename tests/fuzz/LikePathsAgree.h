// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

namespace quillory::fuzz {

// A LIKE pattern and a name, both as the book or the user may give them: the matcher's UTF-8
// path (each row of a query) and its UTF-16 path (the program's own texts) agree on every
// well-formed name, and the LIKE that queries run inside SQLite gives what the matcher gives,
// or fails exactly when the pattern is malformed.
//
// The input is the pattern, a NUL, then the name; without a NUL the pattern is matched against
// its own text.
QString likePathsAgree(QByteArrayView input);

} // namespace quillory::fuzz
