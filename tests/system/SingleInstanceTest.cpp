// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/SingleInstance.h"

#include "support/FileMode.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

class SingleInstanceTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    QString lock = folder.filePath("quillory.lock");

    void leaveLock(const QByteArray& content) const
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    QByteArray lockContent() const
    {
        QFile file(lock);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

// What a copy of this program writes into its lock, in Qt's form: the process, the program's
// name, the machine's name, the machine's and the boot's identities.
QByteArray lockOf(qint64 process, const QByteArray& bootId)
{
    return QByteArray::number(process) + '\n' +
           QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           bootId + '\n';
}

// A lock that names no running copy, however it came to be, is taken over, and is then readable
// by its user alone.
TEST_F(SingleInstanceTest, ALockThatNamesNoRunningCopyIsTakenOver)
{
    const struct
    {
        const char* left;
        QByteArray content;
    } cases[] = {
        {"empty, after a crash right after it was made", ""},
        {"not a lock's content", "not a process\n\x01\x02\n"},
        {"a copy that died", lockOf(2147483646, QSysInfo::bootUniqueId())},
        {"this process's number, but in another boot",
         lockOf(QCoreApplication::applicationPid(), "00000000-0000-0000-0000-000000000000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        leaveLock(c.content);
        QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::ReadOther);
        {
            SingleInstance instance(lock);
            EXPECT_FALSE(instance.anotherIsRunning());
            EXPECT_TRUE(lockContent().startsWith(
                QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
            EXPECT_EQ(fileMode(lock), 0600);
        }
        EXPECT_FALSE(QFile::exists(lock)) << "the lock goes when its copy ends";
    }
}

// Asked at once or checked ahead on a thread of its own, the answer is the same.
TEST_F(SingleInstanceTest, ALockHeldByARunningCopyIsLeftToIt)
{
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "checked ahead" : "asked at once");
        SingleInstance first(lock);
        SingleInstance second(lock);
        if (ahead)
            first.checkAhead();
        ASSERT_FALSE(first.anotherIsRunning());
        const QByteArray held = lockContent();
        if (ahead)
            second.checkAhead();
        EXPECT_TRUE(second.anotherIsRunning());
        EXPECT_TRUE(second.anotherIsRunning()) << "asked again";
        EXPECT_EQ(lockContent(), held);
        EXPECT_FALSE(first.anotherIsRunning()) << "the first still holds it";
    }
    EXPECT_FALSE(QFile::exists(lock));
    // A copy that has made its lock and not yet written its name into it holds it locked.
    leaveLock("");
    QProcess holder;
    holder.start("flock", {lock, "sleep", "30"});
    ASSERT_TRUE(holder.waitForStarted());
    // Until flock holds it, a lock of one's own can still be had.
    for (int tries = 0; tries < 300 && QProcess::execute("flock", {"-n", lock, "true"}) == 0;
         ++tries)
        QThread::msleep(10);
    SingleInstance instance(lock);
    EXPECT_TRUE(instance.anotherIsRunning());
    EXPECT_EQ(lockContent(), "");
    holder.kill();
    holder.waitForFinished();
}

} // namespace
