// What sound costs the game and how late it is heard, on the program's own sound back end with SDL's
// file-writing audio driver ("disk": every mixed buffer is written to a file, paced at the speed a
// device would play it). Two cases, each run three times:
//
// BM_SoundInGame: the whole game in real time (30 ticks per second) from the shop into level 1
// (stop all, track 1 starts), the music control's next-track button four times (tracks 2, 3, 4, 1),
// the speaker button (silence), then five shots through the level's shot holder, 2.2 s apart. Each
// buffer the mixer hands to the driver is stamped with the wall clock, so every sample in the
// written file has a time. A start's latency is the time from the call that starts the recording to
// its first audible sample in the file (less where the recording's own first audible sample lies).
// Every tick (with the input event before it) is timed, and so is the sound work inside it.
//
// BM_SoundMemory: the heap the sound back end holds after start-up, while all nine recordings play
// at once, and after they are stopped; and how long each start takes on the calling thread.
//
// The median and the spread of the three runs are printed after Google Benchmark's own report.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <vorbis/vorbisfile.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>

#include "bench/BenchMain.h"
#include "data/GameData.h"
#include "engine/AssetLibrary.h"
#include "engine/Game.h"
#include "engine/RecordingServices.h"
#include "facts/Names.h"
#include "facts/ScreenIds.h"
#include "game/Screens.h"
#include "host/sound/SoundPlayer.h"
#include "hunt/SoundHolder.h"

using namespace valdorn;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kAudible = 0.01;  // of full scale: a sample louder than this is heard
constexpr int kShots = 5;
constexpr auto kTick = std::chrono::microseconds(1'000'000 / kTicksPerSecond);

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

qint64 heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
}

const AssetLibrary& gameAssets() {
    static const AssetLibrary assets = [] {
        AssetLibrary library;
        if (const auto error = loadGameData(library)) std::fprintf(stderr, "%s\n", qPrintable(*error));
        return library;
    }();
    return assets;
}

// Where a recording's first audible sample lies, in seconds from its start, decoded on its own.
double ownOnset(Sound sound) {
    static std::map<Sound, double> cache;
    if (auto it = cache.find(sound); it != cache.end()) return it->second;
    const QByteArray bytes = gameAssets().data(SoundPlayer::assetName(sound));
    OggVorbis_File file;
    double onset = NAN;
    if (ov_open_callbacks(nullptr, &file, bytes.constData(), long(bytes.size()), OV_CALLBACKS_NOCLOSE) == 0) {
        const vorbis_info* info = ov_info(&file, -1);
        float** pcm = nullptr;
        int section = 0;
        qint64 frame = 0;
        for (long n; std::isnan(onset) && (n = ov_read_float(&file, &pcm, 4096, &section)) > 0; frame += n) {
            for (long i = 0; i < n && std::isnan(onset); ++i)
                for (int c = 0; c < info->channels; ++c)
                    if (std::abs(pcm[c][i]) > kAudible) onset = double(frame + i) / info->rate;
        }
        ov_clear(&file);
    }
    return cache[sound] = onset;
}

// Stamps every buffer the mixer finishes with the wall clock; the driver writes it right after.
struct MixLog {
    struct Stamp {
        Clock::time_point at;
        qint64 byteOffset;
    };
    std::vector<Stamp> stamps = std::vector<Stamp>(1 << 16);
    std::atomic<size_t> count{0};
    qint64 bytes = 0;  // audio thread only

    static void SDLCALL record(void* self, Uint8*, int len) {
        auto& log = *static_cast<MixLog*>(self);
        const size_t i = log.count.load(std::memory_order_relaxed);
        if (i < log.stamps.size()) {
            log.stamps[i] = {Clock::now(), log.bytes};
            log.count.store(i + 1, std::memory_order_release);
        }
        log.bytes += len;
    }
};

// The game's services with the real sound back end; every start and stop is timed.
class BenchServices : public RecordingServices {
  public:
    struct Start {
        Sound sound;
        Clock::time_point called;
        size_t buffersDone;  // buffers finished before the call: the sound cannot be in them
    };

    BenchServices(SoundPlayer& player, const MixLog& log) : player_(player), log_(log) {}

    void playSound(Sound sound, int times) override {
        const auto start = Clock::now();
        starts.push_back({sound, start, log_.count.load(std::memory_order_acquire)});
        player_.play(sound, times);
        soundWork += Clock::now() - start;
        ++startsThisStep;
    }
    void stopAllSounds() override {
        const auto start = Clock::now();
        player_.stopAll();
        soundWork += Clock::now() - start;
    }

