// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/FileBytes.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillory {

namespace {

// Reads a path into memory piece by piece, up to a byte limit, and reports failure through the
// result's outcome. The type and size come from the opened descriptor, so they describe the file
// being read even if the path is replaced meanwhile. A regular file over the limit is refused by
// its size; the loop's own check catches streams and files that grow while being read.
constexpr qint64 pieceSize = 1 << 20;

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

// Closes the descriptor however the reading ends.
class Descriptor final
{
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor()
    {
        // A failed open leaves -1, which is nothing to close.
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

} // namespace

FileBytes FileBytes::read(const QString& path, qint64 limit, Accept accept)
{
    FileBytes result;
    // Asked for files only, a pipe nobody writes must not hold up the open.
    const int flags = O_RDONLY | O_CLOEXEC | (accept == Accept::FilesOnly ? O_NONBLOCK : 0);
    const Descriptor file(::open(QFile::encodeName(path).constData(), flags));
    struct stat info;
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
        result.outcome = Outcome::CannotOpen;
        result.errorNumber = errno;
        return result;
    }
    const bool regular = S_ISREG(info.st_mode);
    // A folder is refused whatever the caller accepts: it can be opened for reading, but read
    // fails on it.
    if (S_ISDIR(info.st_mode) || (!regular && accept == Accept::FilesOnly)) {
        result.outcome = Outcome::NotAFile;
        result.kind = kindOf(info.st_mode);
        return result;
    }
    if (regular && info.st_size > limit) {
        result.outcome = Outcome::TooLarge;
        result.size = info.st_size;
        return result;
    }
    if (regular)
        result.bytes.reserve(qsizetype(info.st_size) + 1);
    for (;;) {
        // With a limit of 10, an eleventh byte brings the size to 11 and ends here; exactly 10
        // bytes ask for one more and get end of input.
        if (result.bytes.size() > limit) {
            result.outcome = Outcome::TooLarge;
            result.bytes = QByteArray();
            return result;
        }
        const qsizetype at = result.bytes.size();
        // One byte past the limit is enough to know the input goes beyond it.
        const qint64 want = qMin(pieceSize, limit + 1 - at);
        result.bytes.resize(at + qsizetype(want));
        const ssize_t got = ::read(file.get(), result.bytes.data() + at, size_t(want));
        if (got < 0 && errno == EINTR) {
            // Nothing arrived, so the room just added is dropped before trying again.
            result.bytes.resize(at);
            continue;
        }
        if (got < 0) {
            result.outcome = Outcome::ReadFailed;
            // Saved before the buffer is released, which could change errno.
            result.errorNumber = errno;
            result.bytes = QByteArray();
            return result;
        }
        // A read may return less than asked, so the unfilled tail is cut off.
        result.bytes.resize(at + qsizetype(got));
        if (got == 0)
            return result;
    }
}

QString FileBytes::reason() const
{
    QString words = QString::fromLocal8Bit(std::strerror(errorNumber));
    if (!words.isEmpty())
        words[0] = words[0].toLower();
    return words;
}

} // namespace quillory
