// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtSoundPlayer.h"

#include "support/BuildFolders.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace quillory;

namespace {

QStringList warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        warnings << text;
}

// A twentieth of a second of silence, 8,000 frames a second, 8-bit mono.
QByteArray shortSilence()
{
    constexpr quint32 frames = 400;
    auto number = [](quint32 value, int bytes) {
        char little[4];
        qToLittleEndian(value, little);
        return QByteArray(little, bytes);
    };
    return "RIFF" + number(36 + frames, 4) + "WAVEfmt " + number(16, 4) + number(1, 2) +
           number(1, 2) + number(8000, 4) + number(8000, 4) + number(1, 2) + number(8, 2) + "data" +
           number(frames, 4) + QByteArray(frames, char(0x80));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The sound output comes from its module at the first sound. A module that is missing or is no
// module rings the bell instead and says why in the log; a sound that cannot be played rings the
// bell without loading the module at all.
TEST(QtSoundPlayerTest, PlaysThroughTheModuleOrSaysWhyNot)
{
    const QString module = test::programFile(QStringLiteral("modules/libquillory_sound.so"));
    QTemporaryDir scratch;
    const QString chime = scratch.filePath(QStringLiteral("chime.wav"));
    ASSERT_TRUE(writeFile(chime, shortSilence()));
    const QString notAModule = scratch.filePath(QStringLiteral("libquillory_sound.so"));
    ASSERT_TRUE(writeFile(notAModule, "not a module\n"));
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
        if (c.warns && !about.isEmpty()) {
            EXPECT_TRUE(about.front().contains(c.module)) << about.front().toStdString();
        }
    }
}

} // namespace
