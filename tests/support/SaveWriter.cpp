// For the save crash test: writes the save record in FOLDER over and over with counter FIRST,
// FIRST + 1, ..., printing each value once its write has returned. It never ends by itself.
//   valdorn5-save-writer FOLDER FIRST
#include <cstdio>
#include <cstdlib>

#include "data/FileSaveStore.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: valdorn5-save-writer FOLDER FIRST\n");
        return 2;
    }
    valdorn::FileSaveStore store(QString::fromLocal8Bit(argv[1]));
    for (long long value = std::atoll(argv[2]);; ++value) {
        store.setCounter(double(value));
        std::printf("%lld\n", value);
        std::fflush(stdout);
    }
}
