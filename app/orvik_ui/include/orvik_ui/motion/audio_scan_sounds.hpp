#pragma once
// The feedback sound player over the platform's audio output.

#include "orvik_ui/motion/motion.hpp"

#include <QString>

#include <map>
#include <memory>

class QSoundEffect;

namespace orvik_ui::motion {

// One player per sound, prepared on first use under the name "orvik." and the sound's
// name and kept with its source loaded; every play stops and restarts that player, so a
// sound starts from its beginning even while an earlier play still sounds. Without an audio
// output (or a build without Qt Multimedia) playing fails with a sentence, which
// OrvikFeedback drops.
class AudioScanSounds : public OrvikSoundPlayer {
  public:
    struct Player {
        QString name;                          // "orvik.scanFound"
        QString asset;                         // "sounds/scan_found.wav"
        int starts = 0;                        // times it was (re)started
        std::shared_ptr<QSoundEffect> effect;  // none in a build without Qt Multimedia
    };

    AudioScanSounds();
    ~AudioScanSounds() override;

    static QString assetOf(OrvikSound sound);
    // The resource the asset is loaded from ("qrc:/orvik_ui/assets/sounds/scan_found.wav").
    static QString sourceOf(OrvikSound sound);
    void play(OrvikSound sound) override;
    const std::map<OrvikSound, Player>& players() const { return players_; }

  private:
    std::map<OrvikSound, Player> players_;
};

}  // namespace orvik_ui::motion
