// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the card with a contact whose note is one line of 100,000 or 1,000,000 characters:
// the keystroke that finds the contact, from the key event to the card painted.

#include "BenchApplication.h"
#include "QuietDesktop.h"
#include "app/CardStartup.h"
#include "card/MainForm.h"
#include "store/Database.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace quillory;
using namespace quillory::bench;

namespace {

// The note goes into the book before the card starts, so the card's lookups can find it. Each pass
// types "q" untimed and then times "x", so the figure covers the step from a one-letter to a
// two-letter prefix, with the repaint that follows.
void longNote(benchmark::State& state)
{
    ensureApplication();
    QuietProgram program(1000);
    QString note;
    while (note.size() < state.range(0))
        note += QStringLiteral("word ");
    // The loop adds five characters at a time and may overshoot by up to four, which this cuts
    // off. 100,000 is 20,000 whole repeats, so nothing is cut there.
    note.truncate(state.range(0));
    Database::open(program.folder.filePath("system/phonedata.mdb"))
        ->execute("INSERT INTO pdata (name, phone, notes, rmdate) VALUES (?, ?, ?, '0')",
                  {QStringLiteral("Qxqz Longnote"), QStringLiteral("555-0100"), note});
    AppState app;
    MainForm card(app, program.services, program.quiet);
    CardStartup startup(app, program.services, program.quiet);
    startup.start(card);
    card.cmdExpandClick(); // the notes box on the screen
    auto* nameBox = card.findChild<QLineEdit*>(QStringLiteral("txtWho"));
    auto* notes = card.findChild<QPlainTextEdit*>(QStringLiteral("txtNotes"));
    if (!nameBox || !notes) {
        state.SkipWithError("The card has no name box txtWho or notes box txtNotes");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the box makes each pass start from the same state. Without it, later letters
        // would be typed into the name found by the pass before.
        nameBox->clear();
        QTest::keyClick(nameBox, 'q');
        state.ResumeTiming();
        QTest::keyClick(nameBox, 'x');
        // repaint() paints before it returns, so the painting falls inside the timed part instead
        // of waiting for an event loop that does not run here.
        card.repaint();
        benchmark::DoNotOptimize(notes->document()->characterCount());
    }
    // Two letters were typed, so the full name can be in the box only if the lookup completed it.
    // This looks at the state after the last pass.
    if (nameBox->text() != QLatin1String("Qxqz Longnote"))
        state.SkipWithError("The keystroke did not find the contact with the long note");
}

BENCHMARK(longNote)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
