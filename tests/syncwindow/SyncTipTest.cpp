// SPDX-License-Identifier: GPL-3.0-or-later
#include "syncwindow/SyncTip.h"

#include <gtest/gtest.h>

using namespace quillory;

namespace {

// Checks the tray tip's text for each way a sync can end. Every row becomes a SyncOutcome, goes
// through syncTip and is compared whole, line break included. A paused outcome has a text of its
// own that wins over the failure its status 1 would give, and a success shows the time instead of
// the summary.
struct Case
{
    const char* name;
    int status;
    bool paused;
    QString summary;
    QString tip;
};

// Of these 80 characters the tip keeps 57 and adds three dots, 60 in all.
const QString longReason = QString(80, QLatin1Char('x'));

const Case cases[] = {
    {"Done", 0, false, "2 down, 1 up", "Quillory\nSynced at 2:05 PM"},
    {"Failed", 1, false, "no answer from dav.example.org",
     "Quillory\nSync failed: no answer from dav.example.org"},
    {"Stopped", 3, false, "the server's address book is empty",
     "Quillory\nSync stopped: the server's address book is empty"},
    {"Paused", 1, true, "the server refused the user name or password",
     "Quillory\nSync paused: the password was refused"},
    {"OneShortLine", 1, false, "first line\nsecond line", "Quillory\nSync failed: first line"},
    {"ALongReasonIsCut", 1, false, longReason,
     "Quillory\nSync failed: " + QString(57, QLatin1Char('x')) + "..."},
};

class SyncTipTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(SyncTipTest, NamesTheProgramAndHowTheSyncEnded)
{
    SyncOutcome outcome;
    // Local time, so that the expected 2:05 PM holds in whatever time zone the test runs.
    outcome.at = QDateTime(QDate(2026, 12, 15), QTime(14, 5), Qt::LocalTime);
    outcome.status = GetParam().status;
    outcome.paused = GetParam().paused;
    outcome.summary = GetParam().summary;
    EXPECT_EQ(syncTip(outcome), GetParam().tip);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SyncTipTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
