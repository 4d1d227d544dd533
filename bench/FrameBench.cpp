// Frames from the real game data, each iteration timed beside a bare memset of the same surface
// (1286 x 1040 x 4 bytes) run right before it, so the machine's load cancels out in the ratio:
//  - the worst gameplay frame: level 6, zoom 500 aimed, the largest scope window, style 4, the
//    pointer sweeping, about 2000 live particles (a hit whenever fewer than 1600 are alive), tick and
//    draw; drawn as the game surface does (serially, only what changed since the last frame, on the
//    kept picture), drawn whole serially, and drawn whole straight on the calling thread, where Qt
//    hands large fills to its thread pool;
//  - the scope swept across the whole of level 6's photograph, read in tiles from the
//    program's own data, at the default zoom (the copy in the scope is shown smaller than the picture)
//    and at 500 %: the pointer runs along rows 60 px apart, 35 px a tick; every tile the scope
//    reaches decodes within the frame, so the worst frame here must stay well inside a 33 ms tick;
//  - a static screen (the title, pointer still): one tick and a frame only when something changed,
//    as the game surface does, beside a tick and a full frame every tick;
//  - a hunt level as a new player has it (default zoom and window), the pointer still over the
//    photograph's middle or circling as bench/real-program.sh moves it: one tick and a frame of only
//    what changed, as the game surface does. The mean over a 33 ms tick is the level's share of a core
//    in play, less the window system's part.
// After Google Benchmark's report it prints, per case, the median, p99 and worst frame, the median
// memset, their ratio, the median, p99 and mean CPU time of a frame over all threads (on a loaded machine
// the wall times count the waits for a core, the CPU times do not), and CPU per wall time (below 1
// where the process waited).
#include <benchmark/benchmark.h>

#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "data/GameData.h"
#include "effects/Explosion.h"
#include "effects/ParticleBurst.h"
#include "engine/AssetLibrary.h"
#include "engine/DisplayObject.h"
#include "engine/Game.h"
#include "engine/Renderer.h"
#include "engine/SerialPaint.h"
#include "facts/Names.h"
#include "facts/ScreenIds.h"
#include "game/Simulation.h"

using namespace valdorn;

namespace {

const QSize kSurface(1286, 1040);
constexpr int kLevel = 6;
constexpr int kParticlesWanted = 1600;  // a new burst of 500 below this: about 2000 alive

struct Samples {
    std::vector<double> frameMs, memsetMs, cpuMs;
};
std::map<std::string, Samples>& results() {
    static std::map<std::string, Samples> all;
    return all;
}

double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(q * values.size()))];
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const AssetLibrary& realAssets() {
    static const AssetLibrary assets = [] {
        AssetLibrary library;
        if (const auto error = loadGameData(library)) std::fprintf(stderr, "%s\n", qPrintable(*error));
        if (const auto error = registerGameFonts(library)) std::fprintf(stderr, "%s\n", qPrintable(*error));
        return library;
    }();
    return assets;
}

// One iteration: a memset of the whole surface, then `frame`, each timed; CPU time over all threads.
template <class F>
void measure(benchmark::State& state, const std::string& name, F&& frame) {
    std::vector<char> bytes(static_cast<size_t>(kSurface.width()) * kSurface.height() * 4);
    // Google Benchmark calls a case with growing iteration counts: keep the last, longest call, so
    // the warm-up (first frames make the device-size copies) stays out.
    Samples& samples = results()[name];
    samples = {};
    int value = 0;
    for (auto _ : state) {
        const double m0 = nowMs();
        std::memset(bytes.data(), ++value & 0xff, bytes.size());
        benchmark::DoNotOptimize(bytes.data());
        const double m1 = nowMs();
        const double c0 = processCpuMs();
        frame();
        const double f1 = nowMs();
        samples.memsetMs.push_back(m1 - m0);
        samples.frameMs.push_back(f1 - m1);
        samples.cpuMs.push_back(processCpuMs() - c0);
    }
}

enum class Draw { whole, wholeOnCallingThread, changes };

// `changes`: only what changed since the last frame, on the kept picture, as the game surface does.
void drawFrame(Renderer& renderer, const DisplayObject& root, QImage& surface, Draw how) {
    auto draw = [&] {
        QPainter painter(&surface);
        if (how == Draw::changes)
            renderer.renderChanges(painter, root, kSurface);
        else
            renderer.render(painter, root, kSurface);
    };
    const bool serial = how != Draw::wholeOnCallingThread;
    if (serial)
        paintSerially(draw);
    else
        draw();
}

const char* worstFrameName(Draw how) {
    switch (how) {
        case Draw::whole:
            return "worst frame, drawn whole serially";
        case Draw::wholeOnCallingThread:
            return "worst frame, drawn whole on the calling thread";
        case Draw::changes:
            return "worst frame, only what changed";
    }
    return "";
}