    std::vector<Start> starts;
    Clock::duration soundWork{};
    int startsThisStep = 0;

  private:
    SoundPlayer& player_;
    const MixLog& log_;
};

struct Step {
    double ms, soundMs;
    bool starts;
};

// Runs the game in real time: each step waits for its tick's due time, then runs `event` (input
// between ticks) and the tick, both timed.
class RealTime {
  public:
    RealTime(Game& game, BenchServices& services) : game_(game), services_(services), next_(Clock::now()) {}

    Step step(const std::function<void()>& event = {}) {
        std::this_thread::sleep_until(next_);
        next_ = std::max(next_ + kTick, Clock::now());
        services_.soundWork = {};
        services_.startsThisStep = 0;
        const auto start = Clock::now();
        if (event) event();
        services_.setTick(game_.tickCount() + 1);
        game_.tick();
        const Step s{ms(Clock::now() - start), ms(services_.soundWork), services_.startsThisStep > 0};
        steps.push_back(s);
        return s;
    }
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) step();
    }

    std::vector<Step> steps;

  private:
    Game& game_;
    BenchServices& services_;
    Clock::time_point next_;
};

// Figures of one run, by name; printed as median and spread over the runs.
std::map<std::string, std::vector<double>> figures;

void report(benchmark::State& state, const std::string& name, double value) {
    state.counters[name] = value;
    figures[name].push_back(value);
}

void useDiskDriver(const QString& file) {
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", file.toLocal8Bit());
}

void BM_SoundInGame(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString file = dir.filePath("audio.raw");
        useDiskDriver(file);
        const AssetLibrary& assets = gameAssets();
        for (Sound s : {Sound::Shot, Sound::Music1, Sound::Music2, Sound::Music3, Sound::Music4}) ownOnset(s);

        auto player = std::make_unique<SoundPlayer>(assets);
        if (!player->hasDevice()) {
            state.SkipWithError("no audio device (disk driver)");
            return;
        }
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        auto log = std::make_unique<MixLog>();
        Mix_SetPostMix(&MixLog::record, log.get());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));

        BenchServices services(*player, *log);
        auto game = makeGame(services, assets);
        RealTime clock(*game, services);
        game->goToScreen(screens::kShop);
        clock.run(60);
        // The shop's level-1 button: stop all sounds, then the level (track 1 starts on entry).
        const size_t enterIndex = clock.steps.size();
        clock.step([&] {
            services.stopAllSounds();
            game->goToScreen(screens::huntScreen(1));
        });
        clock.run(45);
        for (int track = 0; track < 4; ++track) {
            clock.step([&] { game->root().find("musa/next")->onRelease(); });
            clock.run(44);
        }
        clock.step([&] { game->root().find("musa/speaker")->onRelease(); });
        clock.run(10);
        for (int shot = 0; shot < kShots; ++shot) {
            clock.step([&] { startHolder(*game->root().childAs<Clip>(obj::kShotHolder)); });
            clock.run(65);
        }
        game.reset();
        player.reset();  // closes the driver's file; every buffer logged so far is in it
        Mix_SetPostMix(nullptr, nullptr);

        // Latencies from the written audio.
        QFile raw(file);
        if (format != AUDIO_S16SYS || !raw.open(QIODevice::ReadOnly)) {
            state.SkipWithError("unexpected format or no audio file");
            return;
        }
        const QByteArray audio = raw.readAll();
        const auto* samples = reinterpret_cast<const Sint16*>(audio.constData());
        const qint64 frameBytes = qint64(sizeof(Sint16)) * channels;
        const qint64 frames = audio.size() / frameBytes;
        const size_t buffers = log->count.load();
        // The buffers written before the log was installed come first in the file.
        const qint64 head = audio.size() - log->bytes;
        if (head < 0 || buffers < 2) {
            state.SkipWithError("the written audio does not match the log");
            return;
        }
        const auto heardAt = [&](qint64 frame) {
            const qint64 byte = frame * frameBytes - head;
            size_t b = 0;
            while (b + 1 < buffers && log->stamps[b + 1].byteOffset <= byte) ++b;
            return log->stamps[b].at +
                   std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                       double(byte - log->stamps[b].byteOffset) / double(frameBytes) / rate));
        };
        std::vector<double> shots, tracks;
        for (const auto& start : services.starts) {
            if (start.buffersDone >= buffers || start.sound == Sound::ShopMusic) continue;
            const qint64 from = (log->stamps[start.buffersDone].byteOffset + head) / frameBytes;
            qint64 onset = -1;
            for (qint64 f = from; f < frames && onset < 0; ++f)
                for (int c = 0; c < channels; ++c)
                    if (std::abs(samples[f * channels + c]) > kAudible * 32768) onset = f;
            if (onset < 0) continue;
            const double latency = ms(heardAt(onset) - start.called) - 1000 * ownOnset(start.sound);
            if (start.sound == Sound::Shot) shots.push_back(latency);
            if (start.sound >= Sound::Music1 && start.sound <= Sound::Music4) tracks.push_back(latency);
        }
        if (shots.size() != kShots || tracks.size() != 5) {
            state.SkipWithError("a start was not found in the written audio");
            return;
        }
        report(state, "shot_latency_max_ms", *std::max_element(shots.begin(), shots.end()));
        report(state, "shot_latency_first_ms", shots.front());
        std::sort(shots.begin(), shots.end());
        report(state, "shot_latency_median_ms", shots[shots.size() / 2]);
        report(state, "track_latency_max_ms", *std::max_element(tracks.begin(), tracks.end()));
        report(state, "track1_latency_on_entry_ms", tracks.front());

        const Step enter = clock.steps[enterIndex];
        report(state, "enter_level1_step_ms", enter.ms);
        report(state, "enter_level1_sound_ms", enter.soundMs);
        double startsMax = 0, startsSoundMax = 0;
        std::vector<double> quiet;
        for (size_t i = enterIndex + 1; i < clock.steps.size(); ++i) {
            const Step& s = clock.steps[i];
            if (s.starts) {
                startsMax = std::max(startsMax, s.ms);
                startsSoundMax = std::max(startsSoundMax, s.soundMs);
            } else {
                quiet.push_back(s.ms);
            }
        }
        std::sort(quiet.begin(), quiet.end());
        report(state, "tick_with_start_max_ms", startsMax);
        report(state, "sound_work_in_tick_max_ms", startsSoundMax);
        report(state, "tick_without_start_max_ms", quiet.back());
        report(state, "tick_without_start_median_ms", quiet[quiet.size() / 2]);
        report(state, "buffer_ms", 1000.0 * double(log->stamps[1].byteOffset) / double(frameBytes) / rate);
        // How often the driver really took a buffer: a start waits up to one such period.
        report(state, "buffer_period_measured_ms",
               ms(log->stamps[buffers - 1].at - log->stamps[0].at) / double(buffers - 1));
    }
}

