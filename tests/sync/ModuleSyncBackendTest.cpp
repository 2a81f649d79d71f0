// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/ModuleSyncBackend.h"

#include "dav/DavError.h"
#include "store/Database.h"
#include "support/BuildFolders.h"
#include "support/TempProgramFolder.h"
#include "sync/PasswordError.h"

#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillory;

namespace {

void ignoreWarnings(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

// The server and the keyring come from the sync module at the first call. A module that is
// missing, or a file that is no sync module, is said by each call in its own way, naming the
// file, and nothing crashes.
TEST(ModuleSyncBackendTest, ReachesTheServerThroughTheModuleOrSaysWhyNot)
{
    test::TempProgramFolder folder;
    const auto book = Database::open(folder.database());
    QTemporaryDir scratch;
    const QString notAModule = scratch.filePath(QStringLiteral("libquillory_sync.so"));
    {
        QFile file(notAModule);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a module\n");
    }
    struct Case
    {
        const char* name;
        QString module;
        bool loads;
    };
    const Case cases[] = {
        {"the built module", test::programFile(QStringLiteral("modules/libquillory_sync.so")),
         true},
        {"no module there", scratch.filePath(QStringLiteral("missing.so")), false},
        {"a file that is no module", notAModule, false},
        {"the sound module", test::programFile(QStringLiteral("modules/libquillory_sound.so")),
         false},
    };
    const QtMessageHandler previous = qInstallMessageHandler(ignoreWarnings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleSyncBackend backend(c.module);
        const auto notLoaded = [&](const QString& said) {
            return said.contains(QStringLiteral("could not be loaded")) && said.contains(c.module);
        };

        // The module's sync finds no account in a new book.
        const SyncJobResult run = backend.sync(*book, SyncOptions{});
        EXPECT_EQ(run.outcome.status, 1);
        EXPECT_EQ(notLoaded(run.outcome.summary), !c.loads) << run.outcome.summary.toStdString();
        if (c.loads) {
            EXPECT_EQ(run.outcome.summary, QStringLiteral("no sync account is set up"));
        }

        // Nothing listens on port 1: the module's transport gets no answer.
        try {
            backend.findAddressBooks(
                QStringLiteral("http://127.0.0.1:1/"),
                DavCredentials{QStringLiteral("ann"), QStringLiteral("pw"), QString()});
            ADD_FAILURE() << "a search without a server found address books";
        } catch (const DavError& error) {
            EXPECT_EQ(error.kind(), DavError::Kind::Network);
            EXPECT_EQ(notLoaded(error.message()), !c.loads) << error.message().toStdString();
        }

        if (!c.loads) {
            SyncAccount account;
            account.user = QStringLiteral("ann");
            try {
                backend.storePassword(account, QStringLiteral("pw"));
                ADD_FAILURE() << "a password was stored without the module";
            } catch (const PasswordError& error) {
                EXPECT_TRUE(notLoaded(error.message())) << error.message().toStdString();
            }
            QObject context;
            EXPECT_FALSE(backend.watchNetwork(context, [] {}));
        }
    }
    qInstallMessageHandler(previous);
}
