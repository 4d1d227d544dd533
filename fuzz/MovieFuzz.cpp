// The movie parser on its own, so the fuzzer need not get the container's lengths right first.
// Promises: the items together are never larger than the movie, their names are unique and not
// empty, the writer's movie of those items parses back to the same items, and every error names an
// offset inside the movie.

#include <QSet>
#include <cstdint>

#include "container/SwfMovie.h"
#include "fuzz/FuzzChecks.h"

using namespace valdorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input = fuzz::view(data, size);
    const auto movie = SwfMovie::parse(input);
    if (!movie) {
        fuzz::requireOffsetInside(movie.error(), input.size());
        return 0;
    }
    fuzz::requireItemsWithin(movie->items, input.size());
    QSet<QString> names;
    for (const SwfItem& item : movie->items) {
        fuzz::require(!item.name.isEmpty() && !names.contains(item.name),
                      "item names are unique and not empty", item.name);
        names.insert(item.name);
    }
    if (movie->items.size() < 0xffff) {  // the writer's limit: one character id per item
        const auto again = SwfMovie::parse(SwfMovie::build(movie->items));
        fuzz::require(again && again->items == movie->items, "the written items parse back the same",
                      again ? QString() : again.error());
    }
    return 0;
}
