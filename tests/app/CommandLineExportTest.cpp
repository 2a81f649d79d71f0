// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ExportCsv.h"
#include "output/FakeSaveDialog.h"
#include "shared/AppState.h"
#include "support/BuildFolders.h"
#include "support/FakeServices.h"
#include "support/QtPrinters.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// Exports one book twice, first in this process through ExportCsv and then by running the quillory
// program, and compares the two files byte for byte. bytesOf stands in a marker text for a file it
// cannot open, so a failed comparison tells a missing file from an empty one.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// quillory --export FILE.csv writes the very bytes the Export command writes of the same book.
// Both run under the C locale here, the birthday's short date text being the locale's.
TEST(CommandLineExportTest, CsvIsTheExportCommandsBytes)
{
    FakeServices desktop;
    {
        // The block drops this handle to the book before either export runs.
        auto db = Database::open(desktop.program.database());
        // Quotes, a comma, a line break and a null email are the values where two CSV writers
        // would most easily differ.
        db->execute(QStringLiteral("INSERT INTO pdata (name, phone, email, bday, notes, rmdate, "
                                   "shbday) VALUES (?, ?, ?, ?, ?, '0', '')"),
                    {QStringLiteral("Bob \"Bobby\" Lee"), QStringLiteral("555-0100"), QString(),
                     QDate(1980, 3, 4), QStringLiteral("owes me lunch, twice\nor thrice")});
        // Letters outside ASCII bring the text encoding into the comparison.
        db->execute(QStringLiteral("INSERT INTO pdata (name, phone) VALUES ('Zoë Ångström', '')"));
    }
    const QLocale testLocale;
    QLocale::setDefault(QLocale::c());
    AppState state;
    FakeSaveDialog dialog;
    dialog.answer = desktop.program.path(QStringLiteral("by-the-window.csv"));
    const bool exported = ExportCsv(state, desktop.services, dialog);
    // Restored before the assertion, because a failing ASSERT_TRUE leaves the test at once and
    // would keep the C locale for later tests.
    QLocale::setDefault(testLocale);
    ASSERT_TRUE(exported);

    const QString program = desktop.program.path(QStringLiteral("quillory"));
    ASSERT_TRUE(QFile::copy(test::programFile(QStringLiteral("quillory")), program));
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other LC_ variables, so the child's locale does not depend on
    // the machine.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    cli.setProcessEnvironment(environment);
    const QString byCommand = desktop.program.path(QStringLiteral("by-the-command.csv"));
    cli.start(program, {QStringLiteral("--export"), byCommand});
    // False after one minute, or if the program never started.
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_EQ(cli.readAllStandardOutput().toStdString(),
              QStringLiteral("Exported 2 contacts to %1 (CSV)\n").arg(byCommand).toStdString());
    EXPECT_EQ(bytesOf(byCommand).toStdString(), bytesOf(dialog.answer).toStdString());
    // Equal files could still share a wrong date, so the text is checked too: 4 March 1980, month
    // first.
    EXPECT_TRUE(bytesOf(byCommand).contains("03/04/1980"));
}

} // namespace
