// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// Makes a new contact book file holding the empty table. The program itself only opens the
// file; building and installing lay it out with this, and never over an existing one.
// Throws DbError when the file exists or cannot be made.
void createContactFile(const QString& path);

} // namespace quillory
