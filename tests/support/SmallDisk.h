// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QTemporaryDir>

namespace quillory::test {

// A file system of a few kilobytes of its own, mounted on a temporary folder for one test, so
// that a write can run out of room without filling any real disk. Mounting needs root (CI
// runs as root); where it is refused, mounted() is false and the test skips.
class SmallDisk final
{
public:
    explicit SmallDisk(int kilobytes = 64)
    {
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=%1k").arg(kilobytes), QStringLiteral("tmpfs"),
                     folder_.path()});
        mounted_ = mount.waitForFinished(30000) && mount.exitStatus() == QProcess::NormalExit &&
                   mount.exitCode() == 0;
        refusal_ = QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
    }
    ~SmallDisk()
    {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {folder_.path()});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Why the mount was refused, for the skip message.
    QString refusal() const { return refusal_; }
    QString filePath(const QString& name) const { return folder_.filePath(name); }
    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString refusal_;
};

} // namespace quillory::test
