// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/IniFile.h"
#include "store/IniSnapshot.h"
#include "support/FileMode.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace quillory;
using namespace quillory::test;

namespace {

QStringList logged;

void keep(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logged << message;
}

// The debug log switched on and kept while a test runs.
class HostileSettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        logged.clear();
        previous_ = qInstallMessageHandler(keep);
        QLoggingCategory::setFilterRules(QStringLiteral("quillory.debug=true"));
    }
    void TearDown() override
    {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules({});
    }

    QTemporaryDir folder;

private:
    QtMessageHandler previous_ = nullptr;
};

// A settings file that is a pipe nobody writes (directly or through a link) or far too large
// must neither hold up the start nor be read at every tick: every key reads as missing, a
// write is refused rather than putting one key in its place, and the debug log says why.
TEST_F(HostileSettingsFileTest, IsNeitherWaitedOnNorReadWholeNorReplaced)
{
    const QString pipe = folder.filePath("pipe.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = folder.filePath("link.ini");
    ASSERT_TRUE(QFile::link(pipe, link));
    const QString huge = folder.filePath("huge.ini");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Reminder]\nNote=found\n");
        ASSERT_TRUE(file.resize(qint64(64) << 20)); // sparse: takes no room on the disk
    }
    for (const QString& file : {pipe, link, huge}) {
        SCOPED_TRACE(file.toStdString());
        const QFileInfo before(file);
        logged.clear();
        EXPECT_EQ(ReadIni("Reminder", "Note", file), "");
        EXPECT_EQ(IniSnapshot(file).value("Reminder", "Note"), "");
        EXPECT_FALSE(WriteIni("Reminder", "Note", "new", file));
        const QFileInfo after(file);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.lastModified(), before.lastModified());
        ASSERT_FALSE(logged.isEmpty());
        EXPECT_TRUE(logged[0].contains(file)) << logged[0].toStdString();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::System | QDir::Files | QDir::Hidden).size(), 3)
        << "nothing may be left beside them";
}

// The settings hold the reminder's note: a new file is its user's alone, an existing one keeps
// the mode its user gave it.
TEST_F(HostileSettingsFileTest, ANewSettingsFileIsPrivateAnOldOneKeepsItsMode)
{
    const mode_t mask = ::umask(022);
    const QString fresh = folder.filePath("fresh.ini");
    EXPECT_TRUE(WriteIni("Reminder", "Note", "private", fresh));
    EXPECT_EQ(fileMode(fresh), 0600);
    const QString shared = folder.filePath("shared.ini");
    {
        QFile file(shared);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0640), 0);
    EXPECT_TRUE(WriteIni("Reminder", "Note", "kept", shared));
    EXPECT_EQ(fileMode(shared), 0640);
    EXPECT_EQ(ReadIni("Reminder", "Note", shared), "kept");
    ::umask(mask);
}

} // namespace
