#include "orvik_ui/motion/audio_scan_sounds.hpp"

#include <stdexcept>

namespace orvik_ui::motion {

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

void AudioScanSounds::play(OrvikSound sound) {
    auto it = players_.find(sound);
    if (it == players_.end())
        it = players_.emplace(sound, Player{QStringLiteral("orvik.") + toString(sound), assetOf(sound)}).first;
    ++it->second.starts;
    throw std::runtime_error("Sounds cannot play on this device: no audio output is available.");
}

}  // namespace orvik_ui::motion
