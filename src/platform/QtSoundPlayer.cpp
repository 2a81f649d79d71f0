// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtSoundPlayer.h"

#include "system/SoundOutput.h"
#include "system/WavDuration.h"

#include <QApplication>

namespace quillory {

// The loader learns the module's name at the first sound: naming it reads the file.
QtSoundPlayer::QtSoundPlayer(const QString& outputModule) : moduleFile_(outputModule) {}

void QtSoundPlayer::playToEnd(const QString& file)
{
    const auto duration = wavDurationMs(file);
    SoundOutput* const sound = duration ? output() : nullptr;
    if (!sound) {
        QApplication::beep();
        return;
    }
    sound->playToEnd(file, *duration);
}

SoundOutput* QtSoundPlayer::output()
{
    if (module_.fileName().isEmpty())
        module_.setFileName(moduleFile_);
    auto* const sound = qobject_cast<SoundOutput*>(module_.instance());
    if (!sound)
        qWarning("The sound output %s could not be loaded: %s", qPrintable(moduleFile_),
                 qPrintable(module_.errorString()));
    return sound;
}

} // namespace quillory
