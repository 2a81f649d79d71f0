// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the command line imports and exports 100,000 contacts: a vCard file and a CSV file
// (made from the generated book) imported into an empty book, next to raw SQLite inserting the
// same rows in one transaction; the vCard export of the book. The imports go the command line's
// way: the file read on a thread of its own while the contacts are stored. Each import starts from
// a fresh empty book; each figure is the median of several repetitions.

#include "BookGenerator.h"
#include "listing/ContactCsvRows.h"
#include "store/ContactFile.h"
#include "store/Database.h"
#include "transfer/ContactFileImport.h"
#include "transfer/ContactFileReader.h"
#include "transfer/VCardExport.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace quillory;

namespace {

constexpr int contacts = 100000;

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// An empty book of its own for each import.
QString emptyBook()
{
    static int made = 0;
    const QString path = scratch().filePath(QStringLiteral("empty-%1.mdb").arg(++made));
    createContactFile(path);
    return path;
}

void dropBook(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// The generated book with every name made its own (it repeats names, as real books do), so the
// import writes every contact rather than skipping most as already in the book.
const QString& distinctBook()
{
    static const QString path = [] {
        const QString book = scratch().filePath(QStringLiteral("distinct.mdb"));
        QFile::copy(BookGenerator(contacts).path(), book);
        Database::open(book)->execute(QStringLiteral("UPDATE pdata SET name = name || ' ' || id"));
        return book;
    }();
    return path;
}

const QString& vcardFile()
{
    static const QString path = [] {
        const QString file = scratch().filePath(QStringLiteral("book.vcf"));
        VCardExport(distinctBook(), VCardWriter::Version::V4_0).write(file);
        return file;
    }();
    return path;
}

const QString& csvFile()
{
    static const QString path = [] {
        const QString file = scratch().filePath(QStringLiteral("book.csv"));
        auto db = Database::open(distinctBook());
        ContactCsvRows rows(*db);
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || !rows.write(out) || !out.commit())
            qFatal("cannot write the CSV file");
        return file;
    }();
    return path;
}

void importFile(benchmark::State& state, const QString& file)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString book = emptyBook();
        state.ResumeTiming();
        const auto counts = ContactFileImport(book, false).run(file).counts;
        state.PauseTiming();
        if (counts.added != contacts)
            state.SkipWithError("not every contact was imported");
        dropBook(book);
        state.ResumeTiming();
    }
}

// The reading alone, to tell it from the writing.
void readVCard(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ContactFileReader::read(vcardFile()).contacts.size());
}

void importVCard(benchmark::State& state)
{
    importFile(state, vcardFile());
}

void importCsv(benchmark::State& state)
{
    importFile(state, csvFile());
}

// The same rows as the vCard import writes, already read, bound as UTF-8 text to one prepared
// INSERT in one transaction: the floor the import is set against.
void rawSqliteInsert(benchmark::State& state)
{
    std::vector<std::vector<QByteArray>> rows;
    for (const ImportedContact& contact : ContactFileReader::read(vcardFile()).contacts) {
        const ContactCard& c = contact.card;
        rows.push_back({c.name.toUtf8(), c.phone.toUtf8(), c.wphone.toUtf8(), c.mphone.toUtf8(),
                        c.email.toUtf8(), c.email2.toUtf8(), c.street.toUtf8(), c.city.toUtf8(),
                        c.state.toUtf8(), c.zip.toUtf8(), c.country.toUtf8(), c.icq.toUtf8(),
                        c.birthday.toString(Qt::ISODate).toUtf8(), c.notes.toUtf8(), "0",
                        c.birthday.toString(QStringLiteral("MM/dd")).toUtf8()});
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString book = emptyBook();
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open(book.toUtf8().constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO pdata (name, phone, wphone, mphone, email, email2, "
                           "street, city, state, zip, country, icq, bday, notes, rmdate, shbday) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                           -1, &insert, nullptr);
        for (const auto& row : rows) {
            for (int i = 0; i < 16; ++i)
                sqlite3_bind_text(insert, i + 1, row[size_t(i)].constData(),
                                  int(row[size_t(i)].size()), SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        state.PauseTiming();
        dropBook(book);
        state.ResumeTiming();
    }
}

void exportVCard(benchmark::State& state)
{
    const QString book = BookGenerator(contacts).path();
    const QString file = scratch().filePath(QStringLiteral("export.vcf"));
    for (auto _ : state) {
        if (VCardExport(book, VCardWriter::Version::V4_0).write(file) != contacts)
            state.SkipWithError("not every contact was written");
    }
}

void measure(benchmark::internal::Benchmark* benchmark)
{
    // The book's size as the argument, as every figure of this program names it.
    benchmark->Arg(contacts)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(
        benchmark::kMillisecond);
}

} // namespace

BENCHMARK(readVCard)->Apply(measure);
BENCHMARK(importVCard)->Apply(measure);
BENCHMARK(importCsv)->Apply(measure);
BENCHMARK(rawSqliteInsert)->Apply(measure);
BENCHMARK(exportVCard)->Apply(measure);
