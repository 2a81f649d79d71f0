// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// Plays a sound file to its end before returning.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void playToEnd(const QString& file) = 0;
};

} // namespace quillory
