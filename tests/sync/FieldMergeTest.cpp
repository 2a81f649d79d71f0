// SPDX-License-Identifier: GPL-3.0-or-later
// The field merge, the first sync's pairing by name and the summary line, as tables.
#include "sync/FieldMerge.h"

#include "store/ContactColumn.h"
#include "sync/FirstSyncPairing.h"
#include "sync/SyncReport.h"

#include <gtest/gtest.h>

namespace quillory::test {
namespace {

// Each row of a table becomes a test of its own: the parameterized fixture hands the row to the
// test body, which runs the code under test on its inputs and compares the outcome with the
// expectation stored beside them. Merge rows hold the values of a single field, summary rows a
// ready-made report, while the name pairing is checked once on two literal lists. A new case needs
// just a new row.
struct MergeCase
{
    const char* name;
    const char* agreed; // nullptr: no agreed values (a pair of the first sync)
    const char* mine;
    const char* theirs;
    const char* merged;
    bool conflict;
};

// Must stay in the namespace of MergeCase, since GoogleTest finds it by argument-dependent lookup;
// without it a failure would dump the struct's raw bytes.
void PrintTo(const MergeCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldMergeTest : public ::testing::TestWithParam<MergeCase>
{
};

TEST_P(FieldMergeTest, OneField)
{
    const MergeCase& c = GetParam();
    // The name is the same on every side, so a row can differ in the phone alone.
    auto fields = [](const char* phone) {
        SyncFields f;
        f.values[ColName] = QStringLiteral("Ann Lee");
        f.values[ColPhone] = QString::fromUtf8(phone);
        return f;
    };
    // A null agreed value and an empty one are different cases: "FilledOnBoth" has "" and goes
    // through threeWay, the "Paired" rows have nullptr and go through paired.
    const FieldMerge merge =
        c.agreed ? FieldMerge::threeWay(fields(c.agreed), fields(c.mine), fields(c.theirs))
                 : FieldMerge::paired(fields(c.mine), fields(c.theirs));
    EXPECT_EQ(merge.merged.values[ColPhone], QString::fromUtf8(c.merged));
    EXPECT_EQ(merge.merged.values[ColName], QStringLiteral("Ann Lee"));
    // The whole list is compared, so a conflict reported for the unchanged name would fail too.
    EXPECT_EQ(merge.conflicts, c.conflict ? QList<int>{ColPhone} : QList<int>{});
}

// With "1" agreed, an empty value here is a deletion and wins over an unchanged "1"; with nothing
// agreed, an empty value gives way to "3". In the conflict rows the merged value is theirs, even
// when that is empty.
const MergeCase mergeCases[] = {
    {"Unchanged", "1", "1", "1", "1", false},
    {"ChangedHere", "1", "2", "1", "2", false},
    {"ChangedThere", "1", "1", "3", "3", false},
    {"EmptiedHere", "1", "", "1", "", false},
    {"EmptiedThere", "1", "1", "", "", false},
    {"SameChangeOnBoth", "1", "2", "2", "2", false},
    {"DifferentChangesOnBoth", "1", "2", "3", "3", true},
    {"EmptiedHereChangedThere", "1", "", "3", "3", true},
    {"ChangedHereEmptiedThere", "1", "2", "", "", true},
    {"FilledOnBoth", "", "2", "3", "3", true},
    {"PairedEmptyHere", nullptr, "", "3", "3", false},
    {"PairedEmptyThere", nullptr, "2", "", "2", false},
    {"PairedEqual", nullptr, "2", "2", "2", false},
    {"PairedDifferent", nullptr, "2", "3", "3", true},
};

// The row's name becomes part of the test's name, so it must be unique in its table and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Fields, FieldMergeTest, ::testing::ValuesIn(mergeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirstSyncPairingTest, PairsNamesUniqueOnBothSides)
{
    const std::vector<QString> here{
        QStringLiteral("Ann Lee"),  QStringLiteral("Sam Twin"),
        QStringLiteral("Sam Twin"), QString::fromUtf8("Zo\xc3\xab Quinn"),
        QStringLiteral("Bob Day"),  QString(),
        QStringLiteral("Cy Fox")};
    // The third name spells its ë as E plus a combining diaeresis, where the other list has the
    // single character, so matching it takes Unicode normalization as well as case folding.
    const std::vector<QString> there{QStringLiteral("ann lee"),
                                     QStringLiteral("Sam Twin"),
                                     QString::fromUtf8("ZOE\xcc\x88 QUINN"),
                                     QStringLiteral("Bob Day"),
                                     QStringLiteral("BOB DAY"),
                                     QString(),
                                     QStringLiteral("Di")};
    // Ann and Zoë pair; the Sam Twins (two here) and Bob Days (two there) do not; no name
    // pairs nothing.
    const std::vector<std::pair<int, int>> expected{{0, 0}, {3, 2}};
    // Pairs are indexes, here first and then there, and the vector comparison also fixes their
    // order: {3, 2} is Zoë at 3 here and 2 there.
    EXPECT_EQ(FirstSyncPairing::pair(here, there), expected);
}

struct SummaryCase
{
    const char* name;
    SyncReport report;
    bool dryRun;
    const char* line;
};

void PrintTo(const SummaryCase& c, std::ostream* os)
{
    *os << c.name;
}

// The four numbers follow the order of the summary line: down, up, deleted here, deleted there.
SyncReport counts(int down, int up, int here, int there, QStringList conflicts = {},
                  QStringList skipped = {}, bool downloadOnly = false)
{
    SyncReport report;
    report.down = down;
    report.up = up;
    report.deletedHere = here;
    report.deletedThere = there;
    report.conflicts = conflicts;
    report.skipped = skipped;
    report.downloadOnly = downloadOnly;
    return report;
}

SyncReport stopped()
{
    SyncReport report;
    report.result = SyncReport::Result::Stopped;
    report.stopReason = QStringLiteral("the server's address book is empty");
    return report;
}

class SyncSummaryTest : public ::testing::TestWithParam<SummaryCase>
{
};

TEST_P(SyncSummaryTest, Line)
{
    EXPECT_EQ(GetParam().report.summary(GetParam().dryRun), QString::fromUtf8(GetParam().line));
}

// Down and up are printed even at zero, while a zero deletion count drops its clause: 0, 1, 0, 2
// gives "0 down, 1 up, 2 deleted there".
const SummaryCase summaryCases[] = {
    {"Everything", counts(12, 3, 1, 2, {QStringLiteral("Ann Lee (phone)")}), false,
     "12 down, 3 up, 1 deleted here, 2 deleted there, 1 conflict kept: Ann Lee (phone)"},
    {"Nothing", counts(0, 0, 0, 0), false, "0 down, 0 up"},
    {"ZeroClausesLeftOut", counts(0, 1, 0, 2), false, "0 down, 1 up, 2 deleted there"},
    {"TwoConflicts",
     counts(1, 0, 0, 0, {QStringLiteral("Ann Lee (phone, e-mail)"), QStringLiteral("Bob (notes)")}),
     false, "1 down, 0 up, 2 conflicts kept: Ann Lee (phone, e-mail), Bob (notes)"},
    {"Skipped", counts(0, 0, 0, 0, {}, {QStringLiteral("Bob Day (too large)")}), false,
     "0 down, 0 up, 1 skipped: Bob Day (too large)"},
    {"DownloadOnly", counts(2, 0, 0, 0, {}, {}, true), false,
     "2 down, 0 up, the server refuses changes: local changes wait"},
    {"DryRun", counts(2, 1, 1, 0), true, "would be: 2 down, 1 up, 1 deleted here"},
    {"Stopped", stopped(), false, "stopped: the server's address book is empty"},
};

INSTANTIATE_TEST_SUITE_P(Reports, SyncSummaryTest, ::testing::ValuesIn(summaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillory::test
