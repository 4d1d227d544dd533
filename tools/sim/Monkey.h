#pragma once
// Seeded random input for soaking the game: pointer moves (also off the stage), presses, releases and
// clicks, the keys the game reads and any other key, jumps to any screen, and odd values in the save
// store (what a hand-edited or damaged record can hold). The same seed gives the same run.

#include <QtGlobal>
#include <random>

namespace valdorn {

class SaveStore;
class Simulation;

class Monkey {
  public:
    Monkey(Simulation& simulation, SaveStore& store, quint64 seed);

    // Runs `ticks` ticks with a random action or none before each.
    void run(qint64 ticks);
    // How many of the 16 screens the game has been on after a tick of this monkey's.
    [[nodiscard]] int screensSeen() const;

  private:
    void act();

    Simulation& simulation_;
    SaveStore& store_;
    std::mt19937_64 random_;
    quint32 screensSeen_ = 0;  // bit N: screen N
};

// The process's resident memory in kB, or -1 where it cannot be read.
[[nodiscard]] qint64 residentKilobytes();

}  // namespace valdorn
