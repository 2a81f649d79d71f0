/*
 * Checks the desktop entry that starts the program at login, using real files in a temporary
 * config folder. The fixture points XDG_CONFIG_HOME at that folder before a test body runs and
 * puts the former value back afterwards. Entries are written through AutostartEntry and read back
 * through DesktopEntryReader, so the escaping is judged by the parsed result and not by the raw
 * text.
 */
#include "platform/AutostartEntry.h"

#include "support/DesktopEntryReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

class AutostartEntryTest : public ::testing::Test
{
protected:
    AutostartEntryTest() : oldConfigHome_(qgetenv("XDG_CONFIG_HOME"))
    {
        // The members are ready before this body runs, so the former value is already kept when
        // the variable is overwritten.
        qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    }
    ~AutostartEntryTest() override { qputenv("XDG_CONFIG_HOME", oldConfigHome_); }

    QString entryFile() const { return configHome.filePath("autostart/quillory.desktop"); }

    QTemporaryDir configHome;

private:
    QByteArray oldConfigHome_;
};

TEST_F(AutostartEntryTest, AnyProgramPathReadsBackAsItselfByTheDesktopEntryRules)
{
    // These paths carry spaces, quotes, shell signs, percent codes, backslashes and control
    // characters, each of which an Exec line has to quote or escape.
    const QStringList programs{
        "/opt/quillory/quillory",
        "/home/ann/My Programs/quillory",
        "/home/ann/\"quoted\" folder/quillory",
        "/home/ann/$HOME and `date`/quillory",
        "/home/ann/100% sure %f/quillory",
        "/home/ann/back\\slash\\\\twice/quillory",
        "/home/ann/it's; (odd) & <more> | ~ * ? #/quillory",
        "/home/ann/tab\there/new\nline/quillory",
        "/home/ann/Übersicht/クイル/quillory",
    };
    const AutostartEntry entry("Quillory");
    EXPECT_EQ(entry.path(), entryFile());
    for (const QString& program : programs) {
        SCOPED_TRACE(program.toStdString());
        ASSERT_TRUE(entry.write(program));
        const DesktopEntryReader read(entryFile());
        EXPECT_EQ(read.value("Type"), "Application");
        EXPECT_EQ(read.value("Name"), "Quillory");
        // The path must come back as one single argument; an unquoted space would split it into
        // two.
        EXPECT_EQ(read.execArguments(), QStringList{program});
    }
}

TEST_F(AutostartEntryTest, RemovingTakesTheEntryAwayAndAMissingOneIsNoFailure)
{
    const AutostartEntry entry("Quillory");
    ASSERT_TRUE(entry.write("/opt/quillory/quillory"));
    entry.remove();
    EXPECT_FALSE(QFile::exists(entryFile()));
    entry.remove();
    EXPECT_FALSE(QFile::exists(entryFile()));
}

TEST_F(AutostartEntryTest, AnEntryThatCannotBeWrittenIsAFailure)
{
    // A file where the autostart folder should be: even root cannot write the entry there.
    QFile blocker(configHome.filePath("autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(AutostartEntry("Quillory").write("/opt/quillory/quillory"));
    EXPECT_FALSE(DesktopEntryReader(entryFile()).exists());
}

TEST_F(AutostartEntryTest, ARelativeConfigHomeIsIgnored)
{
    qputenv("XDG_CONFIG_HOME", "relative/config");
    // Only the path is asked for here, so nothing is written into the real home folder.
    EXPECT_EQ(AutostartEntry("Quillory").path(),
              QDir::homePath() + "/.config/autostart/quillory.desktop");
}

} // namespace
