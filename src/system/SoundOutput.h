// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtPlugin>

namespace quillory {

// The desktop's sound output, in a module of its own that the program loads at its first
// sound: the multimedia libraries it needs cost every start time otherwise.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    // Plays a WAV file that lasts durationMs and returns once it is over, never much later; a
    // machine without an audio output stays silent.
    virtual void playToEnd(const QString& file, int durationMs) = 0;
};

} // namespace quillory

#define QUILLORY_SOUND_OUTPUT_IID "io.github.quillory.SoundOutput/1"
Q_DECLARE_INTERFACE(quillory::SoundOutput, QUILLORY_SOUND_OUTPUT_IID)
