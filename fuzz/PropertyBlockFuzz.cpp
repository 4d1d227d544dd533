// The game surface's property block. Promises: a block that reads writes back to exactly the bytes
// it was read from, its written size is what writtenSize() says, and every error names an offset
// inside the input.

#include <cstdint>

#include "container/ByteReader.h"
#include "container/PropertyBlock.h"
#include "fuzz/FuzzChecks.h"

using namespace valdorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input = fuzz::view(data, size);
    ByteReader reader(input);
    const auto block = PropertyBlock::read(reader);
    if (!block) {
        fuzz::requireOffsetInside(reader.error(), input.size());
        return 0;
    }
    QByteArray written;
    block->write(written);
    fuzz::require(written == input.first(reader.offset()), "a block that reads writes back the same bytes");
    fuzz::require(block->writtenSize() == written.size(), "writtenSize() is the written size",
                  QStringLiteral("%1, written %2").arg(block->writtenSize()).arg(written.size()));
    return 0;
}
