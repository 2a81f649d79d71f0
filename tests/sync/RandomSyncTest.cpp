// SPDX-License-Identifier: GPL-3.0-or-later
// Both sides add, edit and delete at random between syncs; after each round no value is lost,
// no contact is doubled, and both sides hold the same. The crash variant ends runs at random
// points with an exception and checks the same after the next run. CI runs 40 rounds of each;
// set QUILLORY_SYNC_ROUNDS to run more.
#include "SyncFixture.h"

#include <QRandomGenerator>

namespace quillory::test {
namespace {

// The value is 0 when the variable is unset or is no number, so such values, and zero or less,
// fall back to 40.
int rounds()
{
    const int wanted = qEnvironmentVariableIntValue("QUILLORY_SYNC_ROUNDS");
    return wanted > 0 ? wanted : 40;
}

// One change made by change() and judged by check(). A deletion uses the same type with field 0
// and an empty value, which check() does not read.
struct Edit
{
    bool here;
    QString name;
    int field;
    QString value;
};

// Each round runs in a fixed order: change() alters both sides and notes what it did in edits_ and
// deleted_, the test syncs, and check() compares both sides with those notes and clears them.
// Contacts are tracked by name alone, so names must stay unique and unedited.
class RandomSyncTest : public SyncFixture
{
protected:
    QString randomValue(int field)
    {
        // Semicolon, comma and backslash are characters that vCard text escapes, so a slip in
        // writing or reading them shows up as a lost value.
        static const char* const texts[] = {"a;b", "c,d", "e\\f", "Ünïcødé", "555-0100", "x"};
        // The day stops at 28 so that it exists in each month.
        if (field == ColBday)
            return QDate(1950 + int(random_.bounded(60)), 1 + int(random_.bounded(12)),
                         1 + int(random_.bounded(28)))
                .toString(Qt::ISODate);
        // One value in six is empty, so clearing a field is tested as an edit too.
        if (random_.bounded(6) == 0)
            return {};
        QString text = QString::fromUtf8(texts[random_.bounded(6)]);
        if (field == ColNotes && random_.bounded(2) == 0)
            text += QStringLiteral("\nsecond line");
        return text + QString::number(random_.bounded(100));
    }

    // Draws from 1 to count - 1, so index 0 is never edited.
    int randomField() { return 1 + int(random_.bounded(SyncFields::count - 1)); }

    // One round of changes: each contact touched at most once on each side.
    void change()
    {
        // Taken once before the loop: contacts added in this round are not picked again until a
        // sync has brought them to both sides.
        QStringList names;
        for (const auto& [id, fields] : here())
            names << fields.name();
        QSet<QString> touchedHere, touchedThere;
        for (int i = 0; i < 4; ++i) {
            const bool onHere = random_.bounded(2) == 0;
            // An empty book allows only action 0, an add. Otherwise one action in four adds, two
            // edit and one deletes.
            const int action = int(random_.bounded(names.isEmpty() ? 1 : 4));
            if (action == 0) {
                // The counter runs on across rounds, so the name of a deleted contact is never
                // used again.
                const QString name = QStringLiteral("Person %1").arg(++people_);
                SyncFields fields = person(name, randomValue(ColPhone));
                fields.values[ColNotes] = randomValue(ColNotes);
                if (onHere)
                    addHere(fields);
                else
                    addThere(fields);
                continue;
            }
            const QString name = names[random_.bounded(names.size())];
            // One set for each side: a contact may change both here and there in a round, which is
            // what makes conflicts, but not twice on one side, where the second edit could
            // overwrite a value check() still looks for.
            QSet<QString>& touched = onHere ? touchedHere : touchedThere;
            if (touched.contains(name))
                continue;
            touched.insert(name);
            const QString href = hrefNamed(name);
            if (!onHere && href.isEmpty())
                continue;
            if (action == 3) {
                if (onHere)
                    deleteHere(idNamed(name));
                else
                    server.erase(href);
                deleted_.push_back({onHere, name, 0, {}});
                continue;
            }
            const int field = randomField();
            const QString value = randomValue(field);
            const SyncFields now = onHere ? *hereNamed(name) : there().at(href);
            // Noting an edit that changes nothing would be wrong: a delete on the other side may
            // rightly win over it, and check() would then report the contact as gone.
            if (now.values[field] == value)
                continue; // no edit at all
            if (onHere)
                LocalContacts(book()).writeField(idNamed(name), field, value);
            else
                editThere(href, field, value);
            edits_.push_back({onHere, name, field, value});
        }
    }

