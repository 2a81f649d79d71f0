// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/DateTexts.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quillory;

namespace {

// Checks how dates and times become text under different locales, and how such text is read back.
// Fixed days are written, compared with literal texts and parsed again, first within one locale
// and then across pairs of them. The clock text is checked apart from these, under a default
// locale changed for the purpose.
TEST(DateTexts, FollowTheLocaleWithAFourDigitYear)
{
    struct Case
    {
        QLocale locale;
        QString shortDate;
        QString dayKey;
    };
    const QDate day(2026, 3, 5);
    // Day and month differ and both have one digit, so a swap or a lost zero shows. The day key
    // puts the month first whatever the locale's order and takes over its separator: Germany
    // writes 05.03.2026 but has the key 03.05.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "3/5/2026", "03/05"},
        {QLocale(QLocale::German, QLocale::Germany), "05.03.2026", "03.05"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "05/03/2026", "03/05"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "2026-03-05", "03-05"},
        {QLocale::c(), "03/05/2026", "03/05"},
        {QLocale(QStringLiteral("POSIX")), "03/05/2026", "03/05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(DateTexts::shortDate(day, c.locale), c.shortDate);
        EXPECT_EQ(DateTexts::dayKey(day, c.locale), c.dayKey);
        EXPECT_EQ(DateTexts::fromShortDate(c.shortDate, c.locale), day);
        EXPECT_TRUE(DateTexts::shortDatePattern(c.locale).contains("yyyy"));
    }
    EXPECT_FALSE(DateTexts::fromShortDate("not a date").isValid());
    EXPECT_FALSE(DateTexts::fromShortDate("").isValid());
}

// A day written under one locale is read as that day under any other, and as no other day.
TEST(DateTexts, AShortDateWrittenUnderAnyLocaleIsRecognisedUnderAnother)
{
    const QDate day(2026, 3, 5);
    const QLocale locales[] = {
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::Swedish, QLocale::Sweden),
        QLocale::c(),
        QLocale(QLocale::Japanese, QLocale::Japan),
        QLocale(QLocale::Arabic, QLocale::Egypt),
    };
    // All 36 pairs are tried, a locale with itself included; the US text 3/5/2026, for one, must
    // still mean 5 March when read under Germany, which puts the day first.
    for (const QLocale& written : locales) {
        for (const QLocale& reading : locales) {
            SCOPED_TRACE(written.name().toStdString() + " read under " +
                         reading.name().toStdString());
            const QString text = DateTexts::shortDate(day, written);
            EXPECT_TRUE(DateTexts::isShortDateOf(text, day, reading));
            EXPECT_FALSE(DateTexts::isShortDateOf(text, day.addDays(1), reading));
            EXPECT_FALSE(DateTexts::isShortDateOf(text, day.addYears(-1), reading));
        }
    }
    EXPECT_FALSE(DateTexts::isShortDateOf("", day));
    EXPECT_FALSE(DateTexts::isShortDateOf("not a date", day));
}

TEST(DateTexts, MinuteTextUsesTheTwelveHourClock)
{
    // Hour 0 and hour 12 both show as 12, and seconds are cut off, not rounded: 23:09:59 gives
    // 11:09 PM.
    const std::pair<QTime, const char*> cases[] = {
        {QTime(0, 5), "12:05 AM"},   {QTime(1, 0), "01:00 AM"},  {QTime(11, 59), "11:59 AM"},
        {QTime(12, 30), "12:30 PM"}, {QTime(13, 0), "01:00 PM"}, {QTime(23, 9, 59), "11:09 PM"},
    };
    const QLocale previous;
    // With a German default, a text that followed the locale would differ from the expected AM and
    // PM. The default holds for the whole process, so it is put back after the loop, whose EXPECT
    // checks cannot leave the test early.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& [time, text] : cases)
        EXPECT_EQ(DateTexts::minuteText(time), text) << time.toString().toStdString();
    QLocale::setDefault(previous);
}

} // namespace