void worstFrame(benchmark::State& state, Draw how) {
    Simulation sim(realAssets(), 11);
    Game& game = sim.game();
    game.vars().set(var::kZoomLevel, 500);
    game.vars().set(var::kZoomSize, 6);
    game.vars().set(var::kScope, 4);
    game.goToScreen(screens::huntScreen(kLevel));
    sim.move(350, 250);
    sim.tick(30);
    sim.press();  // aims: the scope zooms in
    sim.release();
    sim.tick(30);
    QImage surface(kSurface, QImage::Format_RGB32);
    Renderer renderer;
    double angle = 0;
    measure(state, worstFrameName(how), [&] {
        angle += 0.05;
        sim.move(350 + 200 * std::cos(angle), 250 + 150 * std::sin(angle));
        if (liveParticleCount(game) < kParticlesWanted) plahvatus(game);
        sim.tick();
        drawFrame(renderer, game.root(), surface, how);
    });
    state.counters["particles"] = liveParticleCount(game);
}

void photographSweep(benchmark::State& state, double zoom) {
    Simulation sim(realAssets(), 11);
    Game& game = sim.game();
    game.vars().set(var::kZoomLevel, zoom);
    game.vars().set(var::kZoomSize, 6);
    game.goToScreen(screens::huntScreen(kLevel));
    sim.move(0, 0);
    sim.press();  // aims
    sim.release();
    sim.tick(30);
    QImage surface(kSurface, QImage::Format_RGB32);
    Renderer renderer;
    int step = 0;
    measure(state, zoom > 400 ? "photograph sweep, zoom 500" : "photograph sweep, default zoom", [&] {
        // Along rows of the picture, left to right and back, top to bottom and again.
        constexpr int kPerRow = 20, kRows = 9;
        const int row = step / kPerRow % kRows, along = step % kPerRow;
        const double x = 700.0 * (row % 2 ? kPerRow - along : along) / kPerRow;
        ++step;
        sim.move(x, 10 + 60 * row);
        sim.tick();
        drawFrame(renderer, game.root(), surface, Draw::changes);
    });
}

void staticScreen(benchmark::State& state, bool onlyWhenChanged) {
    Simulation sim(realAssets(), 11);
    Game& game = sim.game();
    game.goToScreen(screens::kTitle);
    sim.move(100, 100);
    sim.tick(60);
    QImage surface(kSurface, QImage::Format_RGB32);
    Renderer renderer;
    quint64 drawnChanges = ~quint64(0), drawnVariables = ~quint64(0);
    measure(state, onlyWhenChanged ? "title tick, frame only when changed" : "title tick, frame every tick",
            [&] {
                sim.tick();
                const bool changed =
                    drawnChanges != DisplayObject::changeCount() || drawnVariables != game.vars().revision();
                if (onlyWhenChanged && !changed) return;
                drawnChanges = DisplayObject::changeCount();
                drawnVariables = game.vars().revision();
                drawFrame(renderer, game.root(), surface,
                          onlyWhenChanged ? Draw::changes : Draw::wholeOnCallingThread);
            });
}

void huntTick(benchmark::State& state, int level, bool pointerMoving) {
    Simulation sim(realAssets(), 11);
    Game& game = sim.game();
    game.goToScreen(screens::huntScreen(level));
    sim.move(350, 250);
    sim.tick(60);
    QImage surface(kSurface, QImage::Format_RGB32);
    Renderer renderer;
    drawFrame(renderer, game.root(), surface, Draw::changes);
    int step = 0;
    const std::string name =
        "hunt level " + std::to_string(level) + (pointerMoving ? ", pointer moving" : ", pointer still");
    measure(state, name, [&] {
        if (pointerMoving) {
            const double a = step++ / 20.0;
            sim.move(350 + 200 * std::cos(a), 250 + 150 * std::sin(a));
        }
        sim.tick();
        drawFrame(renderer, game.root(), surface, Draw::changes);
    });
}

BENCHMARK_CAPTURE(worstFrame, changes, Draw::changes)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(worstFrame, serial, Draw::whole)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(worstFrame, callingThread, Draw::wholeOnCallingThread)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK_CAPTURE(photographSweep, defaultZoom, 200.0)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(photographSweep, zoom500, 500.0)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(staticScreen, onlyWhenChanged, true)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(staticScreen, everyTick, false)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(huntTick, level1Still, 1, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(huntTick, level1Moving, 1, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(huntTick, level6Still, 6, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(huntTick, level6Moving, 6, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return valdorn::bench::runBenchmarks(argc, argv, [] {
        for (const auto& [name, s] : results()) {
            if (s.frameMs.empty()) continue;
            const double median = quantile(s.frameMs, 0.5), p99 = quantile(s.frameMs, 0.99);
            const double worst = *std::max_element(s.frameMs.begin(), s.frameMs.end());
            const double memset = quantile(s.memsetMs, 0.5);
            double wall = 0, cpu = 0;
            for (double v : s.frameMs) wall += v;
            for (double v : s.cpuMs) cpu += v;
            std::printf(
                "%-42s median %7.3f ms  p99 %7.3f ms  worst %7.3f ms  memset %6.3f ms  ratio %6.2f  "
                "cpu median %7.3f ms  cpu p99 %7.3f ms  cpu mean %7.3f ms  cpu/wall %4.2f  (%zu)\n",
                name.c_str(), median, p99, worst, memset, memset > 0 ? median / memset : 0.0,
                quantile(s.cpuMs, 0.5), quantile(s.cpuMs, 0.99), cpu / double(s.cpuMs.size()),
                wall > 0 ? cpu / wall : 0.0, s.frameMs.size());
        }
    });
}
