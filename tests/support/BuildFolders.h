// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory::test {

// Files of this checkout's source tree and of the program folder its build lays out, by their
// paths below those folders. Only BuildFolders.cpp names the two folders, so that a checkout at
// another path (and the compiler cache) recompiles that one file and no test.
QString sourceFile(const QString& relative);
QString programFile(const QString& relative);

} // namespace quillory::test
