// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ProgramWindows.h"
#include "card/MainForm.h"
#include "options/OptionsFrm.h"
#include "output/FakePrintDialog.h"
#include "output/FakeSaveDialog.h"
#include "printing/PainterSurface.h"
#include "store/IniFile.h"
#include "support/Controls.h"
#include "support/FakeColorDialog.h"
#include "support/FakeServices.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace quillory::test {

// The program's real windows on a program folder of their own, with the desktop's dialogs and
// message boxes answered by the test. The session's autostart folder is a temporary one.
class OptionsFixture : public ::testing::Test, protected FakeServices
{
protected:
    OptionsFixture() : oldConfigHome_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
        clock.set(QDateTime(QDate(2026, 12, 15), QTime(9, 30, 10)));
    }
    ~OptionsFixture() override
    {
        windows.reset();
        qputenv("XDG_CONFIG_HOME", oldConfigHome_);
    }

    void start()
    {
        windows = std::make_unique<ProgramWindows>(
            state, services,
            ProgramWindows::Dialogs{printDialog, saveDialog, colorDialog, &PainterSurface::start});
        ASSERT_TRUE(windows->start());
        ASSERT_TRUE(QTest::qWaitFor([&] { return windows->card()->startFinished(); }));
    }
    // Ends the program's windows and starts them again on the same folder.
    void restart()
    {
        windows.reset();
        state = AppState();
        start();
    }
    MainForm& card() { return *windows->card(); }
    // The options window, loaded hidden when it is not loaded.
    OptionsFrm& options() { return windows->options(); }
    // The options window on the screen and active, as the Options command leaves it.
    OptionsFrm& shownOptions()
    {
        OptionsFrm& window = options();
        window.show();
        QApplication::setActiveWindow(&window);
        return window;
    }
    // Deleting a closed window waits for the event loop.
    void runDeferredDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString setting(const QString& section, const QString& key)
    {
        return ReadIni(section, key, program.settings());
    }
    void set(const QString& section, const QString& key, const QString& value)
    {
        WriteIni(section, key, value, program.settings());
    }
    QString autostartFile() const
    {
        return configHome.filePath(QStringLiteral("autostart/quillory.desktop"));
    }

    QTemporaryDir configHome;
    AppState state;
    FakePrintDialog printDialog;
    FakeSaveDialog saveDialog;
    FakeColorDialog colorDialog;
    std::unique_ptr<ProgramWindows> windows;

private:
    QByteArray oldConfigHome_;
};

} // namespace quillory::test
