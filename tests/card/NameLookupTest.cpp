// SPDX-License-Identifier: GPL-3.0-or-later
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
    EXPECT_EQ(txtWho()->text(), "Hildegarde");
    EXPECT_EQ(txtWho()->selectedText(), "ldegarde");
    EXPECT_EQ(txtWho()->cursorPosition(), 2);
    EXPECT_EQ(txtPhone()->text(), "555-0100");
    EXPECT_EQ(txtWPhone()->text(), "555-0101");
    EXPECT_EQ(state.session.searchName(), "Hildegarde");

    type("L"); // replaces the selection, whatever its case
    EXPECT_EQ(txtWho()->text(), "Hildegarde");
    EXPECT_EQ(txtWho()->selectedText(), "degarde");
    EXPECT_EQ(txtWho()->cursorPosition(), 3);
    EXPECT_EQ(txtPhone()->text(), "555-0100");
}

TEST_F(NameLookupTest, BackspaceLooksUpTheNameExactlyAndLeavingOffersToAddIt)
{
    type("hi");
    press(Qt::Key_Backspace);
    EXPECT_EQ(txtWho()->text(), "Hi"); // the two typed letters, in the stored case
    EXPECT_EQ(form->lastKey(), 8);
    EXPECT_TRUE(txtPhone()->text().isEmpty());
    EXPECT_TRUE(txtWPhone()->text().isEmpty());
    ASSERT_TRUE(state.session.lookupResult());
    EXPECT_TRUE(state.session.lookupResult()->eof());

    messages.answers.enqueue(MessageBoxes::Answer::No);
    leaveNameBox();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "This person can not be found, would you like to add them?");
    EXPECT_EQ(messages.shown[0].title, "Add New?");
    EXPECT_EQ(messages.shown[0].style, MessageBoxes::question);
    EXPECT_FALSE(form->expanded());
    EXPECT_FALSE(state.session.card().gCardActive());
    EXPECT_FALSE(state.session.card().gEditPending());
    EXPECT_EQ(QApplication::focusWidget(), txtWho());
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
    EXPECT_EQ(form->lastKey(), 'i');
    EXPECT_EQ(txtWho()->text(), "Hildegarde");
    EXPECT_EQ(txtPhone()->text(), "555-0100");
}

TEST_F(NameLookupTest, EmptyingTheBoxClearsTheCard)
{
    type("hi");
    pickBDay()->setEnabled(true);
    state.session.card().open();
    txtWho()->clear(); // emptied by code, the last key still a letter
    EXPECT_TRUE(txtPhone()->text().isEmpty());
    EXPECT_TRUE(txtWPhone()->text().isEmpty());
    EXPECT_FALSE(pickBDay()->isEnabled());
    EXPECT_FALSE(state.session.card().gCardActive());

    type("hi");
    state.session.card().open();
    txtWho()->selectAll();
    press(Qt::Key_Backspace); // emptied with Backspace: the flag stays
    EXPECT_TRUE(txtPhone()->text().isEmpty());
    EXPECT_TRUE(state.session.card().gCardActive());
}

TEST_F(NameLookupTest, ApostrophesAndWildcardsInTheName)
{
    type("o'");
    EXPECT_EQ(txtWho()->text(), "O'Brien");
    EXPECT_EQ(txtPhone()->text(), "555-0200");
    txtWho()->clear();
    type("*");
    EXPECT_EQ(txtWho()->text(), "*");          // a pattern is not completed
    EXPECT_EQ(txtPhone()->text(), "555-0300"); // the first contact in name order
}

