/*
 * Before each tick, draws one action or none, applies it to the simulation or the save store, then
 * runs the tick and notes the screen the game is on. All the draws come from one generator, so
 * adding, dropping or reordering a draw changes what a given seed plays. The generator and the
 * screen mask live as long as the Monkey, so a second run() goes on where the first stopped.
 */
#include "tools/sim/Monkey.h"

#include <unistd.h>

#include <QFile>
#include <array>
#include <bit>
#include <limits>
#include <optional>

#include "engine/Game.h"
#include "facts/StageFacts.h"
#include "game/Simulation.h"

namespace valdorn {
namespace {

// Per mille of ticks that see each kind of action; the rest see none.
constexpr int kMovePerMille = 300;
// With the moves, the shares add up to 525, so on average 475 ticks in 1000 see no action. A sum
// above 1000 would cut into the last kinds tested in act().
constexpr int kButtonPerMille = 120;
constexpr int kClickPerMille = 60;
constexpr int kKeyPerMille = 40;
constexpr int kScreenPerMille = 3;
constexpr int kStorePerMille = 2;

constexpr double kOffStage = 100;  // px the pointer may stray beyond each edge

// What a save record may hold besides a level number: nothing, out of range, fractions, extremes.
constexpr std::array<std::optional<double>, 14> kOddCounters{std::nullopt,
                                                             -1.0,
                                                             0.0,
                                                             0.5,
                                                             1.0,
                                                             2.5,
                                                             6.0,
                                                             7.0,
                                                             99.0,
                                                             -1e9,
                                                             1e9,
                                                             std::numeric_limits<double>::max(),
                                                             std::numeric_limits<double>::lowest(),
                                                             std::numeric_limits<double>::denorm_min()};

}  // namespace

Monkey::Monkey(Simulation& simulation, SaveStore& store, quint64 seed)
    : simulation_(simulation), store_(store), random_(seed) {}

void Monkey::run(qint64 ticks) {
    for (qint64 i = 0; i < ticks; ++i) {
        act();
        simulation_.tick();
        // Read after the tick, so a screen that act() jumps to and the tick leaves again is not
        // noted. The mask has 32 bits, so screen numbers must stay below 32.
        screensSeen_ |= 1u << simulation_.game().screen();
    }
}

int Monkey::screensSeen() const {
    return std::popcount(screensSeen_);
}

void Monkey::act() {
    // The distribution includes both ends, hence n - 1; `n` must be at least 1.
    auto below = [this](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random_)); };
    auto coordinate = [this](double extent) {
        return std::uniform_real_distribution<double>(-kOffStage, extent + kOffStage)(random_);
    };
    // Each test takes its share off the roll, and the first to get below zero acts. A roll of 350
    // leaves 50 after the moves and -70 after the buttons, so it presses or releases; 525 and up
    // fall through.
    int roll = below(1000);
    if ((roll -= kMovePerMille) < 0) {
        simulation_.move(coordinate(kStageWidth), coordinate(kStageHeight));
    } else if ((roll -= kButtonPerMille) < 0) {
        simulation_.game().buttonDown() ? simulation_.release() : simulation_.press();
    } else if ((roll -= kClickPerMille) < 0) {
        simulation_.click(coordinate(kStageWidth), coordinate(kStageHeight));
    } else if ((roll -= kKeyPerMille) < 0) {
        // Mostly the keys the game reads, sometimes any other.
        const int code = below(4) == 0 ? below(0x10000) : (below(2) == 0 ? kKeyTab : kKeySpace);
        // One code in four is drawn from 0 to 65535; Tab and Space share the rest evenly. A key
        // that is down goes up, so it stays held until its code is drawn again.
        simulation_.game().isKeyDown(code) ? simulation_.keyUp(code) : simulation_.keyDown(code);
    } else if ((roll -= kScreenPerMille) < 0) {
        simulation_.game().goToScreen(below(kScreenCount));
    } else if ((roll -= kStorePerMille) < 0) {
        store_.setCounter(kOddCounters[size_t(below(int(kOddCounters.size())))]);
    }
}

qint64 residentKilobytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    // The fields of statm count pages, and the second is the resident size.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2) return -1;
    bool ok = false;
    const qint64 pages = fields[1].toLongLong(&ok);
    // Pages of 4096 bytes make the factor 4, so 2500 pages are 10000 kB.
    return ok ? pages * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

}  // namespace valdorn
