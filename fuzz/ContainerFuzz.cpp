// The container as the program reads it at start-up (in place): the container, then the movie inside
// it. Promises: a container that reads writes back to the very same bytes; the items together are never
// larger than the input; every error names an offset inside the container; the tool's copying read
// gives the very same items.

#include <cstdint>

#include "container/Container.h"
#include "container/SwfMovie.h"
#include "fuzz/FuzzChecks.h"

using namespace valdorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input = fuzz::view(data, size);
    const auto container = Container::read(input, ReadBytes::InPlace);
    if (!container) {
        fuzz::requireOffsetInside(container.error(), input.size());
        return 0;
    }
    fuzz::require(container->write() == input, "a container that reads writes back the same bytes");
    const auto movie = SwfMovie::parse(container->movie, Container::kMovieOffset, ReadBytes::InPlace);
    if (!movie) {
        fuzz::requireOffsetInside(movie.error(), input.size());
        return 0;
    }
    fuzz::requireItemsWithin(movie->items, input.size());
    const auto copied = SwfMovie::parse(Container::read(input)->movie, Container::kMovieOffset);
    fuzz::require(copied && copied->items == movie->items, "the copying read gives the same items");
    return 0;
}