void BM_SoundMemory(benchmark::State& state) {
    for (auto _ : state) {
        useDiskDriver("/dev/null");
        const AssetLibrary& assets = gameAssets();
        const qint64 before = heapInUse();
        const auto made = Clock::now();
        auto player = std::make_unique<SoundPlayer>(assets);
        report(state, "create_ms", ms(Clock::now() - made));
        if (!player->hasDevice()) {
            state.SkipWithError("no audio device (disk driver)");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        report(state, "held_after_start_KB", double(heapInUse() - before) / 1024);
        double longest = 0;
        for (Sound s : {Sound::Shot, Sound::PigeonA, Sound::PigeonB, Sound::Music1, Sound::Music2,
                        Sound::Music3, Sound::Music4, Sound::ShopMusic, Sound::Closing}) {
            const bool music =
                s != Sound::Shot && s != Sound::PigeonA && s != Sound::PigeonB && s != Sound::Closing;
            const auto start = Clock::now();
            player->play(s, music ? 32767 : 1);
            const double took = ms(Clock::now() - start);
            longest = std::max(longest, took);
            if (s == Sound::Music1) report(state, "start_music1_ms", took);
        }
        report(state, "start_longest_ms", longest);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        report(state, "held_all_nine_playing_KB", double(heapInUse() - before) / 1024);
        player->stopAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        report(state, "held_after_stop_KB", double(heapInUse() - before) / 1024);
        player.reset();
        report(state, "held_after_close_KB", double(heapInUse() - before) / 1024);
    }
}

BENCHMARK(BM_SoundMemory)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SoundInGame)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return valdorn::bench::runBenchmarks(argc, argv, [] {
        std::printf("\n%-32s %10s %10s %10s\n", "figure (3 runs)", "median", "min", "max");
        for (auto& [name, values] : figures) {
            std::sort(values.begin(), values.end());
            std::printf("%-32s %10.2f %10.2f %10.2f\n", name.c_str(), values[values.size() / 2],
                        values.front(), values.back());
        }
    });
}
