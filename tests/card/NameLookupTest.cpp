#include "card/CardFixture.h"

using namespace quillory;
using namespace quillory::test;

namespace {

class NameLookupTest : public CardFixture
{
protected:
    void SetUp() override
    {
        addContacts({{"Hildegarde", "555-0100", "555-0101"},
                     {"O'Brien", "555-0200"},
                     {"Abigail", "555-0300"}});
        start();
    }
};

TEST_F(NameLookupTest, TypingCompletesTheStoredNameAndSelectsTheAddedPart)
{
    type("hi");
    EXPECT_EQ(form->txtWho->text(), "Hildegarde");
    EXPECT_EQ(form->txtWho->selectedText(), "ldegarde");
    EXPECT_EQ(form->txtWho->cursorPosition(), 2);
    EXPECT_EQ(form->txtPhone->text(), "555-0100");
    EXPECT_EQ(form->txtWPhone->text(), "555-0101");
    EXPECT_EQ(state.gSearchName, "Hildegarde");

    type("L"); // replaces the selection, whatever its case
    EXPECT_EQ(form->txtWho->text(), "Hildegarde");
    EXPECT_EQ(form->txtWho->selectedText(), "degarde");
    EXPECT_EQ(form->txtWho->cursorPosition(), 3);
    EXPECT_EQ(form->txtPhone->text(), "555-0100");
}

TEST_F(NameLookupTest, BackspaceLooksUpTheNameExactlyAndLeavingOffersToAddIt)
{
    type("hi");
    press(Qt::Key_Backspace);
    EXPECT_EQ(form->txtWho->text(), "Hi"); // the two typed letters, in the stored case
    EXPECT_EQ(state.gLastKey, 8);
    EXPECT_TRUE(form->txtPhone->text().isEmpty());
    EXPECT_TRUE(form->txtWPhone->text().isEmpty());
    ASSERT_TRUE(state.gContacts);
    EXPECT_TRUE(state.gContacts->eof());

    messages.answers.enqueue(MessageBoxes::AnswerNo);
    leaveNameBox();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "This person can not be found, would you like to add them?");
    EXPECT_EQ(messages.shown[0].title, "Add New?");
    EXPECT_EQ(messages.shown[0].flags, MessageBoxes::YesNo);
    EXPECT_FALSE(form->expanded());
    EXPECT_FALSE(state.gCardActive);
    EXPECT_FALSE(state.gEditPending);
    EXPECT_EQ(QApplication::focusWidget(), form->txtWho);
}

TEST_F(NameLookupTest, LeavingWithAKnownNameAsksNothing)
{
    type("abi");
    leaveNameBox();
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(NameLookupTest, DeleteKeyRemovesTheCompletionButTheLookupCompletesAgain)
{
    type("hi");
    press(Qt::Key_Delete);
    EXPECT_EQ(state.gLastKey, 'i');
    EXPECT_EQ(form->txtWho->text(), "Hildegarde");
    EXPECT_EQ(form->txtPhone->text(), "555-0100");
}

TEST_F(NameLookupTest, EmptyingTheBoxClearsTheCard)
{
    type("hi");
    form->pickBDay->setEnabled(true);
    state.gCardActive = true;
    form->txtWho->clear(); // emptied by code, the last key still a letter
    EXPECT_TRUE(form->txtPhone->text().isEmpty());
    EXPECT_TRUE(form->txtWPhone->text().isEmpty());
    EXPECT_FALSE(form->pickBDay->isEnabled());
    EXPECT_FALSE(state.gCardActive);

    type("hi");
    state.gCardActive = true;
    form->txtWho->selectAll();
    press(Qt::Key_Backspace); // emptied with Backspace: the flag stays
    EXPECT_TRUE(form->txtPhone->text().isEmpty());
    EXPECT_TRUE(state.gCardActive);
}

TEST_F(NameLookupTest, ApostrophesAndWildcardsInTheName)
{
    type("o'");
    EXPECT_EQ(form->txtWho->text(), "O'Brien");
    EXPECT_EQ(form->txtPhone->text(), "555-0200");
    form->txtWho->clear();
    type("*");
    EXPECT_EQ(form->txtWho->text(), "Abigail"); // the first contact in name order
    EXPECT_EQ(form->txtPhone->text(), "555-0300");
}

TEST_F(NameLookupTest, AMalformedPatternKeepsThePreviousResult)
{
    type("ab");
    type("[");
    EXPECT_EQ(form->txtPhone->text(), "555-0300");
    ASSERT_TRUE(state.gContacts);
    EXPECT_EQ(state.gContacts->field(ColName).value(), "Abigail");
}

TEST_F(NameLookupTest, KeysTypedAheadRunNestedLookups)
{
    // Posted keys wait in the queue until the first lookup lets them through.
    for (const char c : QByteArray("il")) {
        const int key = Qt::Key_A + (c - 'a');
        const QString text(QChar::fromLatin1(c));
        QCoreApplication::postEvent(form->txtWho,
                                    new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    }
    QTest::keyClick(form->txtWho, Qt::Key_H);
    // The first lookup counts the box only after the nested ones have completed the name, so
    // it leaves the caret at the end with nothing selected.
    EXPECT_EQ(form->txtWho->text(), "Hildegarde");
    EXPECT_EQ(form->txtWho->selectedText(), "");
    EXPECT_EQ(form->txtWho->cursorPosition(), 10);
    EXPECT_EQ(state.gSearchName, "Hildegarde");
    EXPECT_EQ(form->txtPhone->text(), "555-0100");
}

// A key that arrives while the box is being filled with the completed name waits until the
// completion is selected, and then replaces it as any typed key would.
TEST_F(NameLookupTest, AKeyArrivingDuringTheCompletionReplacesIt)
{
    bool posted = false;
    QObject::connect(form->txtWho, &QLineEdit::textChanged, form.get(), [&](const QString& text) {
        if (text == "Hildegarde" && !posted) {
            posted = true;
            QCoreApplication::postEvent(
                form->txtWho, new QKeyEvent(QEvent::KeyPress, Qt::Key_I, Qt::NoModifier, "i"));
        }
    });
    type("h");
    QCoreApplication::processEvents();
    ASSERT_TRUE(posted);
    EXPECT_EQ(form->txtWho->text(), "Hildegarde");
    EXPECT_EQ(form->txtWho->selectedText(), "ldegarde");
    EXPECT_EQ(form->txtPhone->text(), "555-0100");
}

TEST_F(NameLookupTest, CharCountCountsCharacters)
{
    EXPECT_EQ(MainForm::CharCount(""), "0");
    EXPECT_EQ(MainForm::CharCount("Zoë"), "3");
    EXPECT_EQ(MainForm::CharCount("O'Brien Smith"), "13");
}

TEST_F(NameLookupTest, BirthdayFieldsOpenOnlyWithANameInTheBox)
{
    form->EnableBirthdayFields();
    EXPECT_FALSE(form->pickBDay->isEnabled());
    EXPECT_FALSE(state.gCardActive);
    type("abi");
    form->EnableBirthdayFields();
    EXPECT_TRUE(form->pickBDay->isEnabled());
    EXPECT_TRUE(form->chkBdayRmd->isEnabled());
    EXPECT_TRUE(state.gCardActive);
    EXPECT_EQ(QApplication::focusWidget(), form->txtPhone);
    form->DisableBirthdayFields();
    EXPECT_FALSE(form->pickBDay->isEnabled());
    EXPECT_FALSE(form->chkBdayRmd->isEnabled());
    EXPECT_FALSE(state.gCardActive);
}

} // namespace
