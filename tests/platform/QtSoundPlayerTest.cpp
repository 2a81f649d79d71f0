// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtSoundPlayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillory;

namespace {

QStringList warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        warnings << text;
}

// The sound output comes from its module at the first sound. A module that is missing or is no
// module rings the bell instead and says why in the log; a sound that cannot be played rings the
// bell without loading the module at all.
TEST(QtSoundPlayerTest, PlaysThroughTheModuleOrSaysWhyNot)
{
    const QString program = QStringLiteral(QUILLORY_PROGRAM_DIR);
    const QString module = program + QStringLiteral("/modules/libquillory_sound.so");
    const QString chime = program + QStringLiteral("/wav/rmdmsg.wav");
    QTemporaryDir scratch;
    const QString notAModule = scratch.filePath(QStringLiteral("libquillory_sound.so"));
    QFile text(notAModule);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a module\n");
    text.close();
    const QString missing = scratch.filePath(QStringLiteral("missing.so"));

    struct Case
    {
        const char* name;
        QString module;
        QString sound;
        bool warns;
    };
    const Case cases[] = {
        {"the built module", module, chime, false},
        {"no module there", missing, chime, true},
        {"a file that is no module", notAModule, chime, true},
        {"a sound that is not there", missing, scratch.filePath(QStringLiteral("none.wav")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
        QtSoundPlayer(c.module).playToEnd(c.sound);
        qInstallMessageHandler(previous);
        const QStringList about = warnings.filter(QStringLiteral("sound output"));
        EXPECT_EQ(!about.isEmpty(), c.warns) << warnings.join(QLatin1Char('\n')).toStdString();
        if (c.warns) {
            EXPECT_TRUE(about.front().contains(c.module)) << about.front().toStdString();
        }
    }
}

} // namespace
