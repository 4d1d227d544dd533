// The mixer keeps the game's sound model, buffer by buffer and without a device: every start is its
// own voice (a second start overlaps the first), a repetition count plays the recording that many
// times back to back, stopAll silences every voice at once, voices add up and clip at full scale,
// and a voice converts its recording's rate and channels to the output's.
#include <gtest/gtest.h>

#include <numeric>

#include "host/sound/PcmSource.h"
#include "host/sound/SoundMixer.h"

using namespace valdorn;

namespace {

constexpr int kRate = 8000;  // Hz; the recordings below share it, so nothing is resampled

std::shared_ptr<const Pcm> recording(std::vector<qint16> samples, int rate = kRate, int channels = 1) {
    return std::make_shared<const Pcm>(Pcm{rate, channels, std::move(samples)});
}

// 1, 2, ..., n: every frame tells where in the recording it came from.
std::shared_ptr<const Pcm> ramp(int n) {
    std::vector<qint16> samples(static_cast<size_t>(n));
    std::iota(samples.begin(), samples.end(), qint16(1));
    return recording(samples);
}

std::unique_ptr<PcmSource> source(std::shared_ptr<const Pcm> pcm) {
    return std::make_unique<BufferSource>(std::move(pcm));
}

std::vector<qint16> mix(SoundMixer& mixer, int frames, int channels = 1) {
    std::vector<qint16> out(size_t(frames) * size_t(channels), 0);
    mixer.mixInto(out.data(), frames);
    return out;
}

using Samples = std::vector<qint16>;

TEST(SoundMixer, aRepetitionCountPlaysTheRecordingThatManyTimesBackToBack) {
    SoundMixer mixer(kRate, 1);
    ASSERT_TRUE(mixer.start(source(ramp(4)), 3));
    EXPECT_EQ(mix(mixer, 14), (Samples{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 0, 0}));
    EXPECT_EQ(mixer.playing(), 0);
}

TEST(SoundMixer, aRecordingStartedWhileItPlaysOverlapsItself) {
    SoundMixer mixer(kRate, 1);
    mixer.start(source(ramp(6)), 1);
    EXPECT_EQ(mix(mixer, 2), (Samples{1, 2}));
    mixer.start(source(ramp(6)), 1);
    EXPECT_EQ(mixer.playing(), 2);
    // The first goes on from its third frame, the second from its first.
    EXPECT_EQ(mix(mixer, 7), (Samples{3 + 1, 4 + 2, 5 + 3, 6 + 4, 5, 6, 0}));
}

TEST(SoundMixer, stopAllSilencesEveryVoiceAtOnceAndLaterStartsPlayAgain) {
    SoundMixer mixer(kRate, 1);
    mixer.start(source(ramp(100)), 32767);  // music: without end in practice
    mixer.start(source(ramp(10)), 1);       // an effect over it
    mix(mixer, 5);
    mixer.stopAll();
    EXPECT_EQ(mixer.playing(), 0);
    EXPECT_EQ(mix(mixer, 4), (Samples{0, 0, 0, 0}));
    mixer.start(source(ramp(3)), 1);
    EXPECT_EQ(mix(mixer, 4), (Samples{1, 2, 3, 0}));
}

TEST(SoundMixer, voicesAddToWhatIsInTheBufferAndClipAtFullScale) {
    SoundMixer mixer(kRate, 1);
    mixer.start(source(recording({30000, -30000, 1000})), 1);
    mixer.start(source(recording({30000, -30000, -3000})), 1);
    std::vector<qint16> out{0, 0, 500};
    mixer.mixInto(out.data(), 3);
    EXPECT_EQ(out, (Samples{32767, -32768, -1500}));
}

TEST(SoundMixer, startsThatCannotPlayAreRefusedAndLeaveTheOthersAlone) {
    SoundMixer mixer(kRate, 1);
    mixer.start(source(ramp(3)), 1);
    EXPECT_FALSE(mixer.start(source(ramp(3)), 0));
    EXPECT_FALSE(mixer.start(nullptr, 1));
    EXPECT_FALSE(mixer.start(source(recording({1, 2}, kRate, 0)), 1));  // no channels: not convertible
    EXPECT_EQ(mix(mixer, 4), (Samples{1, 2, 3, 0}));
}

TEST(SoundMixer, anEmptyRecordingRepeatedWithoutEndEndsAtOnce) {
    SoundMixer mixer(kRate, 1);
    mixer.start(source(recording({})), 32767);
    EXPECT_EQ(mix(mixer, 3), (Samples{0, 0, 0}));
    EXPECT_EQ(mixer.playing(), 0);
}

TEST(SoundMixer, aVoiceLongerThanOneStepFillsTheWholeBuffer) {
    // Buffers larger than the mixer's own working block are filled in several steps.
    SoundMixer mixer(kRate, 1);
    mixer.start(source(ramp(10000)), 1);
    const Samples out = mix(mixer, 9000);
    EXPECT_EQ(out.front(), 1);
    EXPECT_EQ(out[4999], 5000);
    EXPECT_EQ(out.back(), 9000);
}

TEST(SoundMixer, aMonoRecordingAtHalfTheRateFillsBothChannelsForAsLongOnEveryRepetition) {
    SoundMixer mixer(2 * kRate, 2);
    std::vector<qint16> tone(size_t(kRate) / 4);  // 250 ms at 8 kHz, a steady 500 Hz square
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i / 8) % 2 ? 8000 : -8000;
    mixer.start(source(recording(tone)), 2);
    const int frames = 2 * kRate;  // 1 s at 16 kHz: two repetitions of 250 ms, then silence
    const Samples out = mix(mixer, frames, 2);
    int lastHeard = -1;
    double energy = 0;
    for (int f = 0; f < frames; ++f) {
        const qint16 left = out[2 * size_t(f)];
        EXPECT_EQ(left, out[size_t(2 * f + 1)]) << "frame " << f;
        if (std::abs(left) > 100) lastHeard = f;
        energy += double(left) * left;
    }
    EXPECT_NEAR(lastHeard, kRate, 20);                  // all of both repetitions, nothing after them
    EXPECT_NEAR(std::sqrt(energy / kRate), 8000, 800);  // no gap between them
}

}  // namespace
