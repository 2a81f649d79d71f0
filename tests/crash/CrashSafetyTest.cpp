// SPDX-License-Identifier: GPL-3.0-or-later
#include "crash/CrashChanges.h"
#include "store/IniFile.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <sqlite3.h>

using namespace quillory;

namespace {

constexpr int kills = 50;
// Each kill comes after a random number of confirmed changes, then a random pause that lands
// it anywhere in the next change (or between two), however fast the machine runs the driver.
constexpr int mostChangesBeforeKill = 30;
constexpr int longestPauseUs = 20000;

// What the book and the settings file must hold: every confirmed change applied.
struct Expected
{
    std::map<QString, int> versions; // contact name -> version of its last write
    std::map<size_t, int> settings;  // crashSettings index -> counter of its value

    bool operator==(const Expected&) const = default;

    void apply(const QStringList& change)
    {
        if (change[0] == QLatin1String("add"))
            versions[change[1]] = 0;
        else if (change[0] == QLatin1String("edit"))
            versions[change[1]] = change[2].toInt();
        else if (change[0] == QLatin1String("delete"))
            versions.erase(change[1]);
        else if (change[0] == QLatin1String("set"))
            settings[change[1].toULong()] = change[2].toInt();
    }
};

// Shown when a check fails: every contact with its version, every setting with its counter.
std::ostream& operator<<(std::ostream& out, const Expected& state)
{
    for (const auto& [name, version] : state.versions)
        out << name.toStdString() << "=v" << version << ' ';
    for (const auto& [setting, counter] : state.settings)
        out << test::crashSettings[setting].key << '#' << counter << ' ';
    return out;
}

// What the driver left, read back the way the program reads it. A contact whose columns are
// not exactly those of one version it wrote counts as version -1, and so does a setting that
// holds neither of the values it may hold.
Expected found(const test::TempProgramFolder& folder, const Expected& confirmed,
               const Expected& withPending)
{
    Expected book;
    sqlite3* db = nullptr;
    sqlite3_open_v2(folder.database().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, phone, email, city, bday, notes, rmdate FROM pdata", -1,
                       &rows, nullptr);
    const auto text = [&](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, column)));
    };
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const QString name = text(0);
        const int version = text(1).mid(1).toInt();
        const ContactCard card = test::crashCard(name, version);
        const bool whole = text(1) == card.phone && text(2) == card.email && text(3) == card.city &&
                           text(4) == card.birthday.toString(Qt::ISODate) &&
                           text(5) == card.notes && text(6).toInt() == int(card.remind);
        book.versions[name] = whole ? version : -1;
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    for (const auto& [setting, counter] : withPending.settings) {
        const QString value = ReadIni(test::crashSettings[setting], folder.settings());
        const auto before = confirmed.settings.find(setting);
        if (value == test::settingValue(counter))
            book.settings[setting] = counter;
        else if (before != confirmed.settings.end() && value == test::settingValue(before->second))
            book.settings[setting] = before->second;
        else if (before == confirmed.settings.end() && value.isEmpty())
            continue; // never written
        else
            book.settings[setting] = -1;
    }
    return book;
}

QString integrityCheck(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    QString result =
        sqlite3_step(check) == SQLITE_ROW
            ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)))
            : QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(check);
    sqlite3_close(db);
    return result;
}

// Every line whole: blank, a section header, or a key with its value; the last one ended.
QString tornLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        return QStringLiteral("the file ends inside a line");
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray text = line.trimmed();
        if (!text.isEmpty() && !(text.startsWith('[') && text.endsWith(']')) && !text.contains('='))
            return QString::fromUtf8(line);
    }
    return {};
}

TEST(CrashSafety, KilledAtRandomMomentsKeepsEveryConfirmedChange)
{
    const test::TempProgramFolder folder;
    const QString driver =
        QCoreApplication::applicationDirPath() + QStringLiteral("/quillory-crash-driver");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("kill moments drawn with seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> changes(0, mostChangesBeforeKill);
    std::uniform_int_distribution<unsigned long> pause(0, longestPauseUs);

    Expected expected;
    int confirmed = 0;
    for (int run = 0; run < kills; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        QProcess process;
        process.start(driver, {folder.database(), folder.settings(), QString::number(run)});
        ASSERT_TRUE(process.waitForStarted()) << driver.toStdString();
        const int changesBeforeKill = changes(random);
        QByteArray output;
        while (output.count("done\n") < changesBeforeKill) {
            ASSERT_TRUE(process.waitForReadyRead(30000))
                << "the driver stopped by itself: " << process.readAllStandardError().toStdString();
            output += process.readAllStandardOutput();
        }
        QThread::usleep(pause(random));
        process.kill();
        ASSERT_TRUE(process.waitForFinished());
        output += process.readAllStandardOutput();

        std::optional<QStringList> pending;
        for (const QByteArray& line : output.split('\n')) {
            if (line == "done") {
                ASSERT_TRUE(pending.has_value());
                expected.apply(*pending);
                pending.reset();
                ++confirmed;
            } else if (line.startsWith("begin ")) {
                pending = QString::fromUtf8(line.mid(6)).split(QLatin1Char(' '));
            }
        }

        ASSERT_EQ(integrityCheck(folder.database()), QStringLiteral("ok"));
        EXPECT_EQ(tornLine(folder.settings()), QString()) << "a torn settings line";
        // A change killed before its confirmation may or may not have been stored, but whole.
        Expected withPending = expected;
        if (pending)
            withPending.apply(*pending);
        const Expected book = found(folder, expected, withPending);
        ASSERT_TRUE(book == expected || book == withPending)
            << "the book or the settings lost a confirmed change or hold a torn one:\n found "
            << book << "\n confirmed " << expected << "\n with the last change " << withPending;
        expected = book;
    }
    // A driver that never got to store anything would make every check above pass.
    EXPECT_GT(confirmed, 0);
}

} // namespace
