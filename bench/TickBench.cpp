// SPDX-License-Identifier: GPL-3.0-or-later
// What the one-second tick costs a book of 100,000 contacts while nothing is due: once today's
// birthdays have been announced, and on a day with none to announce, when the tick queries the
// book every second. CPU time, since the tick's cost is the share of a core it takes all day.

#include "BookGenerator.h"
#include "QuietDesktop.h"
#include "reminders/ReminderCheck.h"
#include "shared/FormHost.h"
#include "shared/Services.h"
#include "store/IniFile.h"
#include "system/DateTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quillory;
using namespace quillory::bench;

namespace {

void tick(benchmark::State& state, bool announced)
{
    QuietProgram program(100000);
    const Services& services = program.services;
    const Quiet& quiet = program.quiet;
    AppState app;
    ReminderCheck check(app, services, program.quiet);
    const QString settings = services.folder.settings();
    WriteIni("Reminder", "Enabled", "0", settings);
    WriteIni("SysInfo", "LastDateChk", DateTexts::shortDate(quiet.now().date()), settings);
    WriteIni("SysInfo", "DateChk", announced ? "1" : "0", settings);
    // The card keeps its own connection open all day, as here.
    const auto cardConnection = Database::open(services.folder.database());
    if (!announced) {
        // Nobody born today asked to be reminded, so every tick queries and finds no one.
        cardConnection->execute(QStringLiteral("UPDATE pdata SET rmdate = '0' WHERE shbday = ?1"),
                                {DateTexts::dayKey(quiet.now().date())});
    }
    for (auto _ : state)
        check.tick();
}

void alreadyAnnounced(benchmark::State& state)
{
    tick(state, true);
}

void noneToAnnounce(benchmark::State& state)
{
    tick(state, false);
}

BENCHMARK(alreadyAnnounced)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(noneToAnnounce)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