    bool inConflicts(const QString& name, int field, const QString& value)
    {
        for (const SyncConflict& conflict : SyncStore(book()).conflicts()) {
            if (conflict.contactName == name && conflict.field == SyncFields::label(field) &&
                conflict.mine == value)
                return true;
        }
        return false;
    }

    // An e-mail may move to the first place when the first one goes.
    static bool holds(const SyncFields& fields, int field, const QString& value)
    {
        // With a first and a second e-mail, clearing the first can move the second up. The first
        // place is then not empty although the edit was carried out, so an empty value passes
        // here.
        if (field == ColEmail || field == ColEmail2)
            return fields.values[ColEmail] == value || fields.values[ColEmail2] == value ||
                   value.isEmpty();
        return fields.values[field] == value;
    }

    void check(int round)
    {
        SCOPED_TRACE(QStringLiteral("round %1").arg(round).toStdString());
        std::map<QString, SyncFields> mine, theirs;
        // emplace() refuses a name that is already in the map, which is how a doubled contact is
        // noticed.
        for (const auto& [id, fields] : here())
            EXPECT_TRUE(mine.emplace(fields.name(), fields).second) << "doubled here";
        for (const auto& [href, fields] : there())
            EXPECT_TRUE(theirs.emplace(fields.name(), fields).second) << "doubled there";
        EXPECT_EQ(mine, theirs);
        QSet<QString> edited;
        for (const Edit& edit : edits_) {
            edited.insert(edit.name);
            const auto found = mine.find(edit.name);
            if (found == mine.end()) {
                ADD_FAILURE() << "an edited contact is gone: " << edit.name.toStdString();
                continue;
            }
            // An edit made here may end on the card or among the conflicts; one made on the server
            // has to be on the card. With the phone set to "x1" here and "x2" there, "x2" is on
            // the card and "x1" is found as a conflict.
            const bool kept = holds(found->second, edit.field, edit.value) ||
                              (edit.here && inConflicts(edit.name, edit.field, edit.value));
            // The same field edited on both sides: the server's value is on the card.
            bool lostToTheServer = false;
            for (const Edit& other : edits_)
                lostToTheServer =
                    lostToTheServer || (edit.here && !other.here && other.name == edit.name &&
                                        other.field == edit.field);
            EXPECT_TRUE(kept || (lostToTheServer && inConflicts(edit.name, edit.field, edit.value)))
                << edit.name.toStdString() << " " << SyncFields::label(edit.field).toStdString()
                << " " << edit.value.toStdString();
        }
        for (const Edit& deletion : deleted_) {
            // An edit on one side beats a delete on the other, so only a contact nobody edited has
            // to be gone.
            if (!edited.contains(deletion.name)) {
                EXPECT_FALSE(mine.contains(deletion.name)) << deletion.name.toStdString();
            }
        }
        // Later rounds may overwrite these values, so each round is judged by its own changes
        // only.
        edits_.clear();
        deleted_.clear();
    }

    // The fixed seed gives the same changes in each run, so a failure can be repeated.
    QRandomGenerator random_{20261215};
    int people_ = 0;
    std::vector<Edit> edits_;
    std::vector<Edit> deleted_;
};

TEST_F(RandomSyncTest, NoValueLostNoDuplicateBothSidesEqual)
{
    server.forgetsShortLivedCards = true;
    for (int round = 0; round < rounds(); ++round) {
        change();
        // The argument lets the run pass the safety stops, since random deletes can exceed their
        // limit in a small book.
        const SyncReport report = sync(true);
        ASSERT_EQ(report.result, SyncReport::Result::Done);
        check(round);
    }
}

TEST_F(RandomSyncTest, ARunEndedAtAnyPointIsFinishedByTheNext)
{
    for (int round = 0; round < rounds(); ++round) {
        change();
        // The run ends at its first to twelfth request. If it makes fewer, it finishes normally
        // and the next run has nothing left to repair.
        int countdown = 1 + int(random_.bounded(12));
        // Thrown before the work, the request never reaches the server; thrown after it, the
        // server has changed but the run never learns of it.
        const bool afterTheWork = random_.bounded(2) == 0;
        auto kill = [&countdown](const QString&, const QString&) {
            if (--countdown == 0)
                throw std::runtime_error("killed");
        };
        (afterTheWork ? server.after : server.before) = kill;
        try {
            sync(true);
        } catch (const std::runtime_error&) {
        }
        // The hook refers to this round's countdown, so it must be gone before the round ends, and
        // the finishing run must not be hit by it.
        server.before = nullptr;
        server.after = nullptr;
        const SyncReport report = sync(true);
        ASSERT_EQ(report.result, SyncReport::Result::Done);
        check(round);
    }
}

} // namespace
} // namespace quillory::test
