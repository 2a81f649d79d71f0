// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardFixture.h"
#include "system/DateTexts.h"

using namespace quillory;
using namespace quillory::test;

namespace {

// Another program (the command line's import, a sync) writes the book while the card shows a
// contact: the card's Save writes only what the user changed, asks where both changed the same
// field, and never stores a name twice.
class ConcurrentWritersTest : public CardFixture
{
protected:
    void SetUp() override
    {
        addContacts({{"Carol Jones", "555-0100", "", "", "carol@example.org", "", "", "York", "",
                      "", "", "", QDate(1975, 11, 20), "call after six", "1", "11/20"}});
        start();
        type("caro");
        form->imgEditClick();
    }

    // Another program's change, through a connection of its own.
    void otherProgram(const QString& sql, const QVariantList& values = {})
    {
        Database::open(program.database())->execute(sql, values);
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& box : messages.shown)
            texts << box.title + ": " + box.text;
        return texts;
    }
};

TEST_F(ConcurrentWritersTest, SaveWritesOnlyWhatTheUserChangedAndKeepsTheOtherProgramsChanges)
{
    txtPhone()->setText("555-0199");
    otherProgram("UPDATE pdata SET email = 'new@example.org', notes = 'imported note', "
                 "bday = '1975-11-21', shbday = '11/21'");
    form->imgSaveClick();

    EXPECT_EQ(shownTexts(), QStringList{"Save: Your Changes have been saved"});
    EXPECT_EQ(stored("Carol Jones", ColPhone), "555-0199");
    EXPECT_EQ(stored("Carol Jones", ColEmail), "new@example.org");
    EXPECT_EQ(stored("Carol Jones", ColNotes), "imported note");
    EXPECT_EQ(stored("Carol Jones", ColBday), QDate(1975, 11, 21));
    EXPECT_EQ(stored("Carol Jones", ColShBday), "11/21");
    EXPECT_EQ(stored("Carol Jones", ColCity), "York");
    // The card shows the contact as it is stored now.
    EXPECT_EQ(control<QLineEdit>(*form, "txtEmail").text(), "new@example.org");
    EXPECT_EQ(txtNotes()->toPlainText(), "imported note");

    // A second edit starts from what the card showed after the save: nothing to ask.
    form->imgEditClick();
    txtCity()->setText("Leeds");
    form->imgSaveClick();
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(stored("Carol Jones", ColCity), "Leeds");
    EXPECT_EQ(stored("Carol Jones", ColEmail), "new@example.org");
}

TEST_F(ConcurrentWritersTest, BothChangedTheSameFieldAndTheUserChoosesWhichValueStays)
{
    const struct
    {
        MessageBoxes::Answer answer;
        const char* phone;
    } cases[] = {{MessageBoxes::Answer::Yes, "555-0199"}, {MessageBoxes::Answer::No, "555-0123"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        otherProgram("UPDATE pdata SET phone = '555-0123', notes = 'imported'");
        form->imgEditClick();
        txtPhone()->setText("555-0199");
        txtNotes()->setPlainText("imported"); // the same change on both sides: nothing to ask
        messages.shown.clear();
        messages.answers.enqueue(c.answer);
        form->imgSaveClick();

        ASSERT_EQ(messages.shown.size(), 2);
        EXPECT_EQ(messages.shown[0].text,
                  "Since the card showed this contact, another program has changed its field "
                  "\"Phone\".\n\nOn the card: \"555-0199\"\nIn the book: \"555-0123\"\n\nDo you "
                  "want to save the value on the card? No keeps the value in the book.");
        EXPECT_EQ(messages.shown[0].title, "Save");
        EXPECT_EQ(messages.shown[0].style, MessageBoxes::question);
        EXPECT_EQ(messages.shown[1].text, "Your Changes have been saved");
        EXPECT_EQ(stored("Carol Jones", ColPhone), c.phone);
        EXPECT_EQ(txtPhone()->text(), c.phone);
        EXPECT_EQ(stored("Carol Jones", ColNotes), "imported");
        EXPECT_EQ(stored("Carol Jones", ColEmail), "carol@example.org");
        otherProgram("UPDATE pdata SET phone = '555-0100', notes = 'call after six'");
        form->imgEditClick();
        txtPhone()->setText("555-0100");
        txtNotes()->setPlainText("call after six");
        form->imgSaveClick(); // back to where the next case starts, the card included
    }
}

TEST_F(ConcurrentWritersTest, TheQuestionNamesEachFieldWithBothValues)
{
    otherProgram("UPDATE pdata SET bday = NULL, shbday = '', rmdate = '0', email = ''");
    pickBDay()->setDate(QDate(1975, 12, 1));
    control<QLineEdit>(*form, "txtEmail").setText("carol@work.example");
    chkBdayRmd()->setChecked(false);
    chkBdayRmd()->setChecked(true);
    messages.answers << MessageBoxes::Answer::Yes << MessageBoxes::Answer::No;
    form->imgSaveClick();

    // The reminder box was left as it was filled: no question about it, and the other
    // program's value stays.
    const QStringList texts = shownTexts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].contains("\"Email\".\n\nOn the card: \"carol@work.example\"\nIn the "
                                  "book: empty"))
        << texts[0].toStdString();
    EXPECT_TRUE(
        texts[1].contains("\"B-Day\".\n\nOn the card: " + DateTexts::shortDate(QDate(1975, 12, 1)) +
                          "\nIn the book: no birthday"))
        << texts[1].toStdString();
    EXPECT_EQ(stored("Carol Jones", ColEmail), "carol@work.example");
    EXPECT_TRUE(stored("Carol Jones", ColBday).isNull());
    EXPECT_EQ(stored("Carol Jones", ColRmDate), "0");
}

