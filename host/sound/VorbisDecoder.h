#pragma once
// Decodes an Ogg Vorbis recording from its compressed bytes as it is read: opening one costs only its
// headers, and it holds the decoder's state (tens of KB) instead of the decoded sound. The music is
// played this way; the short effects are decoded whole once (`decodeAll`).

#include <QByteArray>
#include <memory>
#include <optional>

#include "host/sound/PcmSource.h"

namespace valdorn {

class VorbisDecoder : public PcmSource {
  public:
    // Null when the bytes are not a single Ogg Vorbis stream. Shares `bytes` (no copy).
    static std::unique_ptr<VorbisDecoder> open(const QByteArray& bytes);
    // The whole recording decoded; nothing when it cannot be read.
    static std::optional<Pcm> decodeAll(const QByteArray& bytes);

    ~VorbisDecoder() override;
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    [[nodiscard]] int rate() const override { return rate_; }
    [[nodiscard]] int channels() const override { return channels_; }
    int read(qint16* out, int frames) override;
    bool rewind() override;

  private:
    struct State;
    VorbisDecoder();

    std::unique_ptr<State> state_;
    int rate_ = 0;
    int channels_ = 0;
    bool ended_ = false;
};

}  // namespace valdorn
