// The sound player on a real SDL audio driver (dummy, or disk, which writes what the device would
// play to a file): SDL leaves the program's signal dispositions alone, the player's end shuts audio
// and SDL down completely so a new player starts cleanly, only one player owns the device, and what
// the game starts reaches the device, music and effect mixed, until stopAll silences both.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "data/GameData.h"
#include "engine/AssetLibrary.h"
#include "host/sound/SoundPlayer.h"

using namespace valdorn;

namespace {

constexpr int kBytesPerSecond = 44100 * 2 * 2;  // what the player opens: 44.1 kHz, stereo, 16 bits

const AssetLibrary& gameAssets() {
    static const AssetLibrary assets = [] {
        AssetLibrary library;
        if (const auto error = loadGameData(library)) ADD_FAILURE() << error->toStdString();
        return library;
    }();
    return assets;
}

void (*disposition(int signal))(int) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

// Every test starts and ends with the default dispositions, whatever the runner set.
class SoundPlayerOnADriver : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int s : {SIGTERM, SIGINT}) {
            struct sigaction action {};
            action.sa_handler = SIG_DFL;
            sigaction(s, &action, &saved_[s == SIGTERM ? 0 : 1]);
        }
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
    void TearDown() override {
        sigaction(SIGTERM, &saved_[0], nullptr);
        sigaction(SIGINT, &saved_[1], nullptr);
        qunsetenv("SDL_AUDIODRIVER");
        qunsetenv("SDL_DISKAUDIOFILE");
    }

  private:
    struct sigaction saved_[2]{};
};

TEST_F(SoundPlayerOnADriver, sdlInstallsNoSignalHandlers) {
    {
        SoundPlayer player(gameAssets());
        ASSERT_TRUE(player.hasDevice()) << SDL_GetError();
        ASSERT_NE(SDL_WasInit(SDL_INIT_EVENTS), 0u);  // the part of SDL that would take the signals
        player.play(Sound::Music1, 32767);
        EXPECT_EQ(disposition(SIGTERM), SIG_DFL);
        EXPECT_EQ(disposition(SIGINT), SIG_DFL);
    }
    EXPECT_EQ(disposition(SIGTERM), SIG_DFL);
    EXPECT_EQ(disposition(SIGINT), SIG_DFL);
}

TEST_F(SoundPlayerOnADriver, theEndOfThePlayerShutsAudioAndSdlDownSoANewOneStartsCleanly) {
    for (int round = 0; round < 2; ++round) {
        {
            SoundPlayer player(gameAssets());
            ASSERT_TRUE(player.hasDevice()) << "round " << round;
            player.play(Sound::Music2, 32767);
            player.play(Sound::Shot, 1);
        }
        EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u) << "round " << round;
        EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "round " << round;
    }
}

TEST_F(SoundPlayerOnADriver, aSecondPlayerRunsSilentAndLeavesTheFirstItsDevice) {
    SoundPlayer first(gameAssets());
    ASSERT_TRUE(first.hasDevice());
    {
        SoundPlayer second(gameAssets());
        EXPECT_FALSE(second.hasDevice());
        second.play(Sound::Shot, 1);
        second.stopAll();
    }
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
}

// Waits until the driver has written `seconds` more audio than `from` bytes; false after a long time.
bool waitForAudio(const QString& file, qint64 from, double seconds) {
    QElapsedTimer waited;
    waited.start();
    while (QFileInfo(file).size() < from + qint64(seconds * kBytesPerSecond)) {
        if (waited.elapsed() > 30'000) return false;
        QThread::msleep(20);
    }
    return true;
}

double peak(const QByteArray& audio, qint64 from, qint64 to) {
    const auto* samples = reinterpret_cast<const qint16*>(audio.constData());
    int loudest = 0;
    for (qint64 i = from / 2; i < std::min<qint64>(to, audio.size()) / 2; ++i)
        loudest = std::max(loudest, std::abs(int(samples[i])));
    return loudest / 32768.0;
}

TEST_F(SoundPlayerOnADriver, whatStartsReachesTheDeviceUntilStopAll) {
    QTemporaryDir dir;
    const QString file = dir.filePath("audio.raw");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", file.toLocal8Bit());
    qint64 musicAt = 0, shotAt = 0, stoppedAt = 0;
    {
        SoundPlayer player(gameAssets());
        ASSERT_TRUE(player.hasDevice());
        ASSERT_TRUE(waitForAudio(file, 0, 0.2));
        musicAt = QFileInfo(file).size();
        player.play(Sound::Music3, 32767);
        ASSERT_TRUE(waitForAudio(file, musicAt, 0.5));
        shotAt = QFileInfo(file).size();
        player.play(Sound::Shot, 1);
        ASSERT_TRUE(waitForAudio(file, shotAt, 0.5));
        player.stopAll();
        stoppedAt = QFileInfo(file).size();
        ASSERT_TRUE(waitForAudio(file, stoppedAt, 0.5));
    }
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray audio = raw.readAll();
    // The file lags the mixer by the little the driver buffers; a tenth of a second covers it.
    const qint64 lag = kBytesPerSecond / 10;
    EXPECT_EQ(peak(audio, 0, musicAt / 2), 0) << "silent before anything starts";
    const double music = peak(audio, musicAt + lag, shotAt);
    EXPECT_GT(music, 0.05) << "the music alone";
    EXPECT_GT(peak(audio, shotAt, shotAt + 3 * lag), music + 0.1) << "the shot over the music";
    EXPECT_EQ(peak(audio, stoppedAt + 2 * lag, audio.size()), 0) << "silent after stopAll";
}

}  // namespace
