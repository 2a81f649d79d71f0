// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the browser opens and re-sorts on books of 10,000 and 100,000 contacts, and how fast
// the CSV export runs next to the sqlite3 shell writing the same columns of the same file.
// Each figure is the median of several repetitions.

#include "BenchApplication.h"
#include "BookGenerator.h"
#include "output/DBBrowse.h"
#include "output/ExportCsv.h"
#include "platform/DesktopMailOpener.h"
#include "platform/HelpViewer.h"
#include "platform/QtPrintDialog.h"
#include "platform/QtScreenInfo.h"
#include "platform/QtSoundPlayer.h"
#include "platform/QtTrayIcon.h"
#include "platform/SaveDialog.h"
#include "platform/SingleInstance.h"
#include "platform/SystemClock.h"
#include "reminders/basTimer.h"
#include "shared/AppState.h"
#include "shared/Services.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>

using namespace quillory;

namespace {

const int bookSizes[] = {10000, 100000};

// A program folder around a generated book, so the browser and the export find it where they
// always look.
class BenchFolder final
{
public:
    explicit BenchFolder(int contacts) : folder_(dir_.path())
    {
        QDir(dir_.path()).mkpath(QStringLiteral("system"));
        QFile::copy(BookGenerator(contacts).path(), folder_.database());
    }
    const ProgramFolder& folder() const { return folder_; }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    ProgramFolder folder_;
};

const BenchFolder& benchFolder(int contacts)
{
    static std::map<int, std::unique_ptr<BenchFolder>> folders;
    auto& folder = folders[contacts];
    if (!folder)
        folder = std::make_unique<BenchFolder>(contacts);
    return *folder;
}

// The success message is answered at once; no one is there to close it.
class SilentMessages final : public MessageBoxes
{
public:
    int show(const QString&, int, const QString&) override { return AnswerOk; }
};

class FixedSavePath final : public SaveDialog
{
public:
    explicit FixedSavePath(QString path) : path_(std::move(path)) {}
    QString askSavePath(QWidget*, const QString&, const QString&) override { return path_; }

private:
    QString path_;
};

// The desktop services as the program has them, around one generated book.
struct Desktop
{
    explicit Desktop(int contacts) : bench(benchFolder(contacts)) {}

    const BenchFolder& bench;
    SilentMessages messages;
    SystemClock clock;
    QtScreenInfo screen;
    SingleInstance instance{bench.file(QStringLiteral("quillory.lock"))};
    QtTrayIcon tray;
    DesktopMailOpener mail{messages};
    HelpViewer help{messages};
    QtSoundPlayer sound;
    basTimer timers;
    Services services{bench.folder(), messages, clock, screen, instance,
                      tray,           mail,     help,  sound,  timers};
    AppState state;
    QtPrintDialog printDialog;
};

// Construct the window and fill its grid from the book, as the browse button does.
void browseOpen(benchmark::State& state)
{
    ensureApplication();
    Desktop desktop(int(state.range(0)));
    for (auto _ : state) {
        auto* browser = new DBBrowse(desktop.state, desktop.services, desktop.printDialog);
        const auto* grid = browser->findChild<QTableView*>(QStringLiteral("GrdBrowse"));
        benchmark::DoNotOptimize(grid ? grid->model()->rowCount() : -1);
        state.PauseTiming();
        delete browser;
        state.ResumeTiming();
    }
}

// Switch between the two orders, each a fresh read of the book.
void browseSort(benchmark::State& state)
{
    ensureApplication();
    Desktop desktop(int(state.range(0)));
    DBBrowse browser(desktop.state, desktop.services, desktop.printDialog);
    auto* sort = browser.findChild<QComboBox*>(QStringLiteral("comboSort"));
    auto* grid = browser.findChild<QTableView*>(QStringLiteral("GrdBrowse"));
    if (!sort || !grid) {
        state.SkipWithError("The browser has no comboSort or no GrdBrowse");
        return;
    }
    int next = 1;
    for (auto _ : state) {
        sort->setCurrentIndex(next);
        browser.comboSortClick();
        benchmark::DoNotOptimize(grid->model()->rowCount());
        next = 1 - next;
    }
}

void exportCsv(benchmark::State& state)
{
    ensureApplication();
    Desktop desktop(int(state.range(0)));
    FixedSavePath dialog(desktop.bench.file(QStringLiteral("export.csv")));
    for (auto _ : state) {
        if (!ExportCsv(desktop.state, desktop.services, dialog)) {
            state.SkipWithError("export failed");
            break;
        }
    }
}

// The same fourteen columns of the same file, written by the sqlite3 shell.
void sqlite3Csv(benchmark::State& state)
{
    const BenchFolder& bench = benchFolder(int(state.range(0)));
    const QString command =
        QStringLiteral("sqlite3 -csv -header '%1' 'SELECT name, phone, wphone, mphone, email, "
                       "email2, street, city, state, zip, country, icq, bday, notes FROM pdata' "
                       "> '%2'")
            .arg(bench.folder().database(), bench.file(QStringLiteral("sqlite3.csv")));
    const QByteArray shell = command.toLocal8Bit();
    for (auto _ : state) {
        if (std::system(shell.constData()) != 0) {
            state.SkipWithError("sqlite3 failed");
            break;
        }
    }
}

void measure(benchmark::internal::Benchmark* benchmark)
{
    for (int size : bookSizes)
        benchmark->Arg(size);
    benchmark->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(browseOpen)->Apply(measure);
BENCHMARK(browseSort)->Apply(measure);
BENCHMARK(exportCsv)->Apply(measure);
BENCHMARK(sqlite3Csv)->Apply(measure);
