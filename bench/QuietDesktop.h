// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stand-ins for the desktop in the benchmarks: nothing is shown, played or opened.

#include "BookGenerator.h"
#include "shared/FormHost.h"
#include "shared/Services.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QTemporaryDir>

namespace quillory::bench {

// Nothing a benchmark runs may show or start anything.
struct QuietTray final : TrayIcon
{
    // The tray reports itself as neither available nor shown, and add() drops its callback, so no
    // tray action ever reaches the program.
    bool available() const override { return false; }
    void add(const QIcon&, const QString&, std::function<void(Action)>) override {}
    void remove() override {}
    void setTip(const QString&) override {}
    bool shown() const override { return false; }
};

// One object without state plays seven roles. QuietProgram hands it to Services six times, and
// benchmarks pass it separately as the FormHost.
struct Quiet final : MessageBoxes, Clock, ScreenInfo, MailOpener, HelpOpener, SoundPlayer, FormHost
{
    // Answers at once, so a message box cannot hold up a run waiting for a click.
    Answer show(const QString&, Style, const QString&) override { return Answer::Ok; }
    // The clock stands still at one moment, so date-dependent work is the same on every run and
    // the day never changes during one.
    QDateTime now() const override { return QDateTime(QDate(2026, 6, 30), QTime(10, 0)); }
    QRect geometry() const override { return {0, 0, 1024, 768}; }
    QRect available() const override { return geometry(); }
    // 1440 twips to the inch divided by 15 gives a screen of 96 pixels to the inch.
    double twipsPerPixel() const override { return 15; }
    void open(const QUrl&) override {}
    void showContents(const QString&) override {}
    void playToEnd(const QString&) override {}
    void showOptions() override {}
    void showBrowser(bool) override {}
    void unloadBrowser() override {}
    void unloadOptions() override {}
    bool exportCsv() override { return false; }
    void endProgram() override {}
    void clearReminderEnable() override {}
    void showReminderPopup() override {}
    void keepCardOnTop() override {}
};

// A program folder of its own holding a copy of a generated book, and the services on it.
struct QuietProgram
{
    explicit QuietProgram(int contacts)
    {
        // QFile::copy does not create directories, so the system folder must exist first. The copy
        // lets a benchmark change its book without touching the generated one, which later runs
        // use again.
        QDir(folder.path()).mkpath("system");
        QFile::copy(BookGenerator(contacts).path(), folder.filePath("system/phonedata.mdb"));
    }

    // Members are built in the order declared: the folder comes first because the lock, the
    // settings and the services take their paths from it. Destruction runs in reverse, so the
    // directory is removed after everything that uses it is gone.
    QTemporaryDir folder;
    Quiet quiet;
    QuietTray tray;
    SingleInstance instance{folder.filePath("system/quillory.lock")};
    Settings settings{ProgramFolder(folder.path()).settings()};
    Services services{ProgramFolder(folder.path()),
                      quiet,
                      quiet,
                      quiet,
                      instance,
                      tray,
                      quiet,
                      quiet,
                      quiet,
                      settings};
};

} // namespace quillory::bench
