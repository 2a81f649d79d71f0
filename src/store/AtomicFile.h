// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <sys/types.h>

namespace quillory {

// Writes a file whole or not at all. The bytes go to a new file beside the target, which takes
// the target's place only once every write, the flush to the disk and the close succeeded; any
// failure removes it and leaves the target exactly as it was. A link is followed, and the file
// it leads to is replaced, keeping its mode and (where this user may) its owner; a new file
// gets newMode less the umask. A pipe or a character device (a terminal, /dev/null) at the
// end of the path is written into, never replaced; a folder, a disk device or a socket is
// refused.
class AtomicFile final : public QIODevice
{
public:
    explicit AtomicFile(QString path, mode_t newMode = 0666);
    ~AtomicFile() override;

    // False, with failure() saying why, when the target cannot be written.
    bool openForWriting();
    // Puts the new file in the target's place. False, with failure() saying why, when any
    // write failed or the file cannot be finished; the target then stays as it was.
    bool commit();
    // What went wrong, in plain words ("the disk is full"); empty while nothing did.
    QString failure() const { return failure_; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool fail(int errorNumber);
    bool fail(const QString& words);
    bool openDirect(const QByteArray& target);
    bool openBeside(const QByteArray& target);
    void discard();

    QString path_;
    mode_t newMode_;
    QByteArray target_;
    QByteArray temporary_; // empty when writing into the target itself
    int descriptor_ = -1;
    QString failure_;
};

} // namespace quillory
