// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/ProgramFolder.h"

#include "store/Database.h"
#include "store/IniFile.h"
#include "support/FileMode.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"
#include "system/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// Checks where the program keeps its data: beside itself, or in a folder under the user's data
// home when it is installed for everyone or cannot write its own folder. The fixture builds a
// temporary program folder and points HOME and XDG_DATA_HOME at temporary folders; a test then
// arranges links, permissions or variables and calls locate(). That call also prepares the user's
// folder and book, so the tests look at the files it leaves as well as at the paths it returns.
// File modes are checked under a known umask.
QByteArray contentsOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class ProgramFolderTest : public ::testing::Test
{
protected:
    ProgramFolderTest()
        : oldDataHome_(qgetenv("XDG_DATA_HOME")), oldHome_(qgetenv("HOME")),
          root_(shipped.folder().root())
    {
        // Both variables are redirected, because the data home falls back to a folder under HOME;
        // otherwise a test could write into the real one.
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        qputenv("HOME", home.path().toUtf8());
        QFile program(root_ + "/quillory");
        // Opening for writing is enough to create the empty file that the system link will point
        // to.
        program.open(QIODevice::WriteOnly);
    }
    ~ProgramFolderTest() override
    {
        qputenv("XDG_DATA_HOME", oldDataHome_);
        qputenv("HOME", oldHome_);
    }

    // A link standing for /usr/bin/quillory; it leads to the program only once installed.
    QString systemLink() const { return links.filePath("quillory"); }
    // Being installed for everyone means just this link here. Until a test calls this,
    // systemLink() names a path where nothing exists.
    void installForEveryone() const { ASSERT_TRUE(QFile::link(root_ + "/quillory", systemLink())); }
    // Each call works the place out afresh from the environment and the link, so a test may change
    // either between two calls.
    ProgramFolder locate() const { return ProgramFolder::locate(root_, systemLink()); }

    // The order of these members matters: root_ is initialised from shipped, which therefore has
    // to be declared before it.
    QByteArray oldDataHome_, oldHome_;
    QTemporaryDir dataHome, home, links;
    TempProgramFolder shipped;
    QString root_;
};

TEST_F(ProgramFolderTest, AProgramTheUserMayWriteKeepsEverythingBesideItself)
{
    const ProgramFolder folder = locate();
    EXPECT_EQ(folder.dataRoot(), root_);
    EXPECT_EQ(folder.database(), root_ + "/system/phonedata.mdb");
    EXPECT_EQ(folder.settings(), root_ + "/system/psetting.ini");
    EXPECT_EQ(folder.instanceLock(), root_ + "/system/quillory.lock");
    EXPECT_EQ(folder.program(), root_ + "/quillory");
    EXPECT_TRUE(QDir(dataHome.path()).isEmpty()) << "nothing may be made in the data home";
}

