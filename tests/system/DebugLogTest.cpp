// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/DebugLog.h"

#include "support/QtPrinters.h"
#include "system/Absorb.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace quillory;

namespace {

// Checks that absorbed exceptions are logged only when the debug category is switched on, and that
// the note then names the place and the reason. Qt's message handler is a plain function without
// an object, so it gathers messages in this list, which the fixture empties before each test. The
// fixture also puts back the former handler and clears the filter rules afterwards, since both
// hold for the whole process.
QStringList written;

void keep(QtMsgType, const QMessageLogContext&, const QString& message)
{
    written << message;
}

// Collects what the program logs while a test runs, with the log as the test switched it.
class DebugLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        written.clear();
        previous_ = qInstallMessageHandler(keep);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules({});
    }
    static void switchOn()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("quillory.debug=true"));
    }

private:
    QtMessageHandler previous_ = nullptr;
};

TEST_F(DebugLogTest, SilentUnlessSwitchedOn)
{
    EXPECT_FALSE(absorb([] { throw std::runtime_error("disk full"); }));
    try {
        throw 42;
    } catch (...) {
        logAbsorbed();
    }
    EXPECT_TRUE(written.isEmpty()) << written.join('\n').toStdString();
}

TEST_F(DebugLogTest, SwitchedOnItNotesWhereAndWhatWasAbsorbed)
{
    switchOn();
    EXPECT_TRUE(absorb([] {}));
    EXPECT_TRUE(written.isEmpty()); // a step that ran through leaves no trace
    // Must stay directly above the absorb call: the expected line number is this one plus one.
    const int absorbLine = __LINE__ + 1;
    EXPECT_FALSE(absorb([] { throw std::runtime_error("disk full"); }));
    int catchLine = 0;
    try {
        // An int carries no what() text, so the note has to fall back on its fixed wording.
        throw 42;
    } catch (...) {
        catchLine = __LINE__ + 1;
        logAbsorbed();
    }
    // Stops here on a wrong count, as the checks below index both entries.
    ASSERT_EQ(written.size(), 2);
    EXPECT_TRUE(written[0].contains(QStringLiteral("DebugLogTest.cpp:%1").arg(absorbLine)))
        << written[0].toStdString();
    EXPECT_TRUE(written[0].endsWith("disk full")) << written[0].toStdString();
    EXPECT_TRUE(written[1].contains(QStringLiteral("DebugLogTest.cpp:%1").arg(catchLine)))
        << written[1].toStdString();
    EXPECT_TRUE(written[1].endsWith("a failure without a message")) << written[1].toStdString();
}

} // namespace
