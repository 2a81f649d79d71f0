// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/BirthdayPicker.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace quillory;

namespace {

// A birthday picker that may stand empty: blank, with no date to read, until a date is given.
class BirthdayPickerTest : public ::testing::Test
{
protected:
    const QDate today{2026, 12, 15};
    BirthdayPicker picker{nullptr, [this] { return today; }};

    void SetUp() override
    {
        picker.setDisplayFormat("MM/dd/yyyy");
        picker.setBirthday(QDate(1980, 3, 5));
        picker.show();
    }

    void expectEmpty()
    {
        EXPECT_TRUE(picker.isEmpty());
        EXPECT_FALSE(picker.birthday().isValid());
        EXPECT_EQ(picker.text().trimmed(), "");
    }
};

TEST_F(BirthdayPickerTest, DeleteAndBackspaceEmptyItAndAnInvalidDateIsNone)
{
    EXPECT_EQ(picker.birthday(), QDate(1980, 3, 5));
    EXPECT_EQ(picker.text(), "03/05/1980");
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        picker.setBirthday(QDate(1980, 3, 5));
        QTest::keyClick(&picker, key);
        expectEmpty();
    }
    picker.setBirthday(QDate(1980, 3, 5));
    picker.setBirthday(QDate());
    expectEmpty();
}

TEST_F(BirthdayPickerTest, AnEmptyPickerStartsAgainAtToday)
{
    const struct
    {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"an arrow key", [&] { QTest::keyClick(&picker, Qt::Key_Down); }},
        {"a step of the mouse wheel", [&] { picker.stepBy(1); }},
        {"a click", [&] { QTest::mouseClick(&picker, Qt::LeftButton); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        picker.setBirthday(QDate());
        c.act();
        EXPECT_EQ(picker.birthday(), today);
    }
    // A digit starts at today too and is typed into the month.
    picker.setBirthday(QDate());
    QTest::keyClicks(&picker, "07");
    EXPECT_EQ(picker.birthday(), QDate(2026, 7, 15));
}

// Dates older than the picker's usual range are birthdays too.
TEST_F(BirthdayPickerTest, OldBirthdaysShowAsTheyAre)
{
    picker.setBirthday(QDate(1700, 1, 2));
    EXPECT_EQ(picker.birthday(), QDate(1700, 1, 2));
    EXPECT_FALSE(picker.isEmpty());
}

} // namespace
