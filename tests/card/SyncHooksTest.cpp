// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardFixture.h"
#include "syncwindow/BackgroundSync.h"
#include "syncwindow/SyncWindow.h"

#include <functional>

using namespace quillory;
using namespace quillory::test;

namespace {

// The card's changes to the book bring the next background sync forward to half a minute after
// them; what changes nothing leaves it at the interval.
class SyncHooksTest : public CardFixture
{
public:
    // As after a sync: the next one is a whole interval away.
    void afterASync()
    {
        // The schedule is told that a run starts and then that it ended now with a 15 minute
        // interval, so due() stands 900 seconds after the clock's present time.
        SyncSchedule& schedule = form->backgroundSync()->schedule();
        schedule.runStarting();
        schedule.ran(clock.now(), 15);
    }
    QDateTime due() { return form->backgroundSync()->schedule().due(); }

    // The card's commands, as the table of changes runs them.
    void lookUp(const QString& name) { type(name); }
    void addTheName()
    {
        leaveNameBox(); // Yes to adding the name
        form->imgSaveClick();
    }
    void saveAPhone()
    {
        form->imgEditClick();
        txtPhone()->setText("999");
        form->imgSaveClick();
    }
    void deleteAnswering(MessageBoxes::Answer answer)
    {
        // The answer has to be queued before deleteContact(), which asks its question during the
        // call and takes the reply from this queue.
        messages.answers.enqueue(answer);
        form->deleteContact();
    }
};

struct Change
{
    // Becomes the last part of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* name;
    // A lambda outside the fixture class, so it reaches only the fixture's public helpers.
    std::function<void(SyncHooksTest&)> run;
    bool changesTheBook;
};

// Each row runs against a fresh book holding just Dana: "dana" finds her, while "Zelda Fitzgerald"
// is not there and can be added.
const Change changes[] = {
    {"Add",
     [](SyncHooksTest& t) {
         t.lookUp("Zelda Fitzgerald");
         t.addTheName();
     },
     true},
    {"Save",
     [](SyncHooksTest& t) {
         t.lookUp("dana");
         t.saveAPhone();
     },
     true},
    {"Delete",
     [](SyncHooksTest& t) {
         t.lookUp("dana");
         t.deleteAnswering(MessageBoxes::Answer::Yes);
     },
     true},
    {"DeleteAnsweredNo",
     [](SyncHooksTest& t) {
         t.lookUp("dana");
         t.deleteAnswering(MessageBoxes::Answer::No);
     },
     false},
    {"LookUpOnly", [](SyncHooksTest& t) { t.lookUp("dana"); }, false},
};

class SyncHooksCase : public SyncHooksTest, public ::testing::WithParamInterface<Change>
{
};

TEST_P(SyncHooksCase, BringsTheNextSyncForwardOnlyWhenTheBookChanged)
{
    addContacts({{"Dana", "2"}});
    start();
    // Asserted rather than expected, as afterASync() and due() both go through this pointer.
    ASSERT_NE(form->backgroundSync(), nullptr);
    afterASync();
    // The minute that passes shows from where the time is counted: a change gives 30 seconds from
    // now, not from the sync, and no change leaves 900 - 60 = 840 seconds.
    clock.advanceSeconds(60);
    GetParam().run(*this);
    EXPECT_EQ(due(), GetParam().changesTheBook ? clock.now().addSecs(30)
                                               : clock.now().addSecs(15 * 60 - 60));
}

INSTANTIATE_TEST_SUITE_P(CardChanges, SyncHooksCase, ::testing::ValuesIn(changes),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SyncHooksTest, TheFirstSyncIsDueSoonAfterTheStart)
{
    // No afterASync() here, so due() is what the start itself scheduled.
    start();
    EXPECT_EQ(due(), clock.now().addSecs(15));
}

TEST_F(SyncHooksTest, TheTrayMenusSyncOpensTheSyncWindowOnce)
{
    start();
    auto* item = menu()->findChild<QAction*>("mnuSync");
    ASSERT_NE(item, nullptr);
    item->trigger();
    SyncWindow* window = form->backgroundSync()->loadedWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Quillory Sync");
    // With the window already open, a second trigger must lead to the same object, not a new one,
    // and neither trigger may bring up a message box.
    item->trigger();
    EXPECT_EQ(form->backgroundSync()->loadedWindow(), window);
    EXPECT_TRUE(messages.shown.isEmpty());
}

} // namespace
