// SPDX-License-Identifier: GPL-3.0-or-later
#include "syncwindow/SyncSchedule.h"

#include <functional>
#include <gtest/gtest.h>

using namespace quillory;

namespace {

// Checks when a sync falls due, on a schedule whose clock is nothing but the times passed to it.
// Each table row starts a schedule at t0, plays its steps on it and compares the due time, in
// seconds after t0. Because no timer runs, the expected values are exact sums. A separate test
// covers the wait in milliseconds.
const QDateTime t0(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC);

// A schedule started at t0, moved on by steps at seconds after t0, and when it is due then.
struct Case
{
    const char* name;
    std::function<void(SyncSchedule&)> steps;
    qint64 dueSeconds; // after t0
};

QDateTime at(qint64 seconds)
{
    return t0.addSecs(seconds);
}

const Case cases[] = {
    {"FirstSyncSoonAfterTheStart", [](SyncSchedule&) {}, 15},
    {"ThenAtTheInterval", [](SyncSchedule& s) { s.runStarting(), s.ran(at(20), 15); },
     20 + 15 * 60},
    {"AtTheAccountsOwnInterval", [](SyncSchedule& s) { s.runStarting(), s.ran(at(20), 60); },
     20 + 60 * 60},
    {"AChangeBringsItForwardToHalfAMinuteLater",
     [](SyncSchedule& s) {
         // The run ends at 20, so the next is due at 20 + 900 = 920; the change at 100 pulls that
         // forward to 100 + 30.
         s.runStarting(), s.ran(at(20), 15);
         s.contactChanged(at(100));
     },
     130},
    {"AChangeNeverPutsADueSyncOff",
     [](SyncSchedule& s) {
         s.runStarting(), s.ran(at(20), 15);
         // The change comes at 915 and would ask for 945, later than the 920 already set, so the
         // earlier time stands.
         s.contactChanged(at(20 + 15 * 60 - 5));
     },
     20 + 15 * 60},
    {"TheSoonestOfSeveralChanges",
     [](SyncSchedule& s) {
         s.runStarting(), s.ran(at(20), 15);
         s.contactChanged(at(100));
         s.contactChanged(at(110));
     },
     130},
    {"AChangeBeforeTheSyncRanIsInIt",
     [](SyncSchedule& s) {
         s.contactChanged(at(5));
         s.runStarting(), s.ran(at(20), 15);
     },
     20 + 15 * 60},
    {"AChangeWhileTheSyncRanIsSyncedSoonAfter",
     [](SyncSchedule& s) {
         // The change falls between runStarting and ran, so this run may have missed it: 17 + 30 =
         // 47 must outlast ran's 920.
         s.runStarting();
         s.contactChanged(at(17));
         s.ran(at(20), 15);
     },
     47},
    {"TheNetworkComingBackSyncsAtOnce",
     [](SyncSchedule& s) {
         s.runStarting(), s.ran(at(20), 15);
         s.networkBack(at(300));
     },
     300},
    {"AnIntervalBelowAMinuteIsAMinute", [](SyncSchedule& s) { s.runStarting(), s.ran(at(20), 0); },
     80},
};

class SyncScheduleTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(SyncScheduleTest, IsDueWhenItShouldBe)
{
    SyncSchedule schedule(t0);
    GetParam().steps(schedule);
    EXPECT_EQ(schedule.due(), at(GetParam().dueSeconds))
        << "due " << schedule.due().toString(Qt::ISODate).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rules, SyncScheduleTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

TEST(SyncScheduleWait, CountsDownToTheDueTimeAndNeverBelowNothing)
{
    SyncSchedule schedule(t0);
    EXPECT_EQ(schedule.msUntilDue(t0), 15000);
    EXPECT_EQ(schedule.msUntilDue(at(10)), 5000);
    // 45 seconds overdue gives 0, not -45000.
    EXPECT_EQ(schedule.msUntilDue(at(60)), 0);
}

} // namespace
