// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/DesktopMailOpener.h"

#include "support/FakeMessageBoxes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// The link goes to xdg-open, found on the PATH; when it says it found no mail program (its
// status 3 or 4), or is not there at all, the user is told, with the address to copy.
TEST(DesktopMailOpener, SaysSoWhenNoMailProgramIsFound)
{
    struct Case
    {
        const char* what;
        const char* opener; // the xdg-open script; none when null
        bool told;
    };
    const Case cases[] = {
        {"a mail program opens the link", "exit 0", false},
        {"no method for mailto: links", "echo 'no method available' >&2; exit 3", true},
        {"the mail program could not start", "exit 4", true},
        {"no xdg-open at all", nullptr, true},
    };
    const QByteArray path = qgetenv("PATH");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir bin;
        const QString handed = bin.filePath("handed");
        if (c.opener) {
            QFile script(bin.filePath("xdg-open"));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n%2\n")
                             .arg(handed, QString::fromLatin1(c.opener))
                             .toUtf8());
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", bin.path().toLocal8Bit());
        FakeMessageBoxes messages;
        DesktopMailOpener opener(messages);
        opener.open(QUrl(QStringLiteral("mailto:ada%2Bbooks@example.org")));
        // Until the user is told, or half a second after the opener was handed the link.
        QElapsedTimer waited;
        waited.start();
        qint64 handedAt = -1;
        while (messages.shown.isEmpty() && waited.elapsed() < 5000 &&
               (handedAt < 0 || waited.elapsed() - handedAt < 500)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (handedAt < 0 && QFile::exists(handed))
                handedAt = waited.elapsed();
        }
        qputenv("PATH", path);
        if (c.opener) {
            QFile file(handed);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "mailto:ada%2Bbooks@example.org");
        }
        ASSERT_EQ(messages.shown.size(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_TRUE(messages.shown[0].text.contains("ada+books@example.org"));
            EXPECT_TRUE(messages.shown[0].text.contains("No mail program was found"));
        }
    }
}

} // namespace
