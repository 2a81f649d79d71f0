// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/FailureWords.h"

#include <cerrno>
#include <cstring>

namespace quillory {

// Turns an errno value, passed in rather than read here, into a phrase that starts in lower case;
// codes without a phrase of their own fall through to the system's text, reshaped to match.
QString failureWords(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    // A used-up quota stops the user just as a full disk does.
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EFBIG:
        return QStringLiteral("the file would be larger than the disk allows");
    case EACCES:
    case EPERM:
        return QStringLiteral("you may not write there");
    case EROFS:
        return QStringLiteral("the disk can only be read, not written");
    case EIO:
        return QStringLiteral("the disk reported a fault");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("the folder does not exist");
    case EISDIR:
        return QStringLiteral("it is a folder, not a file");
    case ENAMETOOLONG:
        return QStringLiteral("the name is too long");
    case ELOOP:
        return QStringLiteral("its links lead round in a circle");
    // Opening a pipe for writing without blocking gives this when nobody has it open for reading.
    case ENXIO:
        return QStringLiteral("no program is reading from it");
    case EPIPE:
        return QStringLiteral("the program reading from it stopped");
    default:
        break;
    }
    // Anything rarer in the system's own words, which at least name it.
    QString words = QString::fromLocal8Bit(std::strerror(errorNumber));
    // An empty string has no first character to index.
    if (!words.isEmpty())
        words[0] = words[0].toLower();
    return words;
}

} // namespace quillory
