// SPDX-License-Identifier: GPL-3.0-or-later
// The CardDAV client against a local Radicale, beside a minimal client (bench/
// dav_minimal_client.py: Python's http.client on one keep-alive connection) issuing the same
// requests: the first download of an address book of 10,000 cards (sync-collection listing and
// multiget in batches of 100), a look at an unchanged book (the collection's sync token), the
// upload of 2,000 new cards (PUT with If-None-Match). Requests and bytes of bodies are counters;
// the Quillory figures count the whole process's CPU time. QUILLORY_BENCH_DAV_CONTACTS and
// QUILLORY_BENCH_DAV_UPLOADS change the numbers. These measure the client layer; the whole sync
// (the engine and the book) is measured on top of it once it is there.

#include "BenchApplication.h"
#include "net/CardDavBook.h"
#include "net/HttpTransport.h"
#include "support/BuildFolders.h"
#include "support/DavServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace quillory;

namespace {

const QString user = QStringLiteral("bench");
const QString password = QStringLiteral("bench-pw");

int count(const char* variable, int fallback)
{
    const int value = qEnvironmentVariableIntValue(variable);
    return value > 0 ? value : fallback;
}

int contacts()
{
    return count("QUILLORY_BENCH_DAV_CONTACTS", 10000);
}

int uploads()
{
    return count("QUILLORY_BENCH_DAV_UPLOADS", 2000);
}

QByteArray card(const QString& uid, int i)
{
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%1\r\nFN:Name %2\r\nN:%2;Name;;;\r\n"
                          "TEL;TYPE=CELL:+1 555 %3\r\nEMAIL:name%2@example.com\r\n"
                          "ADR;TYPE=HOME:;;%2 Main Street;Springfield;;12345;USA\r\nEND:VCARD\r\n")
        .arg(uid, QString::number(i), QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')))
        .toUtf8();
}

// Radicale with the user's address book of contacts() cards, written straight into its
// storage and read once (Radicale builds its cache on the first listing), and an empty second
// address book for the uploads.
class Radicale
{
public:
    Radicale() : server_(test::DavServer::real(QStringLiteral("radicale"), user, password))
    {
        if (!server_.ready())
            throw std::runtime_error(server_.error().toStdString());
        const QString root =
            server_.folder() + QStringLiteral("/collections/collection-root/") + user;
        for (int i = 0; i < contacts(); ++i) {
            QFile file(QStringLiteral("%1/contacts/bench-%2.vcf").arg(root).arg(i));
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(card(QStringLiteral("bench-%1").arg(i), i)) < 0)
                throw std::runtime_error("cannot write the address book");
        }
        QDir(root).mkpath(QStringLiteral("uploads"));
        QFile props(root + QStringLiteral("/uploads/.Radicale.props"));
        if (!props.open(QIODevice::WriteOnly) || props.write(R"({"tag": "VADDRESSBOOK"})") < 0)
            throw std::runtime_error("cannot make the uploads' address book");
        props.close();
        // Radicale's first look at the cards takes minutes here, beyond the client's timeout.
        for (const char* operation : {"download", "state"}) {
            QProcess warmUp;
            warmUp.start(QStringLiteral("/usr/bin/python3"),
                         {test::sourceFile(QStringLiteral("bench/dav_minimal_client.py")),
                          addressBook().toString(), user, password, QLatin1String(operation)});
            if (!warmUp.waitForFinished(-1) || warmUp.exitCode() != 0)
                throw std::runtime_error("Radicale did not list the address book");
        }
    }

    QUrl addressBook() const { return server_.addressBook(); }
    QUrl uploads() const
    {
        return server_.root().resolved(QUrl(QStringLiteral("/%1/uploads/").arg(user)));
    }
    static DavCredentials credentials() { return {user, password, {}}; }

private:
    test::DavServer server_;
};

Radicale& radicale()
{
    ensureApplication();
    static Radicale server;
    return server;
}

void report(benchmark::State& state, int requests, qint64 sent, qint64 received)
{
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["requests"] = benchmark::Counter(requests, average);
    state.counters["bytes_sent"] = benchmark::Counter(double(sent), average);
    state.counters["bytes_received"] = benchmark::Counter(double(received), average);
}

