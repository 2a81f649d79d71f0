// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke in the card's name box, from the key event to the filled card with the
// completed part selected, on books of 10,000 and 100,000 contacts.

#include "BenchApplication.h"
#include "BookGenerator.h"
#include "QuietDesktop.h"
#include "card/MainForm.h"
#include "reminders/basTimer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace quillory;
using namespace quillory::bench;

namespace {

void keystroke(benchmark::State& state)
{
    ensureApplication();
    const BookGenerator generator(int(state.range(0)));
    // Typed through the test key helper, which types ASCII letters only.
    QStringList names;
    for (const QString& name : generator.sampleNames(100)) {
        if (name.size() > 2 && name.at(0).unicode() < 0x80 && name.at(1).isLetter() &&
            name.at(1).unicode() < 0x80)
            names << name;
    }
    QuietProgram program(int(state.range(0)));
    AppState app;
    MainForm card(app, program.services, program.quiet);
    card.load();
    auto* nameBox = card.findChild<QLineEdit*>(QStringLiteral("txtWho"));
    if (!nameBox) {
        state.SkipWithError("The card has no name box txtWho");
        return;
    }
    qsizetype next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = names[next++ % names.size()];
        nameBox->clear();
        QTest::keyClick(nameBox, name.at(0).toLatin1());
        state.ResumeTiming();
        // The second letter: a lookup, the card filled and the rest of the name selected.
        QTest::keyClick(nameBox, name.at(1).toLatin1());
        benchmark::DoNotOptimize(nameBox->selectedText());
    }
}

BENCHMARK(keystroke)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