// While the typed text holds a wildcard or a list, the box keeps exactly what was typed, with
// nothing selected, and the card shows the first contact it matches.
TEST_F(NameLookupTest, ATypedPatternIsKeptAsTypedAndFindsTheFirstMatch)
{
    addContacts({{"Ann Benson", "555-0400"}, {"5th Street Deli", "555-0500"}});
    const struct
    {
        const char* typed;
        const char* box; // the plain prefix before a wildcard is completed as usual
        const char* phone;
    } cases[] = {{"*son", "*son", "555-0400"},
                 {"?bi", "?bi", "555-0300"},
                 {"#th", "#th", "555-0500"},
                 {"[ab]n", "[ab]n", "555-0400"},
                 {"hil*e", "Hil*e", "555-0100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        txtWho()->clear();
        type(c.typed);
        EXPECT_EQ(txtWho()->text(), c.box);
        EXPECT_FALSE(txtWho()->hasSelectedText());
        EXPECT_EQ(txtWho()->cursorPosition(), QString(c.typed).size());
        EXPECT_EQ(txtPhone()->text(), c.phone);
        EXPECT_EQ(state.session.searchName(), c.box);
        leaveNameBox();
        EXPECT_TRUE(messages.shown.isEmpty()); // found: nothing to add
        txtWho()->setFocus();
    }
    txtWho()->clear();
    type("ann");
    EXPECT_EQ(txtWho()->text(), "Ann Benson"); // a plain prefix completes as before
    EXPECT_EQ(txtWho()->selectedText(), " Benson");
}

// A value longer than its box shows from its start after a lookup, as when it is typed in.
TEST_F(NameLookupTest, TheBoxesShowTheStartOfLongValues)
{
    const QString city = "Hohenstein-Ernstthal bei Sigmaringen an der Donau";
    const QString mail = "someone.with.a.very.long.address@subdomain.example.org";
    addContacts({{"Ulrike", "+49 7571 1234 5678 9012 3456", "", "", mail, "", "", city}});
    for (const bool backspace : {false, true}) {
        SCOPED_TRACE(backspace ? "the exact lookup after Backspace" : "the lookup as typed");
        txtWho()->clear();
        if (backspace) {
            type("ulrikex");
            press(Qt::Key_Backspace);
        } else {
            type("ulr");
        }
        ASSERT_EQ(txtCity()->text(), city);
        for (QLineEdit* box : {txtPhone(), txtCity(), &control<QLineEdit>(*form, "txtEmail")}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_EQ(box->cursorPosition(), 0);
        }
    }
}

// A stored name holding the pattern's own characters is found when the lookup completes it, so
// the card shows that contact and leaving the box offers no second one.
TEST_F(NameLookupTest, StoredNamesWithPatternCharactersAreFoundAsWritten)
{
    addContacts({{"Room #5", "555-0700"}, {"[Bracket] Bob", "555-0800"}});
    const struct
    {
        const char* typed;
        const char* name;
        const char* phone;
    } cases[] = {{"roo", "Room #5", "555-0700"}, {"*bob", "*bob", "555-0800"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        txtWho()->clear();
        type(c.typed);
        EXPECT_EQ(txtWho()->text(), c.name);
        EXPECT_EQ(txtPhone()->text(), c.phone);
        ASSERT_TRUE(state.session.lookupResult());
        EXPECT_FALSE(state.session.lookupResult()->eof());
        leaveNameBox();
        EXPECT_TRUE(messages.shown.isEmpty());
        txtWho()->setFocus();
    }
}

TEST_F(NameLookupTest, AMalformedPatternKeepsThePreviousResult)
{
    type("ab");
    type("[");
    EXPECT_EQ(txtPhone()->text(), "555-0300");
    ASSERT_TRUE(state.session.lookupResult());
    EXPECT_EQ(state.session.lookupResult()->field(ColName).value(), "Abigail");
}

// Keys that arrive faster than the lookups wait in the queue until the first lookup lets them
// through; however they nest, the box ends as the typed letters followed by the completion of
// exactly those letters, the completion selected.
class FastTypingTest : public CardFixture
{
protected:
    void SetUp() override
    {
        addContacts({{"Hildegarde", "555-0100"},
                     {"Bartholomew Quince", "555-0400"},
                     {"Bartok Lanek", "555-0500"},
                     {"Barbara Lane", "555-0600"}});
        start();
    }

    void typeAllAtOnce(const QString& word)
    {
        for (const QChar c : word.mid(1))
            QCoreApplication::postEvent(txtWho(), new QKeyEvent(QEvent::KeyPress,
                                                                Qt::Key_A + (c.unicode() - 'a'),
                                                                Qt::NoModifier, QString(c)));
        QTest::keyClick(txtWho(), word.front().toLatin1());
        QCoreApplication::processEvents();
    }
};

TEST_F(FastTypingTest, TheBoxHoldsTheTypedLettersAndTheirCompletion)
{
    const struct
    {
        const char* typed;
        const char* name;
        const char* phone;
    } cases[] = {{"hil", "Hildegarde", "555-0100"},
                 {"bartok", "Bartok Lanek", "555-0500"},
                 {"barth", "Bartholomew Quince", "555-0400"},
                 {"barb", "Barbara Lane", "555-0600"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        txtWho()->clear();
        typeAllAtOnce(c.typed);
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(txtWho()->text(), c.name);
        EXPECT_EQ(txtWho()->selectedText(), QString(c.name).mid(typed.size()));
        EXPECT_EQ(txtWho()->cursorPosition(), typed.size());
        EXPECT_EQ(txtPhone()->text(), c.phone);
        EXPECT_EQ(state.session.searchName(), c.name);
    }
}

// A key that arrives while the box is being filled with the completed name waits until the
// completion is selected, and then replaces it as any typed key would.
TEST_F(NameLookupTest, AKeyArrivingDuringTheCompletionReplacesIt)
{
    bool posted = false;
    QObject::connect(txtWho(), &QLineEdit::textChanged, form.get(), [&](const QString& text) {
        if (text == "Hildegarde" && !posted) {
            posted = true;
            QCoreApplication::postEvent(
                txtWho(), new QKeyEvent(QEvent::KeyPress, Qt::Key_I, Qt::NoModifier, "i"));
        }
    });
    type("h");
    QCoreApplication::processEvents();
    ASSERT_TRUE(posted);
    EXPECT_EQ(txtWho()->text(), "Hildegarde");
    EXPECT_EQ(txtWho()->selectedText(), "ldegarde");
    EXPECT_EQ(txtPhone()->text(), "555-0100");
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
    EXPECT_FALSE(pickBDay()->isEnabled());
    EXPECT_FALSE(state.session.card().gCardActive());
    type("abi");
    form->EnableBirthdayFields();
    EXPECT_TRUE(pickBDay()->isEnabled());
    EXPECT_TRUE(chkBdayRmd()->isEnabled());
    EXPECT_TRUE(state.session.card().gCardActive());
    EXPECT_EQ(QApplication::focusWidget(), txtPhone());
    form->DisableBirthdayFields();
    EXPECT_FALSE(pickBDay()->isEnabled());
    EXPECT_FALSE(chkBdayRmd()->isEnabled());
    EXPECT_FALSE(state.session.card().gCardActive());
}

} // namespace
