// Every recording the game plays is in the program's container, decodes through the sound player's
// decoder, lasts as long as the game's timing assumes, and has its character: the shot loud at once
// and gone by its end, pigeon B's long tail near silent, the music audible. Decoded as it plays and
// started again from its beginning, a recording gives exactly the samples of its whole decoding
// each time, so music repeats without a seam.
#include <gtest/gtest.h>

#include <cmath>

#include "data/GameData.h"
#include "engine/AssetLibrary.h"
#include "host/sound/SoundPlayer.h"
#include "host/sound/VorbisDecoder.h"

using namespace valdorn;

namespace {

struct Recording {
    Sound sound;
    double seconds;
    // Loudness (RMS, full scale 1) over [from, to) seconds must lie in [low, high].
    struct Span {
        double from, to, low, high;
    };
    std::vector<Span> spans;
    friend void PrintTo(const Recording& r, std::ostream* os) { *os << soundName(r.sound).toStdString(); }
};

const Recording kRecordings[] = {
    {Sound::Shot, 1.93, {{0, 0.1, 0.1, 1}, {1.8, 1.93, 0, 0.01}}},
    {Sound::PigeonA, 1.00, {{0, 0.7, 0.01, 0.12}}},
    {Sound::PigeonB, 6.53, {{0, 1, 0.05, 1}, {1.5, 6.53, 0, 0.005}}},
    {Sound::Music1, 62.08, {{0, 62.08, 0.05, 0.4}}},
    {Sound::Music2, 11.36, {{0, 11.36, 0.05, 0.4}}},
    {Sound::Music3, 14.26, {{0, 14.26, 0.05, 0.4}}},
    {Sound::Music4, 5.09, {{0, 5.09, 0.05, 0.4}}},
    {Sound::ShopMusic, 9.93, {{0, 9.93, 0.05, 0.4}}},
    {Sound::Closing, 1.20, {{0, 0.5, 0.05, 1}}},
};

class Recordings : public ::testing::TestWithParam<Recording> {
  protected:
    static void SetUpTestSuite() {
        const auto error = loadGameData(assets());
        ASSERT_FALSE(error) << error->toStdString();
    }
    static AssetLibrary& assets() {
        static AssetLibrary library;
        return library;
    }
};

TEST_P(Recordings, decodeToTheirLengthAndCharacter) {
    const Recording& r = GetParam();
    const QByteArray bytes = assets().data(SoundPlayer::assetName(r.sound));
    ASSERT_FALSE(bytes.isEmpty()) << "missing from the container";
    const auto pcm = VorbisDecoder::decodeAll(bytes);
    ASSERT_TRUE(pcm) << "not Ogg Vorbis";
    ASSERT_GT(pcm->rate, 0);
    const int rate = pcm->rate;
    const qint64 count = pcm->frames();
    EXPECT_NEAR(double(count) / rate, r.seconds, 0.006);

    for (const auto& span : r.spans) {
        const qint64 from = qint64(span.from * rate), to = std::min(count, qint64(span.to * rate));
        ASSERT_LT(from, to);
        double sum = 0;
        for (qint64 f = from; f < to; ++f) {
            for (int c = 0; c < pcm->channels; ++c) {
                const double s = pcm->samples[size_t(f * pcm->channels + c)];
                sum += s * s;
            }
        }
        const double rms = std::sqrt(sum / double((to - from) * pcm->channels)) / 32768;
        EXPECT_GE(rms, span.low) << "from " << span.from << " s";
        EXPECT_LE(rms, span.high) << "from " << span.from << " s";
    }
}

TEST_P(Recordings, decodedAsTheyPlayGiveTheSameSamplesOnEveryRepetition) {
    const QByteArray bytes = assets().data(SoundPlayer::assetName(GetParam().sound));
    const auto whole = VorbisDecoder::decodeAll(bytes);
    auto streamed = VorbisDecoder::open(bytes);
    ASSERT_TRUE(whole && streamed);
    ASSERT_EQ(streamed->channels(), whole->channels);
    for (int repetition = 0; repetition < 2; ++repetition) {
        std::vector<qint16> samples, block(size_t(700 * streamed->channels()));  // reads of an odd size
        while (const int got = streamed->read(block.data(), 700))
            samples.insert(samples.end(), block.begin(),
                           block.begin() + std::ptrdiff_t(got) * streamed->channels());
        EXPECT_TRUE(samples == whole->samples) << "repetition " << repetition;
        ASSERT_TRUE(streamed->rewind());
    }
}

INSTANTIATE_TEST_SUITE_P(All, Recordings, ::testing::ValuesIn(kRecordings), [](const auto& p) {
    QString name = soundName(p.param.sound);
    return name.remove('-').toStdString();
});

}  // namespace
