// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct sqlite3;

namespace quillory {

// Makes LIKE on this connection the contact book's own: '*', '?', '#' and [lists], ignoring
// case beyond ASCII. A malformed pattern makes the statement fail.
void registerLike(sqlite3* db);

} // namespace quillory
