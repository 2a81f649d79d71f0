// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/IniSnapshot.h"

#include "store/IniFile.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using quillory::IniSnapshot;

// The lookup rules themselves are ReadIni's, tried in IniFileTest; here, what one read holds.
TEST(IniSnapshot, AnswersEveryLookupFromTheFileAsItWasRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("settings.ini");
    // A file that does not exist gives a snapshot that answers empty for any lookup, not an error.
    EXPECT_EQ(IniSnapshot(file).value("Main", "a"), QString()) << "no file yet";

    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("[Main]\na=1\nB = two\n\n[Other]\na=3\n[main]\nc=4\n");
    out.close();
    // The snapshot must be built before the rewrite and the removal below: the "1" expected for
    // Main/a can then only come from what was read here, not from a later look at the file.
    const IniSnapshot before(file);
    quillory::WriteIni("Main", "a", "changed", file);
    QFile::remove(file);

    struct Case
    {
        const char* section;
        const char* key;
        const char* expected;
    };
    // "MAIN" with "b" finds "B = two", so case is ignored and the spaces around '=' are dropped.
    // The second [main] section is not merged into the first, so "c" stays empty.
    const Case cases[] = {
        {"Main", "a", "1"}, {"MAIN", "b", "two"}, {"Other", "a", "3"},
        {"main", "c", ""},  {"Main", "x", ""},    {"None", "a", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(before.value(c.section, c.key), c.expected);
    }
    EXPECT_EQ(IniSnapshot(file).value("Main", "a"), QString()) << "the file is gone";
}
