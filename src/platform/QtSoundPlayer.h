// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/SoundPlayer.h"

#include <QPluginLoader>

namespace quillory {

class SoundOutput;

// Plays a WAV file and waits for it, never longer than the file lasts (plus a little), through
// the sound output module, loaded at the first sound. A file that is missing or unreadable, or
// a module that cannot be loaded, rings the desktop's bell instead; a machine without an audio
// output stays silent.
class QtSoundPlayer final : public SoundPlayer
{
public:
    explicit QtSoundPlayer(const QString& outputModule);
    void playToEnd(const QString& file) override;

private:
    SoundOutput* output();

    QString moduleFile_;
    QPluginLoader module_;
};

} // namespace quillory
