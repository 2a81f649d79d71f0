// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/CardChanges.h"

#include "store/ContactColumn.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

using namespace quillory;

namespace {

// A row as the book gives it back: texts, a date or no value, the reminder as text.
ContactRow rowOf(const ContactCard& card)
{
    ContactRow row;
    // Values are appended in column order because the tests below index row.values by column
    // number. The loop stops before ColShBday, whose text is derived from the birthday.
    for (int column = ColName; column < ColShBday; ++column)
        row.values << cardValue(card, column);
    // 20 November 1975 gives "11/20"; a card without a birthday gives a null string.
    row.values << (card.birthday.isValid() ? card.birthday.toString("MM/dd") : QString());
    return row;
}

// The reminder is on and the birthday set, so that clearing either one counts as a change.
const ContactCard carol{"Carol", "555-0100", "", "", "carol@example.org", "",     "",  "York",
                        "",      "",         "", "", QDate(1975, 11, 20), "note", true};

TEST(CardChangesTest, OnlyTheUsersChangesAreWrittenAndOnlyCrossingOnesAsked)
{
    using Edit = std::function<void(ContactCard&)>;
    const auto phone = [](const char* value) { return [=](ContactCard& c) { c.phone = value; }; };
    const Edit none = [](ContactCard&) {};
    const struct
    {
        const char* what;
        Edit user, other;
        // A column the user changed is also a conflict when the other program changed it to
        // something else. A column both changed to the same value is in neither list.
        QList<int> changed, conflicts;
    } cases[] = {
        {"nobody changed anything", none, none, {}, {}},
        {"the user changed the phone", phone("1"), none, {ColPhone}, {}},
        {"another program changed the phone", none, phone("2"), {}, {}},
        {"both changed the phone, differently", phone("1"), phone("2"), {ColPhone}, {ColPhone}},
        {"both changed the phone alike", phone("1"), phone("1"), {}, {}},
        {"the user changed the phone, the other the e-mail",
         phone("1"),
         [](ContactCard& c) { c.email = "new@example.org"; },
         {ColPhone},
         {}},
        {"the user emptied the birthday",
         [](ContactCard& c) { c.birthday = {}; },
         none,
         {ColBday},
         {}},
        {"both emptied the birthday",
         [](ContactCard& c) { c.birthday = {}; },
         [](ContactCard& c) { c.birthday = {}; },
         {},
         {}},
        {"the user moved the birthday, the other emptied it",
         [](ContactCard& c) { c.birthday = QDate(1975, 12, 1); },
         [](ContactCard& c) { c.birthday = {}; },
         {ColBday},
         {ColBday}},
        {"the user cleared the reminder, the other changed the notes",
         [](ContactCard& c) { c.remind = false; },
         [](ContactCard& c) { c.notes = "theirs"; },
         {ColRmDate},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContactCard edited = carol;
        c.user(edited);
        ContactCard theirs = carol;
        c.other(theirs);
        // The arguments are the row the card was filled from, the card as shown then, the card as
        // edited, and the row as it stands now. From "555-0100", edits to "1" and "2" put ColPhone
        // in both lists, while "1" on both sides leaves both empty.
        const CardChanges changes =
            CardChanges::compare(rowOf(carol), carol, edited, rowOf(theirs));
        EXPECT_EQ(changes.changed, c.changed);
        EXPECT_EQ(changes.conflicts, c.conflicts);
    }
}

// The book may hold no value where the card shows an empty box, and any text of a number where
// the card shows a ticked box: a card left as it was filled changes nothing.
TEST(CardChangesTest, ValuesShownAsTheBookHoldsThemAreNoChange)
{
    ContactRow filled = rowOf(carol);
    filled.values[ColWPhone] = QVariant();
    filled.values[ColRmDate] = QStringLiteral(" 1 ");
    EXPECT_TRUE(CardChanges::compare(filled, carol, carol, filled).changed.isEmpty());

    // Another program turning no value into empty text is no change either, since the card shows
    // the same empty box for both.
    ContactRow now = filled;
    now.values[ColWPhone] = QStringLiteral("");
    EXPECT_TRUE(CardChanges::compare(filled, carol, carol, now).changed.isEmpty());
    ContactCard edited = carol;
    edited.wphone = "555-0101";
    // The row held no value when the card was filled and each side has since put in a different
    // number, so the column is both written and asked about.
    now.values[ColWPhone] = QStringLiteral("555-0102");
    const CardChanges changes = CardChanges::compare(filled, carol, edited, now);
    EXPECT_EQ(changes.changed, QList<int>{ColWPhone});
    EXPECT_EQ(changes.conflicts, QList<int>{ColWPhone});
}

} // namespace
