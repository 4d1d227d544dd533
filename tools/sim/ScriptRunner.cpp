/*
 * Reads a script line by line, splits each line into words and finds the handler for the first
 * word in a table. A handler checks its words before it acts, and returns an empty string or the
 * reason it refused; run() turns the first reason into an error with the line's number and stops.
 * The handlers share one simulation, store, output and monkey, so each command builds on what
 * earlier ones did, and those effects stay when a later line fails.
 */
#include "tools/sim/ScriptRunner.h"

#include <cmath>

#include "engine/Game.h"
#include "facts/Names.h"
#include "facts/StageFacts.h"
#include "game/Simulation.h"

namespace valdorn {
namespace {

constexpr int kMaxTicksPerCommand = 10'000'000;
// At four bytes a pixel, a picture of the largest size takes 256 MiB.
constexpr int kMaxRenderSide = 8192;  // px

std::optional<double> real(const QString& word) {
    bool ok = false;
    const double v = word.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Both bounds are inclusive. toInt() already refuses fractions such as `2.5` and numbers too large
// for an int.
std::optional<int> integer(const QString& word, int low, int high) {
    bool ok = false;
    const int v = word.toInt(&ok);
    if (!ok || v < low || v > high) return std::nullopt;
    return v;
}

}  // namespace

ScriptRunner::ScriptRunner(Simulation& simulation, SaveStore& store, QTextStream& output)
    : simulation_(simulation), store_(store), output_(output) {}

std::optional<ScriptError> ScriptRunner::run(QTextStream& input) {
    int number = 0;
    QString line;
    while (input.readLineInto(&line)) {
        // Blank and comment lines count too, so the number in an error is the line's place in the
        // script.
        ++number;
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#')) continue;
        bool quit = false;
        // The trimmed line is not empty, so there is at least one word and handlers may read
        // words[0] unchecked. Only spaces separate words: a tab between `tick` and `5` makes one
        // unknown command.
        const QString reason = execute(trimmed.split(' ', Qt::SkipEmptyParts), quit);
        // Flushed after each command, also a bad one, so a program driving this through a pipe
        // gets the answer before it sends the next line.
        output_.flush();
        if (!reason.isEmpty()) return ScriptError{number, reason};
        if (quit) break;
    }
    return std::nullopt;
}

// One row per command: the word that starts the line, and the member that checks and runs it.
struct ScriptRunner::Command {
    const char* word;
    QString (ScriptRunner::*run)(const QStringList& words, bool& stop);
};

// Two words may share a handler, which then looks at words[0] again. Renaming one here needs the
// same change there: button() treats anything but `press` as a release.
const ScriptRunner::Command ScriptRunner::kCommands[] = {
    {"tick", &ScriptRunner::tick},     {"move", &ScriptRunner::pointAt},   {"click", &ScriptRunner::pointAt},
    {"press", &ScriptRunner::button},  {"release", &ScriptRunner::button}, {"key", &ScriptRunner::key},
    {"goto", &ScriptRunner::goTo},     {"set", &ScriptRunner::set},        {"store", &ScriptRunner::store},
    {"state", &ScriptRunner::state},   {"render", &ScriptRunner::render},  {"monkey", &ScriptRunner::monkey},
    {"memory", &ScriptRunner::memory}, {"quit", &ScriptRunner::quit},
};

QString ScriptRunner::execute(const QStringList& words, bool& stop) {
    for (const Command& command : kCommands)
        if (words[0] == QLatin1String(command.word)) return (this->*command.run)(words, stop);
    return "unknown command " + words[0];
}

QString ScriptRunner::tick(const QStringList& words, bool&) {
    if (words.size() > 2) return "usage: tick [N]";
    int n = 1;
    if (words.size() == 2) {
        // 0 is accepted; leaving the count out means one tick.
        const auto v = integer(words[1], 0, kMaxTicksPerCommand);
        if (!v) return QString("tick count must be a whole number from 0 to %1").arg(kMaxTicksPerCommand);
        n = *v;
    }
    simulation_.tick(n);
    return {};
}

QString ScriptRunner::pointAt(const QStringList& words, bool&) {
    const bool move = words[0] == "move";
    if (words.size() != 3) return move ? "usage: move X Y" : "usage: click X Y";
    // Finite is the only condition: points off the stage are passed on, as the monkey's are.
    const auto x = real(words[1]), y = real(words[2]);
    if (!x || !y) return "coordinates must be numbers";
    move ? simulation_.move(*x, *y) : simulation_.click(*x, *y);
    return {};
}

QString ScriptRunner::button(const QStringList& words, bool&) {
    if (words.size() != 1) return "usage: " + words[0];
    words[0] == "press" ? simulation_.press() : simulation_.release();
    return {};
}

QString ScriptRunner::key(const QStringList& words, bool&) {
    if (words.size() != 3 || (words[1] != "down" && words[1] != "up")) return "usage: key down|up CODE";
    const auto code = integer(words[2], 0, 0xFFFF);
    if (!code) return "key code must be a whole number from 0 to 65535";
    // Passed on without asking whether the key is already down or up, unlike the monkey, which
    // toggles.
    words[1] == "down" ? simulation_.keyDown(*code) : simulation_.keyUp(*code);
    return {};
}

QString ScriptRunner::goTo(const QStringList& words, bool&) {
    if (words.size() != 2) return "usage: goto N";
    const auto screen = integer(words[1], 0, kFinalScreen);
    if (!screen) return QString("screen must be a whole number from 0 to %1").arg(kFinalScreen);
    simulation_.game().goToScreen(*screen);
    return {};
}

QString ScriptRunner::set(const QStringList& words, bool&) {
    if (words.size() != 3) return "usage: set NAME VALUE";
    // Stops the script at a misspelt name, which would otherwise go on to the game's variables.
    if (!var::knownNames().contains(words[1])) return "unknown variable " + words[1];
    // Tested before the number, since `unset` removes the variable and is not the same as setting
    // 0.
    if (words[2] == "unset") {
        simulation_.game().vars().unset(words[1]);
        return {};
    }
    const auto v = real(words[2]);
    if (!v) return "value must be a number or unset";
    simulation_.game().vars().set(words[1], *v);
    return {};
}

QString ScriptRunner::store(const QStringList& words, bool&) {
    if (words.size() != 3 || words[1] != "counter") return "usage: store counter VALUE";
    // Stores no counter at all, which differs from 0. Numbers are not limited to valid levels, so
    // -1 or 2.5 can be tried.
    if (words[2] == "absent") {
        store_.setCounter(std::nullopt);
        return {};
    }
    const auto v = real(words[2]);
    if (!v) return "counter must be a number or absent";
    store_.setCounter(*v);
    return {};
}

QString ScriptRunner::state(const QStringList& words, bool&) {
    if (words.size() != 1) return "usage: state";
    output_ << simulation_.stateJson() << '\n';
    return {};
}

QString ScriptRunner::render(const QStringList& words, bool&) {
    if (words.size() != 4) return "usage: render W H FILE";
    const auto w = integer(words[1], 1, kMaxRenderSide), h = integer(words[2], 1, kMaxRenderSide);
    if (!w || !h) return QString("size must be whole numbers from 1 to %1").arg(kMaxRenderSide);
    // The format is given explicitly, so the file is a PNG whatever its extension.
    if (!simulation_.render(*w, *h).save(words[3], "PNG")) return "cannot write " + words[3];
    return {};
}

QString ScriptRunner::monkey(const QStringList& words, bool&) {
    if (words.size() != 2 && words.size() != 3) return "usage: monkey TICKS [SEED]";
    bool ok = false;
    const qint64 ticks = words[1].toLongLong(&ok);
    if (!ok || ticks < 0) return "tick count must be a whole number from 0";
    // A seed makes a new monkey, with its random sequence and its screens seen starting over.
    // Without one the present monkey goes on: `monkey 100 7` followed by `monkey 100` draws the
    // same actions as `monkey 200 7`.
    if (words.size() == 3) {
        const quint64 seed = words[2].toULongLong(&ok);
        if (!ok) return "seed must be a whole number from 0";
        monkey_.emplace(simulation_, store_, seed);
    }
    // Only the first monkey of a script can get here without a seed; it takes 1.
    if (!monkey_) monkey_.emplace(simulation_, store_, 1);
    monkey_->run(ticks);
    // The screens are those of all this monkey's runs, not just of this command.
    output_ << QString("{\"tick\":%1,\"screensSeen\":%2}")
                   .arg(simulation_.game().tickCount())
                   .arg(monkey_->screensSeen())
            << '\n';
    return {};
}

QString ScriptRunner::memory(const QStringList& words, bool&) {
    if (words.size() != 1) return "usage: memory";
    output_ << QString("{\"tick\":%1,\"residentKb\":%2}")
                   .arg(simulation_.game().tickCount())
                   .arg(residentKilobytes())
            << '\n';
    return {};
}

QString ScriptRunner::quit(const QStringList& words, bool& stop) {
    if (words.size() != 1) return "usage: quit";
    // Only a flag, so run() still flushes and returns normally, and main() can clean up its
    // temporary folders.
    stop = true;
    return {};
}

}  // namespace valdorn
