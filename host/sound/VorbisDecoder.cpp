/*
 * Pulls interleaved 16-bit samples out of compressed bytes held in memory, using libvorbisfile.
 * open() puts the bytes, the read position and the library's state into one State, and the library
 * reaches the bytes through callbacks. read() advances that state, decodeAll() loops over read(),
 * and rewind() returns to the start. Once read() has set ended_, further reads give 0 frames until
 * a rewind succeeds.
 */
#include "host/sound/VorbisDecoder.h"

#include <SDL2/SDL_endian.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace valdorn {
namespace {

constexpr int kHolesTolerated = 16;  // damaged stretches skipped in one read before giving up
constexpr int kBlockFrames = 4096;   // frames per step when decoding a recording whole

// The compressed bytes, read by the decoder through callbacks.
struct MemoryFile {
    QByteArray bytes;
    qint64 position = 0;

    static size_t read(void* out, size_t size, size_t count, void* self) {
        auto& file = *static_cast<MemoryFile*>(self);
        if (size == 0) return 0;
        const qint64 left = file.bytes.size() - file.position;
        // Whole items only: 10 bytes left with size 4 and count 5 give min(5, 10 / 4) = 2 items,
        // so 8 bytes are copied.
        const size_t items = std::min<size_t>(count, size_t(std::max<qint64>(left, 0)) / size);
        std::memcpy(out, file.bytes.constData() + file.position, items * size);
        file.position += qint64(items * size);
        return items;
    }
    static int seek(void* self, ogg_int64_t offset, int whence) {
        auto& file = *static_cast<MemoryFile*>(self);
        const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.position : file.bytes.size();
        const qint64 target = base + offset;
        // A target equal to the size is valid: the library seeks to the very end to learn the
        // stream's length.
        if (target < 0 || target > file.bytes.size()) return -1;
        file.position = target;
        return 0;
    }
    static long tell(void* self) { return long(static_cast<MemoryFile*>(self)->position); }
};

}  // namespace

struct VorbisDecoder::State {
    MemoryFile file;
    OggVorbis_File vorbis{};
    bool opened = false;
    ~State() {
        // The library cleans up after a failed open itself, so only an opened stream is cleared
        // here, while the bytes still exist.
        if (opened) ov_clear(&vorbis);
    }
};

VorbisDecoder::VorbisDecoder() : state_(std::make_unique<State>()) {}

VorbisDecoder::~VorbisDecoder() = default;

std::unique_ptr<VorbisDecoder> VorbisDecoder::open(const QByteArray& bytes) {
    std::unique_ptr<VorbisDecoder> decoder(new VorbisDecoder);
    State& s = *decoder->state_;
    s.file.bytes = bytes;
    // No close callback, because State owns the bytes. The library keeps the address of s.file,
    // which stays put on the heap.
    const ov_callbacks callbacks{&MemoryFile::read, &MemoryFile::seek, nullptr, &MemoryFile::tell};
    if (ov_open_callbacks(&s.file, &s.vorbis, nullptr, 0, callbacks) != 0) return nullptr;
    s.opened = true;
    // Chained streams could change format midway; the game's recordings are one stream each.
    const vorbis_info* info = ov_info(&s.vorbis, -1);
    if (!info || ov_streams(&s.vorbis) != 1 || info->channels < 1 || info->rate <= 0) return nullptr;
    decoder->rate_ = int(info->rate);
    decoder->channels_ = info->channels;
    return decoder;
}

int VorbisDecoder::read(qint16* out, int frames) {
    const int frameBytes = channels_ * int(sizeof(qint16));
    int done = 0;
    int holes = 0;
    while (!ended_ && done < frames) {
        int section = 0;
        const long got =
            ov_read(&state_->vorbis, reinterpret_cast<char*>(out + std::ptrdiff_t(done) * channels_),
                    (frames - done) * frameBytes, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        // One call may return less than asked, hence the loop. Holes are counted per read: the
        // 17th ends decoding, as do other errors and the end of the stream (0).
        if (got > 0)
            done += int(got / frameBytes);
        else if (got == OV_HOLE && ++holes <= kHolesTolerated)
            continue;
        else
            ended_ = true;
    }
    return done;
}

bool VorbisDecoder::rewind() {
    // A failed seek leaves ended_ as it was.
    if (ov_pcm_seek(&state_->vorbis, 0) != 0) return false;
    ended_ = false;
    return true;
}

std::optional<Pcm> VorbisDecoder::decodeAll(const QByteArray& bytes) {
    auto decoder = open(bytes);
    if (!decoder) return std::nullopt;
    Pcm pcm{decoder->rate(), decoder->channels(), {}};
    const ogg_int64_t total = ov_pcm_total(&decoder->state_->vorbis, -1);
    if (total > 0) pcm.samples.reserve(size_t(total) * size_t(pcm.channels));
    for (;;) {
        const size_t at = pcm.samples.size();
        // Grow by a full block, then trim to what arrived: in stereo 8192 samples are added, and
        // 1000 frames read keep 2000 of them. A short block does not stop the loop, only an empty
        // one.
        pcm.samples.resize(at + size_t(kBlockFrames) * size_t(pcm.channels));
        const int got = decoder->read(pcm.samples.data() + at, kBlockFrames);
        pcm.samples.resize(at + size_t(got) * size_t(pcm.channels));
        if (got == 0) break;
    }
    pcm.samples.shrink_to_fit();
    return pcm;
}

}  // namespace valdorn