// The other program writes again while the user is answering: its new value is asked about
// too, and nothing it stored is lost.
TEST_F(ConcurrentWritersTest, AChangeMadeWhileTheUserIsAskedIsSeenBeforeWriting)
{
    otherProgram("UPDATE pdata SET phone = '555-0123'");
    txtPhone()->setText("555-0199");
    int asked = 0;
    messages.whileShown = [&](const FakeMessageBoxes::Box& box) {
        if (box.text.contains("\"Phone\"") && ++asked == 1)
            otherProgram("UPDATE pdata SET phone = '555-0777', city = 'Hull'");
    };
    messages.answers << MessageBoxes::Answer::No << MessageBoxes::Answer::No;
    form->imgSaveClick();

    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(messages.shown[1].text.contains("In the book: \"555-0777\""));
    EXPECT_EQ(stored("Carol Jones", ColPhone), "555-0777");
    EXPECT_EQ(stored("Carol Jones", ColCity), "Hull");
}

TEST_F(ConcurrentWritersTest, AddingANameAnotherProgramAddedMeanwhileOffersToOpenIt)
{
    const QString question = "\"Zelda\" has been added to the book by another program since you "
                             "typed the name.\n\nDo you want to open that contact instead? No "
                             "leaves your card as it is, and nothing is stored.";
    for (const auto answer : {MessageBoxes::Answer::No, MessageBoxes::Answer::Yes}) {
        SCOPED_TRACE(answer == MessageBoxes::Answer::Yes ? "Yes" : "No");
        otherProgram("DELETE FROM pdata WHERE name = 'ZELDA'");
        txtWho()->clear();
        txtWho()->setFocus();
        type("Zelda");
        leaveNameBox(); // Add New? Yes
        ASSERT_EQ(state.session.card().gCardMode(), CardState::AddNew);
        txtPhone()->setText("555-0300");
        otherProgram("INSERT INTO pdata (name, phone, rmdate) VALUES ('ZELDA', '555-0400', '0')");
        messages.shown.clear();
        messages.answers.enqueue(answer);
        form->imgSaveClick();

        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].text, question);
        EXPECT_EQ(messages.shown[0].title, "Add New");
        EXPECT_EQ(messages.shown[0].style, MessageBoxes::question);
        EXPECT_EQ(contactCount(), 2);
        EXPECT_EQ(stored("Zelda", ColPhone), "555-0400");
        if (answer == MessageBoxes::Answer::No) {
            // The card stays open with what was typed.
            EXPECT_EQ(txtWho()->text(), "Zelda");
            EXPECT_EQ(txtPhone()->text(), "555-0300");
            EXPECT_EQ(state.session.card().gCardMode(), CardState::AddNew);
            EXPECT_TRUE(pickBDay()->isEnabled());
        } else {
            EXPECT_EQ(txtWho()->text(), "ZELDA");
            EXPECT_EQ(txtPhone()->text(), "555-0400");
            EXPECT_FALSE(state.session.card().gCardActive());
            form->imgEditClick(); // the card stands on the contact the other program added
            txtPhone()->setText("555-0500");
            form->imgSaveClick();
            EXPECT_EQ(messages.shown.last().text, "Your Changes have been saved");
            EXPECT_EQ(stored("Zelda", ColPhone), "555-0500");
            EXPECT_EQ(contactCount(), 2);
        }
    }
}

} // namespace
