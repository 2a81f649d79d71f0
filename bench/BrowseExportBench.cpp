// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the browser opens to its first painted rows, re-sorts and scrolls to its end on books
// of 100,000 and 1,000,000 contacts, with the memory it takes; how long the first opening takes
// to key every name of such a book; how fast the CSV export runs next to the sqlite3 shell
// writing the same columns of the same file. Each figure is the median of several repetitions.

#include "BenchApplication.h"
#include "BookGenerator.h"
#include "output/DBBrowse.h"
#include "output/ExportCsv.h"
#include "platform/HelpViewer.h"
#include "platform/QtScreenInfo.h"
#include "platform/QtSoundPlayer.h"
#include "platform/QtTrayIcon.h"
#include "platform/SaveDialog.h"
#include "printing/PainterSurface.h"
#include "printing/QtPrintDialog.h"
#include "shared/AppState.h"
#include "shared/Services.h"
#include "store/Database.h"
#include "store/NameCollation.h"
#include "store/NameOrder.h"
#include "system/DesktopMailOpener.h"
#include "system/SingleInstance.h"
#include "system/SystemClock.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>

using namespace quillory;

namespace {

const int exportSizes[] = {10000, 100000};
const int browserSizes[] = {100000, 1000000};

// The process's resident memory now, and the most it has held, in MB.
double residentMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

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
    Answer show(const QString&, Style, const QString&) override { return Answer::Ok; }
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
    QtSoundPlayer sound{bench.folder().soundOutput()};
    Settings settings{bench.folder().settings()};
    Services services{bench.folder(), messages, clock, screen, instance,
                      tray,           mail,     help,  sound,  settings};
    AppState state;
    QtPrintDialog printDialog;
};

// Shows the window and paints its grid's rows.
void showPainted(DBBrowse& browser)
{
    browser.show();
    if (!QTest::qWaitForWindowExposed(&browser))
        qFatal("the browser was never shown");
    auto* grid = browser.findChild<QTableView*>(QStringLiteral("GrdBrowse"));
    if (grid)
        grid->viewport()->repaint();
}

// Construct the window, fill its grid from the book and paint its first rows, as the browse
// button does. The book's names are keyed once before (keyNames measures that).
void browseOpen(benchmark::State& state)
{
    ensureApplication();
    Desktop desktop(int(state.range(0)));
    delete new DBBrowse(desktop.state, desktop.services, desktop.printDialog,
                        &PainterSurface::start);
    const double idle = residentMb("VmRSS:");
    double added = 0;
    for (auto _ : state) {
        auto* browser = new DBBrowse(desktop.state, desktop.services, desktop.printDialog,
                                     &PainterSurface::start);
        showPainted(*browser);
        state.PauseTiming();
        added = std::max(added, residentMb("VmRSS:") - idle);
        delete browser;
        state.ResumeTiming();
    }
    state.counters["rss_added_MB"] = added;
    state.counters["peak_rss_MB"] = residentMb("VmHWM:");
}

// The first opening of a book whose names were never keyed (or keyed for another language).
void keyNames(benchmark::State& state)
{
    const BenchFolder& bench = benchFolder(int(state.range(0)));
    const QString copy = bench.file(QStringLiteral("unkeyed.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        QFile::copy(BookGenerator(int(state.range(0))).path(), copy);
        const auto database = Database::open(copy);
        state.ResumeTiming();
        NameOrder::refresh(*database, NameCollation());
    }
}

// From the top of an open browser to its last row, painted.
void browseScrollToEnd(benchmark::State& state)
{
    ensureApplication();
    Desktop desktop(int(state.range(0)));
    DBBrowse browser(desktop.state, desktop.services, desktop.printDialog, &PainterSurface::start);
    showPainted(browser);
    auto* grid = browser.findChild<QTableView*>(QStringLiteral("GrdBrowse"));
    if (!grid) {
        state.SkipWithError("The browser has no GrdBrowse");
        return;
    }
    const double idle = residentMb("VmRSS:");
    int painted = 0;
    for (auto _ : state) {
        grid->scrollToBottom();
        grid->viewport()->repaint();
        painted = grid->rowAt(grid->viewport()->height() - 1);
        state.PauseTiming();
        grid->scrollToTop();
        grid->viewport()->repaint();
        state.ResumeTiming();
    }
    state.counters["rss_added_MB"] = residentMb("VmRSS:") - idle;
    state.counters["last_row_shown"] = painted;
}

// Switch between the two orders, each a fresh read of the book.
void browseSort(benchmark::State& state)
{
    ensureApplication();
    Desktop desktop(int(state.range(0)));
    DBBrowse browser(desktop.state, desktop.services, desktop.printDialog, &PainterSurface::start);
    auto* sort = browser.findChild<QComboBox*>(QStringLiteral("comboSort"));
    auto* grid = browser.findChild<QTableView*>(QStringLiteral("GrdBrowse"));
    if (!sort || !grid) {
        state.SkipWithError("The browser has no comboSort or no GrdBrowse");
        return;
    }
    int next = 1;
    showPainted(browser);
    for (auto _ : state) {
        sort->setCurrentIndex(next);
        browser.comboSortClick();
        grid->viewport()->repaint();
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

void measureSizes(benchmark::internal::Benchmark* benchmark, const int* sizes, int count)
{
    for (int i = 0; i < count; ++i)
        benchmark->Arg(sizes[i]);
    benchmark->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

void measureBrowser(benchmark::internal::Benchmark* benchmark)
{
    measureSizes(benchmark, browserSizes, int(std::size(browserSizes)));
}

void measureExport(benchmark::internal::Benchmark* benchmark)
{
    measureSizes(benchmark, exportSizes, int(std::size(exportSizes)));
}

} // namespace

BENCHMARK(browseOpen)->Apply(measureBrowser);
BENCHMARK(browseSort)->Apply(measureBrowser);
BENCHMARK(browseScrollToEnd)->Apply(measureBrowser);
BENCHMARK(keyNames)->Apply(measureBrowser)->Iterations(1);
BENCHMARK(exportCsv)->Apply(measureExport);
BENCHMARK(sqlite3Csv)->Apply(measureExport);
