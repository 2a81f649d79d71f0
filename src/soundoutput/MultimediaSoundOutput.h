// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/SoundOutput.h"

#include <QObject>

namespace quillory {

// Plays through Qt Multimedia.
class MultimediaSoundOutput final : public QObject, public SoundOutput
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUILLORY_SOUND_OUTPUT_IID)
    Q_INTERFACES(quillory::SoundOutput)

public:
    void playToEnd(const QString& file, int durationMs) override;
};

} // namespace quillory
