// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BuildFolders.h"

namespace quillory::test {

QString sourceFile(const QString& relative)
{
    // The macro must expand to a string literal, as the slash joins it at compile time.
    return QStringLiteral(QUILLORY_SOURCE_DIR "/") + relative;
}

QString programFile(const QString& relative)
{
    // Plain joining: nothing checks that the file exists.
    return QStringLiteral(QUILLORY_PROGRAM_DIR "/") + relative;
}

} // namespace quillory::test
