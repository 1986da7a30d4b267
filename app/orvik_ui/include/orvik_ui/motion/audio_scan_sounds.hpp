#pragma once
// The feedback sound player over the platform's audio output.

#include "orvik_ui/motion/motion.hpp"

#include <QString>

#include <map>

namespace orvik_ui::motion {

// One player per sound, prepared on first use under the name "orvik." and the sound's
// name and kept; every play restarts that player from the beginning. This build links no
// audio output (Qt Multimedia is not installed), so playing fails with a sentence, which
// OrvikFeedback drops.
class AudioScanSounds : public OrvikSoundPlayer {
  public:
    struct Player {
        QString name;    // "orvik.scanFound"
        QString asset;   // "sounds/scan_found.wav"
        int starts = 0;  // times it was (re)started
    };

    static QString assetOf(OrvikSound sound);
    void play(OrvikSound sound) override;
    const std::map<OrvikSound, Player>& players() const { return players_; }

  private:
    std::map<OrvikSound, Player> players_;
};

}  // namespace orvik_ui::motion
