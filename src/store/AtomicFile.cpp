// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/AtomicFile.h"

#include "store/FailureWords.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillory {

namespace {

// Where a link leads, however many links it takes; the path itself when it is no link. A link
// to nothing yet leads to the file it names, which the write then makes.
bool followLinks(QByteArray& path, int& errorNumber)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        QByteArray target(qsizetype(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t size = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (size < 0) {
            errorNumber = errno;
            return false;
        }
        target.truncate(size);
        if (!target.startsWith('/'))
            target.prepend(path.left(path.lastIndexOf('/') + 1));
        path = target;
    }
    errorNumber = ELOOP;
    return false;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

int closeChecked(int& descriptor)
{
    const int result = ::close(descriptor);
    descriptor = -1;
    // Linux releases the descriptor even when close reports EINTR; the data went nowhere else.
    return result == 0 || errno == EINTR ? 0 : errno;
}

// A program reading from a pipe that stops half-way would end this whole program with
// SIGPIPE; while this is held the write fails with EPIPE instead, and the signal it raised is
// taken back.
class PipeSignalHeld final
{
public:
    PipeSignalHeld()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        alreadyPending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~PipeSignalHeld()
    {
        sigset_t pending;
        if (!alreadyPending_ && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t pipe_;
    sigset_t previous_;
    bool alreadyPending_ = false;
};

} // namespace

AtomicFile::AtomicFile(QString path, mode_t newMode) : path_(std::move(path)), newMode_(newMode) {}

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::openForWriting()
{
    QByteArray target = QFile::encodeName(path_);
    int errorNumber = 0;
    if (target.isEmpty())
        return fail(ENOENT);
    if (!followLinks(target, errorNumber))
        return fail(errorNumber);
    target_ = target;
    struct stat info;
    if (::stat(target.constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) {
            if (!openDirect(target))
                return false;
        } else if (S_ISDIR(info.st_mode)) {
            return fail(EISDIR);
        } else if (S_ISBLK(info.st_mode)) {
            return fail(QStringLiteral("it is a disk device, not a file"));
        } else {
            return fail(QStringLiteral("it is a socket, not a file"));
        }
    } else if (!openBeside(target)) {
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// A pipe or device takes the bytes as they come. A pipe nobody reads is an error at once
// rather than a wait without end.
bool AtomicFile::openDirect(const QByteArray& target)
{
    descriptor_ = ::open(target.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor_ < 0)
        return fail(errno);
    const int flags = ::fcntl(descriptor_, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fail(errno);
    return true;
}

// The new file starts beside the target, on the same disk, so that renaming it over the
// target is one step that either happens whole or not at all.
bool AtomicFile::openBeside(const QByteArray& target)
{
    struct stat old;
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (!replacing && errno != ENOENT)
        return fail(errno);
    const QByteArray folder = folderOf(target);
    for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
        const QByteArray name = folder + "/.quillory-" +
                                QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
                                ".part";
        descriptor_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                             replacing ? mode_t(0600) : newMode_);
        if (descriptor_ >= 0)
            temporary_ = name;
        else if (errno != EEXIST)
            return fail(errno);
    }
    if (descriptor_ < 0)
        return fail(EEXIST);
    if (replacing) {
        // Root may give the file back to its owner; anyone else keeps the group at least
        // where they belong to it. Failing that the file is the writer's, as any new one.
        if (::fchown(descriptor_, old.st_uid, old.st_gid) != 0 &&
            ::fchown(descriptor_, uid_t(-1), old.st_gid) != 0) {
            // Neither was allowed: the new file stays the writer's own.
        }
        if (::fchmod(descriptor_, old.st_mode & 07777) != 0)
            return fail(errno);
    }
    return true;
}

qint64 AtomicFile::readData(char*, qint64)
{
    return -1;
}

qint64 AtomicFile::writeData(const char* data, qint64 size)
{
    if (descriptor_ < 0 || !failure_.isEmpty())
        return -1;
    const PipeSignalHeld held;
    qint64 written = 0;
    while (written < size) {
        const ssize_t step = ::write(descriptor_, data + written, size_t(size - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0) {
            // Noted only: the commit that must follow removes what was written.
            failure_ = failureWords(step < 0 ? errno : ENOSPC);
            setErrorString(failure_);
            return -1;
        }
        written += step;
    }
    return written;
}

bool AtomicFile::commit()
{
    if (descriptor_ < 0 || !failure_.isEmpty()) {
        discard();
        return false;
    }
    QIODevice::close();
    // Some file systems report a full disk only when the data goes out, at the flush or the
    // close; a pipe or a terminal has nothing to flush.
    if (!temporary_.isEmpty() && ::fsync(descriptor_) != 0 && errno != EINVAL)
        return fail(errno);
    if (const int closeError = closeChecked(descriptor_))
        return fail(closeError);
    if (temporary_.isEmpty())
        return true;
    if (::rename(temporary_.constData(), target_.constData()) != 0)
        return fail(errno);
    temporary_.clear();
    // The new name reaches the disk as well, so a power cut keeps the file the user was told
    // of. A folder that will not flush still holds the file.
    const int folder = ::open(folderOf(target_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool AtomicFile::fail(int errorNumber)
{
    return fail(failureWords(errorNumber));
}

bool AtomicFile::fail(const QString& words)
{
    if (failure_.isEmpty())
        failure_ = words;
    setErrorString(failure_);
    discard();
    return false;
}

void AtomicFile::discard()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(temporary_.constData());
        temporary_.clear();
    }
    if (isOpen())
        QIODevice::close();
}

} // namespace quillory
