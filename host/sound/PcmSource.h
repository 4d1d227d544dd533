#pragma once
// Sound as 16-bit interleaved frames at a recording's own rate and channel count, read block by
// block: a decoded recording held in memory, or a decoder working through compressed bytes.

#include <QtGlobal>
#include <memory>
#include <vector>

namespace valdorn {

struct Pcm {
    int rate = 0;      // Hz
    int channels = 0;  // interleaved
    std::vector<qint16> samples;
    [[nodiscard]] qint64 frames() const { return channels > 0 ? qint64(samples.size()) / channels : 0; }
};

class PcmSource {
  public:
    virtual ~PcmSource() = default;
    [[nodiscard]] virtual int rate() const = 0;
    [[nodiscard]] virtual int channels() const = 0;
    // Up to `frames` frames from where the last read ended; 0 only at the end.
    virtual int read(qint16* out, int frames) = 0;
    // Back to the first frame, so the recording can play again; false when it cannot.
    virtual bool rewind() = 0;
};

// A decoded recording; many sources can share one.
class BufferSource : public PcmSource {
  public:
    explicit BufferSource(std::shared_ptr<const Pcm> pcm) : pcm_(std::move(pcm)) {}
    [[nodiscard]] int rate() const override { return pcm_->rate; }
    [[nodiscard]] int channels() const override { return pcm_->channels; }
    int read(qint16* out, int frames) override;
    bool rewind() override {
        frame_ = 0;
        return true;
    }

  private:
    std::shared_ptr<const Pcm> pcm_;
    qint64 frame_ = 0;
};

}  // namespace valdorn
