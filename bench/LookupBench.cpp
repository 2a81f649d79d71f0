// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the card finds contacts in books of 1,000 to 100,000, next to raw SQLite doing the
// same range search on the same file. Each figure is the median of several repetitions; the
// summary after the run sets every one against the raw SQLite 2-letter lookup.

#include "BookGenerator.h"
#include "store/ContactColumn.h"
#include "store/ContactQueries.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <iterator>
#include <map>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace quillory;

namespace {

const int bookSizes[] = {1000, 10000, 100000};
// Lookups cycle through this many names of the book, so no figure rests on one lucky name.
// Every repetition runs the whole cycle the same number of times, so each weighs the names alike.
constexpr int sampleCount = 100;
constexpr int cyclesPerRepetition = 2;

struct Book
{
    QString path;
    QStringList names;
};

const Book& book(int contacts)
{
    static std::map<int, Book> books;
    auto found = books.find(contacts);
    if (found == books.end()) {
        const BookGenerator generator(contacts);
        found = books.emplace(contacts, Book{generator.path(), generator.sampleNames(sampleCount)})
                    .first;
    }
    return found->second;
}

QStringList prefixes(const Book& book, int letters)
{
    QStringList result;
    for (const QString& name : book.names)
        result << name.left(letters);
    return result;
}

QString firstRowName(Recordset& result)
{
    return result.eof() ? QString() : result.field(ColName).value().toString();
}

// As the card looks up on every keystroke: a new connection, then the first match.
void prefixLookup(benchmark::State& state, int letters)
{
    const Book& contacts = book(int(state.range(0)));
    const QStringList typed = prefixes(contacts, letters);
    qsizetype next = 0;
    // As on the card, each keystroke's connection and result replace the previous ones, which
    // stay open until then.
    std::shared_ptr<Database> db = Database::open(contacts.path);
    std::unique_ptr<Recordset> result;
    for (auto _ : state) {
        db = Database::open(contacts.path);
        result = db->openRecordset(ContactQueries::prefixLookup(typed[next]));
        benchmark::DoNotOptimize(firstRowName(*result));
        next = (next + 1) % typed.size();
    }
}

void exactLookup(benchmark::State& state)
{
    const Book& contacts = book(int(state.range(0)));
    const auto db = Database::open(contacts.path);
    qsizetype next = 0;
    for (auto _ : state) {
        const auto result = db->openRecordset(ContactQueries::exactLookup(contacts.names[next]));
        benchmark::DoNotOptimize(firstRowName(*result));
        next = (next + 1) % contacts.names.size();
    }
}

// What the program does as it starts: open the book and stand on its first contact.
void allContacts(benchmark::State& state)
{
    const Book& contacts = book(int(state.range(0)));
    for (auto _ : state) {
        const auto db = Database::open(contacts.path);
        const auto result = db->openRecordset(ContactQueries::prefixLookup(QString()));
        benchmark::DoNotOptimize(firstRowName(*result));
    }
}

// The least any 2-letter lookup can cost: SQLite alone, a new connection (the previous one still
// open, as for the card's lookups), the name index.
void rawSqlite(benchmark::State& state)
{
    const Book& contacts = book(int(state.range(0)));
    std::vector<std::pair<QByteArray, QByteArray>> ranges;
    for (const QString& prefix : prefixes(contacts, 2)) {
        QString upper = prefix.toLower();
        upper.back() = QChar(upper.back().unicode() + 1);
        ranges.emplace_back(prefix.toLower().toUtf8(), upper.toUtf8());
    }
    const QByteArray file = contacts.path.toUtf8();
    const char* const sql = "SELECT name FROM pdata WHERE name >= ?1 COLLATE NOCASE AND "
                            "name < ?2 COLLATE NOCASE ORDER BY name COLLATE NOCASE LIMIT 1";
    size_t next = 0;
    sqlite3* previous = nullptr;
    sqlite3_open_v2(file.constData(), &previous, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_stmt* select = nullptr;
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, sql, -1, &select, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_close(db);
            break;
        }
        const auto& [lower, upper] = ranges[next];
        sqlite3_bind_text(select, 1, lower.constData(), int(lower.size()), SQLITE_STATIC);
        sqlite3_bind_text(select, 2, upper.constData(), int(upper.size()), SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(select, 0));
        sqlite3_finalize(select);
        sqlite3_close(previous);
        previous = db;
        next = (next + 1) % ranges.size();
    }
    sqlite3_close(previous);
}

