// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardFixture.h"

using namespace quillory;
using namespace quillory::test;

namespace {

// A note of one long line, as an import can store it, shows on the card without laying the
// whole line out; what the box leaves unseen is never lost by a save.
class LongNoteTest : public CardFixture
{
protected:
    // One line of the given length, its end marked so a cut shows.
    static QString noteOf(qsizetype length)
    {
        QString note;
        note.reserve(length);
        while (note.size() < length - 4)
            note += QStringLiteral("word ");
        note.truncate(length - 4);
        return note + QStringLiteral("END.");
    }
};

TEST_F(LongNoteTest, TheCardShowsTheNoteAndSaveKeepsAllOfIt)
{
    constexpr qsizetype shownAtMost = 10000;
    for (const qsizetype length :
         {qsizetype(100), shownAtMost, qsizetype(100000), qsizetype(1000000)}) {
        SCOPED_TRACE(length);
        const QString note = noteOf(length);
        Database::open(program.database())->execute("DELETE FROM pdata");
        addContacts({{"Lena", "111", "", "", "", "", "", "", "", "", "", "", QVariant(), note}});
        if (!form)
            start();
        txtWho()->clear();
        type("len");
        ASSERT_EQ(txtPhone()->text(), "111");
        const QString shown = txtNotes()->toPlainText();
        ASSERT_LE(shown.size(), shownAtMost);
        EXPECT_TRUE(note.startsWith(shown));
        EXPECT_EQ(txtNotes()->toolTip().isEmpty(), length <= shownAtMost);

        // A save of other changes leaves the note whole.
        form->imgEditClick();
        txtPhone()->setText("222");
        form->imgSaveClick();
        EXPECT_EQ(stored("Lena", ColNotes).toString().size(), length);
        EXPECT_EQ(stored("Lena", ColNotes), note);

        // Typing into the note changes what the box shows; the unseen end is kept after it.
        form->imgEditClick();
        txtNotes()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(txtNotes(), "NB ");
        form->imgSaveClick();
        EXPECT_EQ(stored("Lena", ColNotes), "NB " + note);

        // Emptying the box empties the whole note.
        form->imgEditClick();
        txtNotes()->selectAll();
        QTest::keyClick(txtNotes(), Qt::Key_Delete);
        form->imgSaveClick();
        EXPECT_EQ(stored("Lena", ColNotes), "");
    }
}

} // namespace
