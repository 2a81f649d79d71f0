// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/SoundPlayer.h"

namespace quillory {

// Plays a WAV file and waits for it, never longer than the file lasts (plus a little). A file
// that is missing or unreadable rings the desktop's bell instead; a machine without an audio
// output stays silent.
class QtSoundPlayer final : public SoundPlayer
{
public:
    void playToEnd(const QString& file) override;
};

} // namespace quillory
