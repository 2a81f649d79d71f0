// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke in the card's name box, from the key event to the filled card with the
// completed part selected, on books of 10,000 and 100,000 contacts; and the same on the book of
// 10,000 while the tray program's sync sends it to a local Radicale (its first sync, every
// contact uploaded, each in a transaction of its own): set beside keystroke/10000, it shows what
// a running sync costs the card.

#include "BenchApplication.h"
#include "BookGenerator.h"
#include "QuietDesktop.h"
#include "app/CardStartup.h"
#include "card/MainForm.h"
#include "store/Database.h"
#include "support/DavServer.h"
#include "sync/SyncStore.h"
#include "syncwindow/BackgroundSync.h"
#include "syncwindow/SyncRunner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

using namespace quillory;
using namespace quillory::bench;

namespace {

// Names whose first two letters the test key helper can type (ASCII letters only).
QStringList typableNames(const BookGenerator& generator)
{
    QStringList names;
    for (const QString& name : generator.sampleNames(100)) {
        if (name.size() > 2 && name.at(0).unicode() < 0x80 && name.at(1).isLetter() &&
            name.at(1).unicode() < 0x80)
            names << name;
    }
    return names;
}

// Types the first two letters of the next name; only the second is timed.
void typeSecondLetters(benchmark::State& state, QLineEdit& nameBox, const QStringList& names,
                       const std::function<bool()>& stillMeasuring)
{
    qsizetype next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!stillMeasuring()) {
            state.SkipWithError("The sync ended before the keystrokes did");
            break;
        }
        const QString name = names[next++ % names.size()];
        nameBox.clear();
        QTest::keyClick(&nameBox, name.at(0).toLatin1());
        state.ResumeTiming();
        // The second letter: a lookup, the card filled and the rest of the name selected.
        QTest::keyClick(&nameBox, name.at(1).toLatin1());
        benchmark::DoNotOptimize(nameBox.selectedText());
    }
}

// The local server stands in for one on another machine: its processes (children of this
// one) are made the least urgent, so they do not take the processor from the card as a remote
// server could not.
void yieldToTheCard()
{
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold spaces, so read after its ')'.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == getpid())
            setpriority(PRIO_PROCESS, id_t(entry.toInt()), 19);
    }
}

void keystroke(benchmark::State& state)
{
    ensureApplication();
    const QStringList names = typableNames(BookGenerator(int(state.range(0))));
    QuietProgram program(int(state.range(0)));
    AppState app;
    MainForm card(app, program.services, program.quiet);
    CardStartup startup(app, program.services, program.quiet);
    startup.start(card);
    auto* nameBox = card.findChild<QLineEdit*>(QStringLiteral("txtWho"));
    if (!nameBox) {
        state.SkipWithError("The card has no name box txtWho");
        return;
    }
    typeSecondLetters(state, *nameBox, names, [] { return true; });
}

void keystrokeWhileSyncing(benchmark::State& state)
{
    ensureApplication();
    const QString user = QStringLiteral("bench"), password = QStringLiteral("bench-pw");
    test::DavServer server(test::DavServer::real(QStringLiteral("radicale"), user, password));
    if (!server.ready()) {
        state.SkipWithError(server.error().toStdString().c_str());
        return;
    }
    yieldToTheCard();
    const QStringList names = typableNames(BookGenerator(int(state.range(0))));
    QuietProgram program(int(state.range(0)));
    {
        const auto book = Database::open(program.services.folder.database());
        SyncAccount account;
        account.url = server.addressBook().toString();
        account.user = user;
        account.addressBook = QStringLiteral("contacts");
        account.passwordCommand = QStringLiteral("printf '%1\\n'").arg(password);
        SyncStore(*book).setAccount(account);
    }
    AppState app;
    MainForm card(app, program.services, program.quiet);
    CardStartup startup(app, program.services, program.quiet);
    startup.start(card);
    auto* nameBox = card.findChild<QLineEdit*>(QStringLiteral("txtWho"));
    if (!nameBox || !card.backgroundSync()) {
        state.SkipWithError("The card has no name box txtWho or no background sync");
        return;
    }
    // The card's own runner, as the tray program runs it. The sync is still going when the
    // card closes: the runner is left to end with the process, as at the program's end.
    SyncRunner& runner = card.backgroundSync()->runner();
    if (!runner.requestSync(false)) {
        state.SkipWithError("The sync did not start");
        return;
    }
    typeSecondLetters(state, *nameBox, names, [&runner] { return runner.running(); });
}

BENCHMARK(keystroke)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(keystrokeWhileSyncing)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