// Runs the minimal client once and reports its own timing as the iteration's time.
void runMinimal(benchmark::State& state, const QUrl& url, const QStringList& operation,
                int& requests, qint64& sent, qint64& received)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{test::sourceFile(QStringLiteral("bench/dav_minimal_client.py")),
                              url.toString(), user, password}
                      << operation);
    process.waitForFinished(-1);
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    if (process.exitCode() != 0 || figures.size() != 4) {
        state.SkipWithError(process.readAllStandardError().constData());
        return;
    }
    state.SetIterationTime(figures[0].toDouble());
    requests += figures[1].toInt();
    sent += figures[2].toLongLong();
    received += figures[3].toLongLong();
}

void BM_DavDownload_Quillory(benchmark::State& state)
{
    const QUrl url = radicale().addressBook();
    int requests = 0;
    qint64 sent = 0, received = 0;
    for (auto _ : state) {
        HttpTransport http(Radicale::credentials());
        CardDavBook book(http, url, false);
        const RemoteChanges changes = book.changesSince({});
        QStringList hrefs;
        for (const RemoteCardTag& tag : changes.changed)
            hrefs.append(tag.href);
        const std::vector<RemoteCard> cards = book.fetch(hrefs);
        if (int(cards.size()) != contacts())
            state.SkipWithError("not every card came");
        requests += http.requests();
        sent += http.bytesSent();
        received += http.bytesReceived();
    }
    report(state, requests, sent, received);
}
BENCHMARK(BM_DavDownload_Quillory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_DavDownload_Minimal(benchmark::State& state)
{
    const QUrl url = radicale().addressBook();
    int requests = 0;
    qint64 sent = 0, received = 0;
    for (auto _ : state)
        runMinimal(state, url, {QStringLiteral("download")}, requests, sent, received);
    report(state, requests, sent, received);
}
BENCHMARK(BM_DavDownload_Minimal)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// What a sync with nothing changed costs: one look at the collection's token, on a new
// connection as each sync makes.
void BM_DavNoChange_Quillory(benchmark::State& state)
{
    const QUrl url = radicale().addressBook();
    int requests = 0;
    qint64 sent = 0, received = 0;
    for (auto _ : state) {
        HttpTransport http(Radicale::credentials());
        CardDavBook book(http, url, false);
        benchmark::DoNotOptimize(book.stateToken());
        requests += http.requests();
        sent += http.bytesSent();
        received += http.bytesReceived();
    }
    report(state, requests, sent, received);
}
BENCHMARK(BM_DavNoChange_Quillory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_DavNoChange_Minimal(benchmark::State& state)
{
    const QUrl url = radicale().addressBook();
    int requests = 0;
    qint64 sent = 0, received = 0;
    for (auto _ : state)
        runMinimal(state, url, {QStringLiteral("state")}, requests, sent, received);
    report(state, requests, sent, received);
}
BENCHMARK(BM_DavNoChange_Minimal)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

// New cards into the second address book, under new UIDs each time.
void BM_DavUpload_Quillory(benchmark::State& state)
{
    const QUrl url = radicale().uploads();
    int round = 0;
    int requests = 0;
    qint64 sent = 0, received = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HttpTransport http(Radicale::credentials());
        CardDavBook book(http, url, false);
        std::vector<std::pair<QString, QByteArray>> cards;
        for (int i = 0; i < uploads(); ++i) {
            const QString uid = QStringLiteral("quillory-%1-%2").arg(round).arg(i);
            cards.emplace_back(book.hrefFor(uid), card(uid, i));
        }
        ++round;
        state.ResumeTiming();
        for (const auto& [href, text] : cards)
            book.create(href, text);
        requests += http.requests();
        sent += http.bytesSent();
        received += http.bytesReceived();
    }
    report(state, requests, sent, received);
}
BENCHMARK(BM_DavUpload_Quillory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_DavUpload_Minimal(benchmark::State& state)
{
    const QUrl url = radicale().uploads();
    int round = 0;
    int requests = 0;
    qint64 sent = 0, received = 0;
    for (auto _ : state)
        runMinimal(state, url,
                   {QStringLiteral("upload"), QString::number(uploads()),
                    QStringLiteral("minimal-%1").arg(round++)},
                   requests, sent, received);
    report(state, requests, sent, received);
}
BENCHMARK(BM_DavUpload_Minimal)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

} // namespace
