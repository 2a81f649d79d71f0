// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/NameOrder.h"

#include "store/ContactQueries.h"
#include "store/Database.h"
#include "store/NameCollation.h"
#include "support/TempProgramFolder.h"

#include <QCollator>
#include <QProcess>
#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// The browser's order read from the book's name keys, against the order QCollator gives the
// names the book holds now: by name ignoring case, ties by id.
class NameOrderTest : public ::testing::Test
{
protected:
    // Declared before db so that the folder exists when the connection opens, and is removed only
    // after the connection has been destroyed.
    TempProgramFolder program;
    std::shared_ptr<Database> db = Database::open(program.database());

    // Rows are added in list order to a book that starts empty, so the first name gets id 1, the
    // next 2, and so on. The tests that expect literal ids depend on this.
    void add(const QStringList& names)
    {
        for (const QString& name : names)
            db->execute(QStringLiteral("INSERT INTO pdata (name) VALUES (?)"), {name});
    }

    // The order under test. The keys are brought up to date for the locale first and the ids are
    // then read from the query in result order; an empty search lists every row that has a name.
    QList<qint64> keyedOrder(const QLocale& locale, bool ascending = true,
                             const QString& search = {})
    {
        NameOrder::refresh(*db, NameCollation(locale));
        QList<qint64> ids;
        Statement order = db->prepare(ContactQueries::browseOrder(search, ascending));
        while (order.step())
            ids << order.integer(0);
        return ids;
    }

    // The expected order, worked out from the names themselves without touching the keys, so a
    // stale or wrong key shows up as a difference from keyedOrder().
    QList<qint64> collatedOrder(const QLocale& locale)
    {
        // The C locale is expected to sort as English does, since QCollator would otherwise
        // compare by character code there.
        QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        QList<std::pair<qint64, QString>> rows;
        // Rows with a NULL name belong to neither order, but an empty name is still a name and is
        // listed.
        Statement all =
            db->prepare(QStringLiteral("SELECT id, name FROM pdata WHERE name IS NOT NULL"));
        while (all.step())
            rows.append({all.integer(0), all.value(1).toString()});
        // The id decides when the collator calls two names equal: "anna", "Anna" and "ANNA" come
        // out as 19, 20, 21. No two rows compare equal, so it does not matter that std::sort is
        // not stable.
        std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
            if (const int r = collator.compare(a.second, b.second))
                return r < 0;
            return a.first < b.first;
        });
        QList<qint64> ids;
        for (const auto& row : rows)
            ids << row.first;
        return ids;
    }
};

const QStringList mixedNames{"Zoë",      "zoe",        "Émile",  "emile",   "Eve",    "Ängel",
                             "Angel",    "Ångström",   "Öberg",  "Olsen",   "oberg",  "Ødegaard",
                             "ß-Straße", "Strasse",    "Łukasz", "Lukas",   "李雷",   "Ада",
                             "anna",     "Anna",       "ANNA",   "O'Brien", "Obrien", "",
                             " Leading", "d'Artagnan", "Dart"};

TEST_F(NameOrderTest, KeysSortAsTheLanguageCollatesIgnoringCaseTiesById)
{
    add(mixedNames);
    // A row with a phone but no name, which the browser's order must leave out.
    db->execute(QStringLiteral("INSERT INTO pdata (phone) VALUES ('no name')"));
    for (const QLocale& locale :
         {QLocale(QLocale::C), QLocale(QLocale::English, QLocale::UnitedStates),
          QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Swedish, QLocale::Sweden)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const QList<qint64> expected = collatedOrder(locale);
        EXPECT_EQ(keyedOrder(locale), expected);
        // Descending is the exact mirror of ascending, ties included, so the three Annas run from
        // the highest id to the lowest.
        QList<qint64> reversed(expected.rbegin(), expected.rend());
        EXPECT_EQ(keyedOrder(locale, false), reversed);
    }
}

