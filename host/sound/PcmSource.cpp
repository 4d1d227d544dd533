#include "host/sound/PcmSource.h"

#include <algorithm>
#include <cstring>

namespace valdorn {

int BufferSource::read(qint16* out, int frames) {
    const int n = int(std::clamp<qint64>(pcm_->frames() - frame_, 0, frames));
    // An empty recording has no sample buffer at all: nothing to copy, and no null to hand memcpy.
    if (n > 0)
        std::memcpy(out, pcm_->samples.data() + frame_ * pcm_->channels,
                    size_t(n) * pcm_->channels * sizeof(qint16));
    frame_ += n;
    return n;
}

}  // namespace valdorn