TEST_F(ProgramFolderTest, AProgramInstalledForEveryoneKeepsEachUsersDataInTheirDataHome)
{
    installForEveryone();
    // Read before locate() runs, so it can show both that the user's book is a true copy and that
    // the shipped one was not changed.
    const QByteArray emptyBook = contentsOf(shipped.database());
    const ProgramFolder folder = locate();

    const QString own = dataHome.filePath("quillory");
    EXPECT_EQ(folder.dataRoot(), own);
    EXPECT_EQ(folder.database(), own + "/system/phonedata.mdb");
    EXPECT_EQ(folder.settings(), own + "/system/psetting.ini");
    EXPECT_EQ(folder.instanceLock(), own + "/system/quillory.lock");
    // What ships with the program is still read from its folder.
    EXPECT_EQ(folder.sound(), root_ + "/wav/rmdmsg.wav");
    EXPECT_EQ(folder.help(), root_ + "/help.html");
    EXPECT_EQ(folder.program(), systemLink());

    // The first start made the user's book from the empty one, private to the user.
    EXPECT_EQ(contentsOf(folder.database()), emptyBook);
    const QFile::Permissions mode = QFileInfo(folder.database()).permissions();
    EXPECT_TRUE(mode.testFlags(QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_FALSE(mode &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    EXPECT_EQ(contentsOf(shipped.database()), emptyBook) << "the shipped book must stay as it was";
}

TEST_F(ProgramFolderTest, AUsersBookIsNeverReplacedByALaterStart)
{
    installForEveryone();
    // The first start makes the book. The block below then closes its file, so the new content is
    // on disk before the second start looks at it.
    const QString book = locate().database();
    {
        QFile mine(book);
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly | QIODevice::Truncate));
        mine.write("my contacts");
    }
    EXPECT_EQ(locate().database(), book);
    EXPECT_EQ(contentsOf(book), "my contacts");
}

TEST_F(ProgramFolderTest, TheDataHomeIsXdgDataHomeWhenAbsoluteElseTheHomesLocalShare)
{
    installForEveryone();
    const QString fallback = home.filePath(".local/share/quillory");
    // The .. is there on purpose: the expected path keeps it, so an absolute value is used as
    // written and not tidied up.
    const QString absolute = dataHome.filePath("elsewhere/../data");
    const struct
    {
        bool set;
        QString configured;
        QString expected;
    } cases[] = {
        {false, {}, fallback},
        {true, "", fallback},
        {true, "relative/data", fallback},
        {true, absolute, absolute + "/quillory"},
    };
    for (const auto& c : cases) {
        // Unset and empty are separate cases with the same result, which is why the table has a
        // flag beside the text.
        SCOPED_TRACE(c.set ? c.configured.toStdString() : "<unset>");
        if (c.set)
            qputenv("XDG_DATA_HOME", c.configured.toUtf8());
        else
            qunsetenv("XDG_DATA_HOME");
        EXPECT_EQ(locate().dataRoot(), c.expected);
    }
    EXPECT_TRUE(QFileInfo::exists(fallback + "/system/phonedata.mdb"));
}

TEST_F(ProgramFolderTest, AProgramFolderTheUserCannotWriteKeepsTheDataInTheirDataHome)
{
    const QString system = root_ + "/system";
    QFile::setPermissions(system, QFile::ReadOwner | QFile::ExeOwner);
    // Asked while the write permission is gone. Root may write regardless of the mode, and then
    // the situation under test cannot be made.
    const bool writable = QFileInfo(system).isWritable();
    const ProgramFolder folder = locate();
    // Given back before any check or skip can leave the test, so the temporary folder can still be
    // cleaned up.
    QFile::setPermissions(system, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (writable)
        GTEST_SKIP() << "this user may write any folder (root); the package test runs as another";

    EXPECT_EQ(folder.dataRoot(), dataHome.filePath("quillory"));
    EXPECT_TRUE(QFileInfo::exists(folder.database()));
    // Not installed for everyone: the program is named where it is.
    EXPECT_EQ(folder.program(), root_ + "/quillory");
}

// Each user's data folder is theirs alone, whatever an earlier version or the umask left: the
// folders 0700, every file in them 0600, those the program makes later (the settings, the
// lock) as well.
TEST_F(ProgramFolderTest, AUsersDataFolderAndEveryFileInItArePrivate)
{
    installForEveryone();
    const QString own = dataHome.filePath("quillory");
    ASSERT_TRUE(QDir().mkpath(own + "/system"));
    // Set outright, because the mode mkpath gives depends on the umask. The folders must start out
    // readable by others, or the 0700 below would prove nothing.
    for (const QString& left : {own, own + "/system"})
        ASSERT_EQ(::chmod(QFile::encodeName(left).constData(), 0755), 0);
    const QString oldSettings = own + "/system/psetting.ini";
    {
        QFile file(oldSettings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Reminder]\nNote=only mine\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(oldSettings).constData(), 0644), 0);

    // Under this mask a file made with the usual 0666 comes out as 0644, so a mode of 0600 has to
    // come from the program itself. The mask holds for the whole process and is put back
    // afterwards.
    const mode_t mask = ::umask(022);
    const ProgramFolder folder = locate();
    ASSERT_TRUE(WriteIni("SysInfo", "Lopen", "today", folder.settings()));
    // Lives until the end of the test, because the lock file is removed when its holder goes.
    SingleInstance instance(folder.instanceLock());
    ASSERT_FALSE(instance.anotherIsRunning());
    // The book's companion files, while it is open.
    const auto book = Database::open(folder.database());
    // Writing while the book stays open makes the -wal file appear, so it is there to be listed
    // and checked.
    book->execute("INSERT INTO pdata (name) VALUES ('Ann')");
    ::umask(mask);

    EXPECT_EQ(fileMode(own), 0700);
    EXPECT_EQ(fileMode(own + "/system"), 0700);
    const QStringList files = QDir(own + "/system").entryList(QDir::Files | QDir::Hidden);
    // The names are checked first, as the loop over the files found would say nothing about one
    // that is absent.
    for (const char* name : {"phonedata.mdb", "phonedata.mdb-wal", "psetting.ini", "quillory.lock"})
        EXPECT_TRUE(files.contains(name)) << name << " in " << files.join(' ').toStdString();
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(fileMode(own + "/system/" + name), 0600);
    }
}

// A program keeping its data beside itself: what it makes there itself is private too.
TEST_F(ProgramFolderTest, TheFilesAProgramMakesBesideItselfArePrivate)
{
    // The same mask as above, so private modes cannot come from the environment. Only the two
    // files made here are checked, not the book that came with the folder.
    const mode_t mask = ::umask(022);
    const ProgramFolder folder = locate();
    ASSERT_TRUE(WriteIni("SysInfo", "Lopen", "today", folder.settings()));
    SingleInstance instance(folder.instanceLock());
    ASSERT_FALSE(instance.anotherIsRunning());
    ::umask(mask);
    EXPECT_EQ(fileMode(folder.settings()), 0600);
    EXPECT_EQ(fileMode(folder.instanceLock()), 0600);
}

} // namespace