TEST_F(NameOrderTest, FollowsEveryChangeAnyWriterMakes)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    add({"Carla", "alba", "Bert", "Dora", "Emma"});
    // Makes the keys once before any change, so that each later refresh has to update existing
    // keys instead of starting from none.
    keyedOrder(english);
    struct Case
    {
        const char* what;
        QStringList sql;
    };
    // The cases run in order on one book and build on each other: 4 is the id Dora had, 5 is
    // Emma's, and the only NULL name is the one Carla lost. A case put in between must keep those
    // ids valid. INSERT OR REPLACE is not the same as a delete and an insert: SQLite fires delete
    // triggers for the row it removes only when recursive triggers are on.
    const Case cases[] = {
        {"added", {"INSERT INTO pdata (name) VALUES ('Aaron'), ('zed')"}},
        {"renamed", {"UPDATE pdata SET name = 'Zacharias' WHERE name = 'alba'"}},
        {"deleted", {"DELETE FROM pdata WHERE name = 'Bert'"}},
        {"an old id used again",
         {"DELETE FROM pdata WHERE name = 'Dora'",
          "INSERT INTO pdata (id, name) VALUES (4, 'Aardvark')"}},
        {"replaced in place", {"INSERT OR REPLACE INTO pdata (id, name) VALUES (5, 'Abel')"}},
        {"name taken away", {"UPDATE pdata SET name = NULL WHERE name = 'Carla'"}},
        {"name given", {"UPDATE pdata SET name = 'Bea' WHERE name IS NULL"}},
        {"id changed", {"UPDATE pdata SET id = 100 WHERE name = 'Aaron'"}},
        {"negative id", {"INSERT INTO pdata (id, name) VALUES (-3, 'Aa')"}},
        {"all gone", {"DELETE FROM pdata"}},
        {"back again", {"INSERT INTO pdata (name) VALUES ('Yves'), ('Xena')"}},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.what);
        for (const QString& sql : change.sql)
            db->execute(sql);
        EXPECT_EQ(keyedOrder(english), collatedOrder(english));
    }
}

TEST_F(NameOrderTest, AnotherProgramsWritesAreFollowedToo)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    add({"Carla", "Bert"});
    keyedOrder(english);
    // Closes the fixture's connection, so the outside write happens while this program does not
    // have the book open.
    db.reset();
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"),
                 {program.database(), QStringLiteral("INSERT INTO pdata (name) VALUES ('Anna'); "
                                                     "UPDATE pdata SET name = 'Zora' WHERE name "
                                                     "= 'Bert';")});
    // This also fails when the program could not be started, so the test needs the sqlite3
    // command-line tool on the search path.
    ASSERT_TRUE(sqlite.waitForFinished());
    ASSERT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    db = Database::open(program.database());
    EXPECT_EQ(keyedOrder(english), collatedOrder(english));
    // Two empty lists would compare equal above, so the count shows that the names were really
    // read.
    EXPECT_EQ(keyedOrder(english).size(), 3);
}

TEST_F(NameOrderTest, AnotherLanguageKeysEveryNameAgain)
{
    add({"Öberg", "Olsen", "Zander"});
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    // German sorts Ö with O, so Öberg comes before Olsen. The return to German at the end has to
    // make the keys again although no name has changed in between.
    EXPECT_EQ(keyedOrder(german), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(keyedOrder(swedish), (QList<qint64>{2, 3, 1})); // Ö after Z in Swedish
    EXPECT_EQ(keyedOrder(german), (QList<qint64>{1, 2, 3}));
}

TEST_F(NameOrderTest, ASearchListsOnlyItsNamesInKeyOrder)
{
    // "Ödön", id 5, is missing from the results for "o": the search ignores case but not accents.
    add({"Obrien", "Zoe", "O'Brien", "oak", "Ödön", "Olaf"});
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The apostrophe counts, before any letter.
    EXPECT_EQ(keyedOrder(english, true, "o"), (QList<qint64>{3, 4, 1, 6}));
    EXPECT_EQ(keyedOrder(english, false, "o'"), (QList<qint64>{3}));
}

} // namespace

namespace {

// A large import holds the book: the order is made for the browser's connection alone.
TEST_F(NameOrderTest, ABookAnotherWriterHoldsIsOrderedAllTheSame)
{
    add({"Carla", "alba", "Bert"});
    auto writer = Database::open(program.database());
    // Takes SQLite's write lock at once, so no other connection can write to the book until the
    // COMMIT below.
    writer->execute("BEGIN IMMEDIATE");
    writer->execute("INSERT INTO pdata (name) VALUES ('Aaron')");
    db = Database::open(program.database(), 50);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Aaron is not committed yet and must not appear; the others come as alba, Bert, Carla. The
    // writer commits only after this, so the lock is held through the whole refresh and read.
    EXPECT_EQ(keyedOrder(english), (QList<qint64>{2, 3, 1}));
    writer->execute("COMMIT");
}

} // namespace
