// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundoutput/MultimediaSoundOutput.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace quillory {

namespace {

// Time allowed beyond the sound's own length for the device to start and drain.
constexpr int startAndDrainMs = 1500;

} // namespace

void MultimediaSoundOutput::playToEnd(const QString& file, int durationMs)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    QSoundEffect effect;
    QEventLoop waiting;
    QObject::connect(&effect, &QSoundEffect::playingChanged, &waiting, [&] {
        if (!effect.isPlaying())
            waiting.quit();
    });
    QObject::connect(&effect, &QSoundEffect::statusChanged, &waiting, [&] {
        if (effect.status() == QSoundEffect::Error)
            waiting.quit();
    });
    QTimer::singleShot(durationMs + startAndDrainMs, &waiting, &QEventLoop::quit);
    effect.setSource(QUrl::fromLocalFile(file));
    effect.play();
    // The user's input waits until the sound is over, as it would with a blocking call.
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace quillory
