// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/BirthdayNotation.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quillory;

namespace {

// vCard's dates as cards write them, with and without a year, and text that only looks like
// one: what each reads as.
TEST(BirthdayNotationTest, VCardDatesWithAndWithoutAYear)
{
    const QDate none;
    const struct
    {
        const char* text;
        QDate date;
        bool yearless;
        bool ok;
    } cases[] = {
        {"19800305", QDate(1980, 3, 5), false, true},
        {"1980-03-05", QDate(1980, 3, 5), false, true},
        {"1980-0305", QDate(1980, 3, 5), false, true},
        {"198003-05", QDate(1980, 3, 5), false, true},
        {" 1980-03-05\r\n", QDate(1980, 3, 5), false, true},
        {"1980-03-05T10:30:00Z", QDate(1980, 3, 5), false, true},
        {"0000-03-05", QDate(1904, 3, 5), true, true},
        {"--0305", QDate(1904, 3, 5), true, true},
        {"--03-05", QDate(1904, 3, 5), true, true},
        {"--0229T00", QDate(1904, 2, 29), true, true},
        {"00000000", none, false, true},
        {"", none, false, true},
        // Eight digits are a date or nothing: no later form reads them.
        {"12345678", none, false, false},
        {"1980-02-30", none, false, false},
        {"--1340", none, false, false},
        // Not quite the form: one dash too many, a digit too few or too many, a dash at the end.
        {"1980--03-05", none, false, false},
        {"1980-03-5", none, false, false},
        {"1980-03-051", none, false, false},
        {"1980-03-05-", none, false, false},
        {"---03-05", none, false, false},
        {"--03-5", none, false, false},
        {"--0", none, false, false},
        // Digits of other scripts are no vCard date.
        {"\uFF11\uFF19\uFF18\uFF10-03-05", none, false, false},
        {"--\u0660\u0663-05", none, false, false},
        // The forms of mail programs read no year before the first: no file could hold it again.
        {"5.3.1980", QDate(1980, 3, 5), false, true},
        {"5.3.-1980", none, false, false},
        {"3/5/-1980", none, false, false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString());
        const BirthdayNotation read = BirthdayNotation::parse(text);
        EXPECT_EQ(read.date, c.date);
        EXPECT_EQ(read.yearless, c.yearless);
        EXPECT_EQ(read.ok, c.ok);
    }
}

} // namespace