struct Figure
{
    const char* name;
    const char* label;
};

const Figure figures[] = {
    {"prefix_1", "prefix lookup, 1 letter"},    {"prefix_2", "prefix lookup, 2 letters"},
    {"prefix_4", "prefix lookup, 4 letters"},   {"exact", "exact lookup, open connection"},
    {"all_contacts", "all contacts, start-up"}, {"raw_sqlite_2", "raw SQLite, 2 letters"},
};
const char* const baseline = "raw_sqlite_2";

// The console output as usual, plus each figure's median kept for the summary.
class SummaryReporter final : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that output kept in a file reads cleanly.
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Only the lookups have a book size; other benchmarks run with this reporter too.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                !run.error_occurred && !run.run_name.args.empty())
                medians_[{run.run_name.function_name, std::stoi(run.run_name.args)}] =
                    run.GetAdjustedRealTime();
        }
    }

    void printSummary() const
    {
        std::printf("\nMedian time per lookup in microseconds, and its ratio to raw SQLite "
                    "with the same 2-letter prefixes\n");
        std::printf("%9s  %-30s %12s %10s\n", "contacts", "lookup", "median us", "x raw");
        for (int size : bookSizes) {
            const double raw = median(baseline, size);
            for (const Figure& figure : figures) {
                const double time = median(figure.name, size);
                if (time >= 0)
                    std::printf("%9d  %-30s %12.1f %10.2f\n", size, figure.label, time,
                                raw > 0 ? time / raw : 0.0);
            }
        }
        const int largest = bookSizes[std::size(bookSizes) - 1];
        const double prefix = median("prefix_2", largest);
        const double raw = median(baseline, largest);
        const double start = median("all_contacts", largest);
        if (prefix < 0 || raw <= 0 || start < 0)
            return;
        std::printf("\nGoals at %d contacts:\n", largest);
        std::printf("  2-letter prefix lookup under 2000 us: %s (%.1f us)\n",
                    prefix < 2000 ? "met" : "MISSED", prefix);
        std::printf("  2-letter prefix lookup within 5x raw SQLite: %s (%.2fx)\n",
                    prefix < 5 * raw ? "met" : "MISSED", prefix / raw);
        std::printf("  start-up all-contacts lookup under 20000 us: %s (%.1f us)\n",
                    start < 20000 ? "met" : "MISSED", start);
    }

private:
    double median(const std::string& name, int size) const
    {
        const auto found = medians_.find({name, size});
        return found == medians_.end() ? -1 : found->second;
    }

    std::map<std::pair<std::string, int>, double> medians_;
};

void measure(benchmark::internal::Benchmark* benchmark)
{
    for (int size : bookSizes)
        benchmark->Arg(size);
    benchmark->Iterations(cyclesPerRepetition * sampleCount)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Books are made (or found from an earlier run) before anything is timed.
    for (int size : bookSizes) {
        std::fprintf(stderr, "Book of %d contacts: ", size);
        std::fprintf(stderr, "%s\n", qPrintable(book(size).path));
    }

    measure(benchmark::RegisterBenchmark("prefix_1", prefixLookup, 1));
    measure(benchmark::RegisterBenchmark("prefix_2", prefixLookup, 2));
    measure(benchmark::RegisterBenchmark("prefix_4", prefixLookup, 4));
    measure(benchmark::RegisterBenchmark("exact", exactLookup));
    measure(benchmark::RegisterBenchmark("all_contacts", allContacts));
    measure(benchmark::RegisterBenchmark(baseline, rawSqlite));

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
