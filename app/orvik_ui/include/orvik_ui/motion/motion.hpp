#pragma once
// Reduced motion, modal timings and haptic feedback requests.

#include <QWidget>

#include <chrono>
#include <memory>

namespace orvik_ui::motion {

// Whether effects should be skipped: the nearest motion scope, else the platform setting.
struct OrvikMotion {
    static bool reduced(const QWidget* widget);
    static std::chrono::milliseconds of(const QWidget* widget, std::chrono::milliseconds d);
};

struct OrvikModalMotion {
    static std::chrono::milliseconds duration(const QWidget* widget, bool phone = false);
    // The modal card's entry and exit at animation value t (0..1); `forward` while opening.
    static double cardOpacity(double t, bool forward);
    static double cardScale(double t, bool forward);
};

enum class OrvikHaptic { tick, commit, success, error };

// The feedback sounds, in the order of their assets.
enum class OrvikSound { scanFound, scanNotFound, onlineOrder };
QString toString(OrvikSound sound);

// Plays a feedback sound without waiting for it; throws when it cannot.
class OrvikSoundPlayer {
  public:
    virtual ~OrvikSoundPlayer() = default;
    virtual void play(OrvikSound sound) = 0;
};

// Haptics and sounds of events. The desktop has no haptics, so haptic requests are only
// counted (for tests). Sounds go to the player the app shell hands over at start-up;
// before that, and whenever playing fails, feedback is silent and the caller goes on.
class OrvikFeedback {
  public:
    static OrvikFeedback& instance();
    void haptic(OrvikHaptic kind);

    void error();         // refusals
    void success();       // a completed charge
    void scanFound();     // every scanned code that matched
    void scanNotFound();  // every scanned code that did not
    void onlineOrder();   // once per batch of newly seen online orders
    // Plays a sound unless scan sounds are off; the online-order sound plays regardless.
    void sound(OrvikSound kind);

    // Device preferences, copied in by the app root.
    void setHapticsEnabled(bool enabled) { hapticsEnabled_ = enabled; }
    bool hapticsEnabled() const { return hapticsEnabled_; }
    void setScanSoundsEnabled(bool enabled) { scanSoundsEnabled_ = enabled; }
    bool scanSoundsEnabled() const { return scanSoundsEnabled_; }
    void setSoundPlayer(std::shared_ptr<OrvikSoundPlayer> player) { player_ = std::move(player); }
    OrvikSoundPlayer* soundPlayer() const { return player_.get(); }

    int hapticCount() const { return hapticCount_; }
    OrvikHaptic lastHaptic() const { return last_; }

  private:
    int hapticCount_ = 0;
    OrvikHaptic last_ = OrvikHaptic::tick;
    bool hapticsEnabled_ = true;
    bool scanSoundsEnabled_ = true;
    std::shared_ptr<OrvikSoundPlayer> player_;
};

}  // namespace orvik_ui::motion
