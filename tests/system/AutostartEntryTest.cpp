// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/AutostartEntry.h"

#include "support/DesktopEntryReader.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// Checks the desktop entry that starts the program at login, first by parsing it back and then by
// handing it to real desktop tools. The fixture points XDG_CONFIG_HOME at a temporary folder
// before a test body runs, so an AutostartEntry made in a test writes there and not into the
// user's own configuration. A test writes an entry for some program path, then compares what comes
// out of the file, or what got started, with that same path. The variable belongs to the whole
// process, so the destructor puts the saved value back.
class AutostartEntryTest : public ::testing::Test
{
protected:
    // The old value is read in the initialiser list, before the body overwrites the variable;
    // saved any later, it would be the test's own folder.
    AutostartEntryTest() : oldConfigHome_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    }
    ~AutostartEntryTest() override { qputenv("XDG_CONFIG_HOME", oldConfigHome_); }

    QString entryFile() const { return configHome.filePath("autostart/quillory.desktop"); }
    // The program an Exec line starts: itself, or handed to the shell as its $0.
    static QString programStarted(const QStringList& exec)
    {
        // In the shell form the path is an argument of its own and never part of the shell text,
        // so $HOME or backquotes in a folder name are not expanded. The four arguments are
        // /bin/sh, -c, the fixed text and the path, and the last one is the program.
        if (exec.size() == 4 && exec.mid(0, 3) == QStringList{"/bin/sh", "-c", "exec \"$0\""})
            return exec[3];
        // Anything but a single argument turns into a marked text that equals no tested path, so
        // the failing comparison prints the arguments with | between them.
        return exec.size() == 1 ? exec[0] : "<not one program: " + exec.join('|') + ">";
    }
    // The caller owns the returned process. It has finished by then unless the 30 seconds ran out,
    // which is noted as a failure without ending the test.
    static QProcess* run(const QString& program, const QStringList& arguments)
    {
        auto* process = new QProcess;
        // Errors and normal output share one channel, so a single readAll() gives the whole
        // explanation for a failure message.
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForFinished(30000)) << program.toStdString();
        return process;
    }

    QTemporaryDir configHome;

private:
    QByteArray oldConfigHome_;
};

TEST_F(AutostartEntryTest, AnyProgramPathReadsBackAsItselfByTheDesktopEntryRules)
{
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
        // Each pass writes the same file again, so a path also has to replace the one before it;
        // the reader is made only after the write, to see the new content.
        ASSERT_TRUE(entry.write(program));
        const DesktopEntryReader read(entryFile());
        EXPECT_EQ(read.value("Type"), "Application");
        EXPECT_EQ(read.value("Name"), "Quillory");
        EXPECT_EQ(programStarted(read.execArguments()), program);
    }
}

// The desktop's own tools: the validator accepts the entry, and GLib's launcher (what
// GNOME-style sessions start autostart entries with) loads it and starts the program.
TEST_F(AutostartEntryTest, DesktopToolsAcceptTheEntryAndStartTheProgram)
{
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    const QString gio = QStandardPaths::findExecutable("gio");
    // A missing tool fails the test instead of skipping it, and the message names the package that
    // brings it.
    ASSERT_FALSE(validate.isEmpty()) << "desktop-file-validate (package desktop-file-utils)";
    ASSERT_FALSE(gio.isEmpty()) << "gio (package libglib2.0-bin)";
    const QStringList folders{
        "plain",       "with blanks",  "\"quoted\"",
        "$HOME",       "100% sure %f", "it's",
        "back\\slash", "`date`",       "all \" $ % ' \\ ` together",
    };
    QTemporaryDir programs;
    const QString started = programs.filePath("started");
    const AutostartEntry entry("Quillory");
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        ASSERT_TRUE(QDir(programs.path()).mkpath(folder));
        const QString program = programs.filePath(folder + "/quillory");
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Moved into place whole, so the test never reads it half-written.
        script.write("#!/bin/sh\nprintf '%s' \"$0\" > '" + started.toUtf8() + ".new' && mv '" +
                     started.toUtf8() + ".new' '" + started.toUtf8() + "'\n");
        script.close();
        ASSERT_TRUE(script.setPermissions(script.permissions() | QFile::ExeOwner));
        // The report of the previous folder must go first, or the wait below would end at once on
        // the old one.
        QFile::remove(started);
        ASSERT_TRUE(entry.write(program));

        std::unique_ptr<QProcess> validated(run(validate, {entryFile()}));
        EXPECT_EQ(validated->exitCode(), 0) << validated->readAll().toStdString();
        std::unique_ptr<QProcess> launched(run(gio, {"launch", entryFile()}));
        EXPECT_EQ(launched->exitCode(), 0) << launched->readAll().toStdString();
        // The launcher does not wait for the program it starts.
        QFile out(started);
        // Waits at most 100 times 100 ms, about ten seconds, and stops as soon as the report is
        // there.
        for (int i = 0; i < 100 && !out.exists(); ++i)
            QThread::msleep(100);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << "the program did not start";
        // The script reports its own $0, the path it was started by, so an exact match shows that
        // blanks, quotes and percent signs all survived the entry's escaping and the launcher's
        // parsing.
        EXPECT_EQ(QString::fromUtf8(out.readAll()), program);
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
    // Replaces the fixture's folder for this test. Only path() is asked and nothing is written, so
    // the real home folder stays untouched.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(AutostartEntry("Quillory").path(),
              QDir::homePath() + "/.config/autostart/quillory.desktop");
}

} // namespace
