#include "orvik_ui/motion/audio_scan_sounds.hpp"

#include <QUrl>

#include <stdexcept>

#ifdef ORVIK_HAS_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

namespace orvik_ui::motion {

namespace {

[[noreturn]] void scanSoundsNoOutput() {
    throw std::runtime_error("Sounds cannot play on this device: no audio output is available.");
}

std::shared_ptr<QSoundEffect> scanSoundsPrepare([[maybe_unused]] const QString& source) {
#ifdef ORVIK_HAS_MULTIMEDIA
    auto effect = std::make_shared<QSoundEffect>();
    // QSoundEffect is Qt's low-latency player: the sample is decoded once and stays loaded,
    // and it mixes with other audio through the default output.
    effect->setSource(QUrl(source));
    return effect;
#else
    return nullptr;
#endif
}

}  // namespace

AudioScanSounds::AudioScanSounds() = default;
AudioScanSounds::~AudioScanSounds() = default;

QString AudioScanSounds::assetOf(OrvikSound sound) {
    switch (sound) {
        case OrvikSound::scanFound:
            return QStringLiteral("sounds/scan_found.wav");
        case OrvikSound::scanNotFound:
            return QStringLiteral("sounds/scan_not_found.wav");
        case OrvikSound::onlineOrder:
            return QStringLiteral("sounds/online_order.wav");
    }
    return {};
}

QString AudioScanSounds::sourceOf(OrvikSound sound) { return QStringLiteral("qrc:/orvik_ui/assets/") + assetOf(sound); }

void AudioScanSounds::play(OrvikSound sound) {
    auto it = players_.find(sound);
    if (it == players_.end()) {
        Player player{QStringLiteral("orvik.") + toString(sound), assetOf(sound), 0,
                      scanSoundsPrepare(sourceOf(sound))};
        it = players_.emplace(sound, std::move(player)).first;
    }
    ++it->second.starts;
#ifdef ORVIK_HAS_MULTIMEDIA
    if (QMediaDevices::audioOutputs().isEmpty()) scanSoundsNoOutput();
    it->second.effect->stop();
    it->second.effect->play();
#else
    scanSoundsNoOutput();
#endif
}

}  // namespace orvik_ui::motion
