// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/Database.h"
#include "support/Controls.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeScreen.h"
#include "support/TempProgramFolder.h"
#include "sync/SyncStore.h"
#include "syncwindow/FakeSyncBackend.h"
#include "syncwindow/SyncRunner.h"
#include "syncwindow/SyncWindow.h"

#include <QPointer>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace quillory::test {

// A real Sync window on a real book in a folder of its own, its runner on a thread of its own,
// with a fake server and keyring.
class SyncWindowFixture : public ::testing::Test
{
protected:
    SyncWindowFixture() : runner(new SyncRunner(program.database(), backend))
    {
        runner->moveToThread(&thread);
        thread.start();
    }
    ~SyncWindowFixture() override
    {
        delete window;
        thread.quit();
        thread.wait();
        delete runner;
    }

    void open()
    {
        window =
            new SyncWindow(Database::open(program.database()), *runner, backend, messages, screen);
        window->show();
        QApplication::setActiveWindow(window);
    }

    template <class T> T* find(const char* name) { return &control<T>(*window, name); }

    // The sync tables as the engine reads them, through a connection of the test's own.
    SyncStore store() { return SyncStore(*book); }

    TempProgramFolder program;
    FakeMessageBoxes messages;
    FakeScreen screen;
    FakeSyncBackend backend;
    QThread thread;
    SyncRunner* runner;
    QPointer<SyncWindow> window;
    std::shared_ptr<Database> book = Database::open(program.database());
};

} // namespace quillory::test
