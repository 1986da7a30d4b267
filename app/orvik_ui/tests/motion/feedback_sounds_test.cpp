#include "orvik_ui/motion/audio_scan_sounds.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include <stdexcept>
#include <vector>

using namespace orvik_ui::motion;

namespace {

class RecordingPlayer : public OrvikSoundPlayer {
  public:
    void play(OrvikSound sound) override {
        played.push_back(sound);
        if (fail) throw std::runtime_error("The speaker is busy.");
    }
    std::vector<OrvikSound> played;
    bool fail = false;
};

// Restores the shared feedback after each test.
class FeedbackTest : public ::testing::Test {
  protected:
    void TearDown() override {
        feedback().setSoundPlayer(nullptr);
        feedback().setScanSoundsEnabled(true);
        feedback().setHapticsEnabled(true);
    }
    static OrvikFeedback& feedback() { return OrvikFeedback::instance(); }
};

TEST_F(FeedbackTest, EachEventGivesItsHapticAndSound) {
    auto player = std::make_shared<RecordingPlayer>();
    feedback().setSoundPlayer(player);
    struct Case {
        void (OrvikFeedback::*event)();
        OrvikHaptic haptic;
        std::optional<OrvikSound> sound;
    };
    const Case cases[] = {{&OrvikFeedback::error, OrvikHaptic::error, std::nullopt},
                          {&OrvikFeedback::success, OrvikHaptic::success, std::nullopt},
                          {&OrvikFeedback::scanFound, OrvikHaptic::tick, OrvikSound::scanFound},
                          {&OrvikFeedback::scanNotFound, OrvikHaptic::error, OrvikSound::scanNotFound},
                          {&OrvikFeedback::onlineOrder, OrvikHaptic::success, OrvikSound::onlineOrder}};
    for (const Case& c : cases) {
        player->played.clear();
        const int before = feedback().hapticCount();
        (feedback().*c.event)();
        EXPECT_EQ(feedback().hapticCount(), before + 1);
        EXPECT_EQ(feedback().lastHaptic(), c.haptic);
        if (c.sound) {
            ASSERT_EQ(player->played.size(), 1u);
            EXPECT_EQ(player->played[0], *c.sound);
        } else {
            EXPECT_TRUE(player->played.empty());
        }
    }
}

TEST_F(FeedbackTest, ScanSoundsOffSilenceScansButNotOnlineOrders) {
    auto player = std::make_shared<RecordingPlayer>();
    feedback().setSoundPlayer(player);
    feedback().setScanSoundsEnabled(false);
    feedback().scanFound();
    feedback().scanNotFound();
    EXPECT_TRUE(player->played.empty());
    feedback().onlineOrder();
    EXPECT_EQ(player->played, std::vector<OrvikSound>{OrvikSound::onlineOrder});
}

TEST_F(FeedbackTest, MissingOrFailingPlayerIsSilent) {
    EXPECT_NO_THROW(feedback().scanFound());
    EXPECT_NO_THROW(feedback().onlineOrder());
    auto player = std::make_shared<RecordingPlayer>();
    player->fail = true;
    feedback().setSoundPlayer(player);
    EXPECT_NO_THROW(feedback().scanNotFound());
    EXPECT_EQ(player->played.size(), 1u);
}

TEST_F(FeedbackTest, AudioPlayersArePreparedOncePerSound) {
    auto sounds = std::make_shared<AudioScanSounds>();
    feedback().setSoundPlayer(sounds);
    feedback().scanFound();
    feedback().scanFound();
    feedback().onlineOrder();
    ASSERT_EQ(sounds->players().size(), 2u);
    const auto& found = sounds->players().at(OrvikSound::scanFound);
    EXPECT_EQ(found.name, "orvik.scanFound");
    EXPECT_EQ(found.asset, "sounds/scan_found.wav");
    EXPECT_EQ(found.starts, 2);
    EXPECT_EQ(sounds->players().at(OrvikSound::onlineOrder).asset, "sounds/online_order.wav");
    EXPECT_EQ(AudioScanSounds::assetOf(OrvikSound::scanNotFound), "sounds/scan_not_found.wav");
    // Without an audio output the player says so to a direct caller.
    EXPECT_THROW(sounds->play(OrvikSound::scanNotFound), std::runtime_error);
}

TEST_F(FeedbackTest, EverySoundShipsAsAShortPcmWave) {
    for (const OrvikSound sound : {OrvikSound::scanFound, OrvikSound::scanNotFound, OrvikSound::onlineOrder}) {
        const QString source = AudioScanSounds::sourceOf(sound);
        ASSERT_TRUE(source.startsWith("qrc:/orvik_ui/assets/sounds/")) << source.toStdString();
        QFile file(source.mid(3));  // "qrc:/x" is the resource path ":/x"
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << source.toStdString();
        const QByteArray wav = file.readAll();
        ASSERT_GE(wav.size(), 44);
        EXPECT_EQ(wav.mid(0, 4), "RIFF");
        EXPECT_EQ(wav.mid(8, 4), "WAVE");
        const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
        EXPECT_EQ(u16(20), 1);  // PCM
        const quint32 rate = u32(24);
        const quint32 bytesPerSecond = u32(28);
        EXPECT_GT(rate, 8000u);
        EXPECT_EQ(wav.mid(36, 4), "data");
        const double seconds = double(u32(40)) / bytesPerSecond;
        // Feedback must be short enough to restart on every scan.
        EXPECT_GT(seconds, 0.05);
        EXPECT_LT(seconds, 0.6);
    }
}

}  // namespace
