// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardFixture.h"
#include "widgets/BalloonTip.h"
#include "widgets/Tooltip.h"

using namespace quillory;
using namespace quillory::test;

namespace {

class ExpandShrinkTest : public CardFixture
{
protected:
    void SetUp() override
    {
        addContacts({{"Katherine Johnson", "555-0100"}});
        start(); // a 1024 x 768 screen with a 40-pixel panel along the bottom
    }
    // The listed (12750, 10100) twips, (850, 673) pixels, pulled in a pixel from the right edge
    // and above the panel.
    QPoint home() const { return {849, 728 - 69}; }
};

TEST_F(ExpandShrinkTest, ExpandingKeepsTheWholeCardOnTheScreen)
{
    ASSERT_EQ(form->pos(), home());
    form->cmdExpandClick();
    EXPECT_TRUE(form->expanded());
    EXPECT_EQ(form->size(), QSize(388, 184)); // 5820 x 2760 twips
    // The right edge meets the screen's; the bottom, 420 twips above the screen's, would reach
    // over the panel and meets its top instead.
    EXPECT_EQ(form->pos(), QPoint((1024 * 15 - 5820) / 15, 728 - 184));
    EXPECT_EQ(cmdExpand()->text(), "<<");
    EXPECT_EQ(cmdExpand()->pos(), QPoint(qRound((5280 + 30) / 15.0), qRound((2430 + 30) / 15.0)));
    EXPECT_EQ(cmdHideMe()->nextInFocusChain(), cmdExpand());
    EXPECT_TRUE(messages.shown.isEmpty());

    form->cmdExpandClick();
    EXPECT_FALSE(form->expanded());
    EXPECT_EQ(form->size(), QSize(175, 69)); // 2630 x 1040 twips
    EXPECT_EQ(form->pos(), home());
    EXPECT_EQ(cmdExpand()->text(), ">>");
    EXPECT_EQ(txtPhone()->nextInFocusChain(), cmdExpand());
}

TEST_F(ExpandShrinkTest, TheExpandersTipNamesTheNextToggle)
{
    const Tooltip& tip = *form->tips().at(12);
    form->cmdExpandClick();
    ASSERT_NE(tip.tipWindow(), nullptr);
    EXPECT_EQ(tip.tipWindow()->text(), "Shrink / F11");
    form->cmdExpandClick();
    EXPECT_EQ(tip.tipWindow()->text(), "Expand / F11");
    EXPECT_EQ(cmdExpand()->findChildren<BalloonTip*>().size(), 1);
}

TEST_F(ExpandShrinkTest, ACardDraggedAwayExpandsInPlaceAndShrinksHome)
{
    form->move(40, 30);
    form->cmdExpandClick();
    EXPECT_EQ(form->pos(), QPoint(40, 30));
    form->cmdExpandClick();
    EXPECT_EQ(form->pos(), home());
}

TEST_F(ExpandShrinkTest, FocusAfterEachToggle)
{
    form->cmdExpandClick(); // no name: the caret stays in the name box
    EXPECT_EQ(QApplication::focusWidget(), txtWho());
    form->cmdExpandClick();
    type("kat");
    form->cmdExpandClick(); // with a name, no data field takes the caret
    EXPECT_EQ(QApplication::focusWidget(), cmdHideMe());
    form->cmdExpandClick();
    EXPECT_EQ(QApplication::focusWidget(), txtWho());
    EXPECT_EQ(txtWho()->selectedText(), "Katherine Johnson");
}

TEST_F(ExpandShrinkTest, ShrinkingAsksOnceAboutUnsavedChanges)
{
    for (const auto answer : {MessageBoxes::Answer::No, MessageBoxes::Answer::Yes}) {
        SCOPED_TRACE(answer == MessageBoxes::Answer::Yes ? "Yes" : "No");
        txtWho()->clear();
        type("kat");
        form->cmdExpandClick();
        form->imgEditClick();
        txtPhone()->setText(answer == MessageBoxes::Answer::Yes ? "kept" : "dropped");
        messages.shown.clear();
        messages.answers.enqueue(answer);
        form->cmdExpandClick();
        ASSERT_GE(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].text,
                  "You have not saved your changes, do you wish to save them now?");
        EXPECT_EQ(messages.shown[0].title, "Question");
        EXPECT_EQ(messages.shown[0].style, MessageBoxes::question);
        EXPECT_EQ(messages.shown.size(), answer == MessageBoxes::Answer::Yes ? 2 : 1);
        EXPECT_FALSE(state.session.card().gEditPending());
        EXPECT_FALSE(state.session.card().gCardActive());
        EXPECT_FALSE(pickBDay()->isEnabled());
        EXPECT_FALSE(form->expanded());
    }
    EXPECT_EQ(stored("Katherine Johnson", ColPhone), "kept");
}

TEST_F(ExpandShrinkTest, NothingPendingMeansNoQuestion)
{
    type("kat");
    form->cmdExpandClick();
    state.session.card().open();
    form->cmdExpandClick();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(state.session.card().gCardActive()); // left as it was

    txtWho()->clear();
    form->cmdExpandClick();
    form->imgEditClick();   // an edit begun on an empty name
    form->cmdExpandClick(); // an empty name asks nothing either
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(ExpandShrinkTest, F11TogglesFromAnyField)
{
    txtWho()->setFocus();
    QTest::keyClick(txtWho(), Qt::Key_F11);
    EXPECT_TRUE(form->expanded());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    EXPECT_FALSE(form->expanded());
}

} // namespace
