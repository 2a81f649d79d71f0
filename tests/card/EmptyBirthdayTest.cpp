// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardFixture.h"
#include "output/ExportCsv.h"
#include "output/FakeSaveDialog.h"
#include "transfer/VCardExport.h"

#include <QFile>
#include <QTemporaryDir>

using namespace quillory;
using namespace quillory::test;

namespace {

// Contacts without a birthday, as an import or another program leaves them: the birthday
// picker shows nothing, and the card never stores a birthday the user did not give.
class EmptyBirthdayTest : public CardFixture
{
protected:
    // Read from the fixture's clock when the test object is built, so that the expected date comes
    // from the same source for the whole test.
    const QDate today = clock.now().date();

    void SetUp() override
    {
        // Nora's row stops after the phone and so leaves her without a birthday. The other two
        // give the tests a date to empty and one that must survive.
        addContacts({{"Nora", "111"},
                     withBirthday("Otto", QDate(1970, 5, 6)),
                     withBirthday("Olga", QDate(1971, 7, 8))});
        start();
    }

    // Values are matched to columns by position: the birthday is the 13th and its month and day
    // key the 16th. For Otto, 6 May 1970 gives the key "05/06".
    static QVariantList withBirthday(const QString& name, QDate birthday)
    {
        return {name, "", "", "", "",       "", "",  "",
                "",   "", "", "", birthday, "", "0", birthday.toString("MM/dd")};
    }

    // Empty: no date at all, and nothing but blanks to see.
    void expectEmptyPicker()
    {
        EXPECT_FALSE(pickBDay()->birthday().isValid());
        EXPECT_TRUE(pickBDay()->isEmpty());
        EXPECT_EQ(pickBDay()->text().trimmed(), "");
    }

    void expectNoBirthdayStored(const QString& name)
    {
        EXPECT_TRUE(stored(name, ColBday).isNull())
            << stored(name, ColBday).toString().toStdString();
        const QVariant key = stored(name, ColShBday);
        // The key may be null, as in a row that never had one, or empty text, as after a save.
        // Both count as no birthday, but the date column itself must be null.
        EXPECT_TRUE(key.isNull() || key.toString().isEmpty()) << key.toString().toStdString();
    }

    // Clears the name left by the contact before, looks up the new one and opens the card, since
    // the picker is disabled until Edit.
    void openCard(const QString& typed)
    {
        txtWho()->clear();
        type(typed);
        form->imgEditClick();
    }
};

TEST_F(EmptyBirthdayTest, AContactWithoutABirthdayShowsNoneAndKeepsNoneWhenSaved)
{
    type("nor");
    expectEmptyPicker();
    form->imgEditClick();
    // Checked again after Edit, because opening the card must not fill in today as it does for a
    // new contact.
    expectEmptyPicker();
    txtPhone()->setText("999");
    form->imgSaveClick();

    EXPECT_EQ(messages.shown.last().text, "Your Changes have been saved");
    EXPECT_EQ(stored("Nora", ColPhone), "999");
    expectNoBirthdayStored("Nora");
    expectEmptyPicker();
}

TEST_F(EmptyBirthdayTest, DeleteOrBackspaceOnThePickerEmptiesTheBirthday)
{
    const struct
    {
        const char* typed;
        const char* name;
        Qt::Key key;
    } cases[] = {{"ott", "Otto", Qt::Key_Delete}, {"olg", "Olga", Qt::Key_Backspace}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openCard(c.typed);
        // Without a date to begin with, the check after the key press would pass even if the key
        // did nothing.
        ASSERT_TRUE(pickBDay()->birthday().isValid());
        QTest::keyClick(pickBDay(), c.key);
        expectEmptyPicker();
        form->imgSaveClick();
        expectNoBirthdayStored(c.name);
        expectEmptyPicker();
    }
    // The saves in the loop touched only the contacts they were opened on.
    EXPECT_EQ(stored("Nora", ColPhone), "111");
}

TEST_F(EmptyBirthdayTest, AnEmptyBirthdayCanBeSetAndEmptiedAgain)
{
    openCard("nor");
    QTest::keyClick(pickBDay(), Qt::Key_Up); // starts at today
    // The first Up on an empty picker gives today itself, not the day after.
    EXPECT_EQ(pickBDay()->birthday(), today);
    form->imgSaveClick();
    EXPECT_EQ(stored("Nora", ColBday), today);
    // The month and day key is written together with the date, and below it is emptied together
    // with it.
    EXPECT_EQ(stored("Nora", ColShBday), today.toString("MM/dd"));

    openCard("nor");
    QTest::keyClick(pickBDay(), Qt::Key_Delete);
    form->imgSaveClick();
    expectNoBirthdayStored("Nora");

    openCard("nor");
    QTest::keyClick(pickBDay(), Qt::Key_1); // a digit starts at today too, then is typed in
    // Only validity is checked, since the digit may already have altered the date it started from.
    EXPECT_TRUE(pickBDay()->birthday().isValid());
}

TEST_F(EmptyBirthdayTest, ANewContactStartsAtTodayUnlessTheUserEmptiesIt)
{
    txtWho()->clear();
    type("Zed");
    leaveNameBox(); // Add New? Yes
    // Unlike a stored contact without a birthday, a new one is offered today, and saving it
    // untouched stores that date.
    EXPECT_EQ(pickBDay()->birthday(), today);
    form->imgSaveClick();
    EXPECT_EQ(stored("Zed", ColBday), today);

    txtWho()->clear();
    type("Yves");
    leaveNameBox();
    QTest::keyClick(pickBDay(), Qt::Key_Delete);
    form->imgSaveClick();
    EXPECT_EQ(messages.shown.last().text, "Record Added Successfully");
    expectNoBirthdayStored("Yves");
    EXPECT_EQ(stored("Yves", ColShBday), "");
}

TEST_F(EmptyBirthdayTest, ABirthdayEmptiedOnTheCardIsInNoExport)
{
    openCard("ott");
    QTest::keyClick(pickBDay(), Qt::Key_Delete);
    form->imgSaveClick();

    QTemporaryDir out;
    FakeSaveDialog dialog;
    dialog.answer = out.filePath("book.csv");
    ASSERT_TRUE(ExportCsv(state, services, dialog));
    QFile csv(dialog.answer);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray csvText = csv.readAll();
    // Shows that Otto's row was exported, so the missing year below means an empty birthday and
    // not a missing contact. 1970 is his alone; Olga's year is 1971.
    EXPECT_TRUE(csvText.contains("Otto"));
    EXPECT_FALSE(csvText.contains("1970")) << csvText.toStdString();

    const QString vcf = out.filePath("book.vcf");
    // write() returns the number of contacts written: Nora, Otto and Olga.
    EXPECT_EQ(VCardExport(program.database(), VCardWriter::Version::V4_0).write(vcf), 3);
    QFile vcard(vcf);
    ASSERT_TRUE(vcard.open(QIODevice::ReadOnly));
    const QByteArray cards = vcard.readAll();
    EXPECT_TRUE(cards.contains("FN:Otto"));
    EXPECT_EQ(cards.count("BDAY"), 1) << cards.toStdString(); // Olga's alone
}

} // namespace
