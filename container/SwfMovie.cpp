/*
 * Builds an uncompressed SWF movie that carries named byte blocks, and parses such a movie back
 * into items. Each block travels as a DefineBinaryData tag under a numeric id, and an export tag
 * later ties that id to a name. build() writes the tags first, puts the header before them and
 * fills in the total length last. parse() checks the header, then walks the tags up to End,
 * collecting data by id until an export names it. Each tag body gets its own reader, so its fields
 * cannot run into the next tag.
 */
#include "container/SwfMovie.h"

#include <QHash>
#include <QSet>
#include <bit>

#include "container/ByteReader.h"
#include "container/ByteWriter.h"
#include "facts/StageFacts.h"

namespace valdorn {
namespace {

enum Tag : quint16 {
    End = 0,
    ShowFrame = 1,
    SetBackgroundColor = 9,
    ExportAssets = 56,
    FileAttributes = 69,
    SymbolClass = 76,
    DefineBinaryData = 87,
};

constexpr quint8 kVersion = 9;  // the first version with DefineBinaryData
constexpr auto kStageWidthTwips = qint32(kStageWidth * SwfMovie::kTwipsPerPixel);
constexpr auto kStageHeightTwips = qint32(kStageHeight * SwfMovie::kTwipsPerPixel);
// The rate is 8.8 fixed point with whole frames in the high byte, so kTicksPerSecond must stay
// below 256 to fit.
constexpr quint16 kFrameRate88 = kTicksPerSecond << 8;
constexpr quint16 kFrameCount = kScreenCount;  // one frame per screen
constexpr quint16 kShortLengthLimit = 0x3f;    // a tag length of 0x3f means "a u32 length follows"

// The parse's failure: what the reader recorded, or, given a problem, that problem recorded first.
Expected<SwfMovie> failure(const ByteReader& reader) {
    return Expected<SwfMovie>::failure(reader.error());
}

// If the reader has already failed, its earlier message is the one returned.
Expected<SwfMovie> failure(ByteReader& reader, qsizetype offset, const QString& what,
                           const QString& problem) {
    reader.fail(offset, what, problem);
    return failure(reader);
}

void putTag(QByteArray& out, quint16 code, const QByteArray& body) {
    // A body of exactly 63 bytes needs the long form, since 0x3f in the length bits is the marker.
    // The code sits above those six bits: FileAttributes with 4 bytes gives 69 << 6 | 4 = 0x1144.
    if (body.size() < kShortLengthLimit) {
        bytes::putU16(out, quint16(code << 6 | body.size()));
    } else {
        bytes::putU16(out, quint16(code << 6 | kShortLengthLimit));
        bytes::putU32(out, quint32(body.size()));
    }
    out.append(body);
}

// Bits of a signed field wide enough for every value (the RECT packs four of them).
int signedBits(std::initializer_list<qint32> values) {
    int bits = 1;
    for (qint32 v : values) {
        // Inverting a negative value gives the bits it needs besides the sign: -8 becomes 7, so 3
        // + 1 = 4 bits, while 8 needs 4 + 1 = 5.
        const quint32 magnitude = v < 0 ? ~quint32(v) : quint32(v);
        bits = std::max(bits, int(std::bit_width(magnitude)) + 1);
    }
    return bits;
}

QByteArray packRect(qint32 xMin, qint32 xMax, qint32 yMin, qint32 yMax) {
    const int n = signedBits({xMin, xMax, yMin, yMax});
    QByteArray out;
    quint64 acc = 0;
    int filled = 0;
    auto push = [&](quint32 value, int bits) {
        // Bits go out highest first. A negative value contributes its low bits in two's
        // complement, which readRect() extends again.
        for (int i = bits - 1; i >= 0; --i) {
            acc = acc << 1 | ((value >> i) & 1);
            if (++filled == 8) {
                out.append(char(acc));
                acc = 0;
                filled = 0;
            }
        }
    };
    // Five bits hold a width of at most 31, so coordinates must lie between -2^30 and 2^30 - 1.
    push(quint32(n), 5);
    for (qint32 v : {xMin, xMax, yMin, yMax}) push(quint32(v), n);
    // Pads the last byte with zero bits on the right. With 5-bit fields the total is 5 + 4 * 5 =
    // 25 bits, so one bit is left over and is shifted by 7 into a fourth byte.
    if (filled > 0) out.append(char(acc << (8 - filled)));
    return out;
}

// Reads the bit-packed RECT (5-bit field width, then four signed fields); false, with the reader's
// error set, when it runs past the end.
bool readRect(ByteReader& reader, SwfMovie& movie) {
    const auto first = reader.u8(QStringLiteral("stage rectangle"));
    if (!first) return false;
    const int n = *first >> 3;
    // Adding 7 rounds up to whole bytes: n = 5 gives 32 / 8 = 4, of which one is already read. n =
    // 0 gives 1, so nothing more is read.
    const int totalBytes = (5 + 4 * n + 7) / 8;
    const auto rest = reader.bytes(totalBytes - 1, QStringLiteral("stage rectangle"));
    if (!rest) return false;
    // The first byte is put back in front because its low three bits already belong to the first
    // field.
    QByteArray packed = QByteArray(1, char(*first)) + rest->toByteArray();
    int bit = 5;
    // Each call continues at the shared `bit`, so the four calls below must keep the stored order.
    auto field = [&]() {
        qint64 value = 0;
        for (int i = 0; i < n; ++i, ++bit)
            value = value << 1 | ((quint8(packed[bit / 8]) >> (7 - bit % 8)) & 1);
        // Restores the sign when the field's top bit is set: 11000 in 5 bits is 24, and 24 - 32 =
        // -8. Testing n first avoids a shift by -1; a field of width 0 stays 0.
        if (n > 0 && (value >> (n - 1)) & 1) value -= qint64(1) << n;
        return qint32(value);
    };
    movie.xMinTwips = field();
    movie.xMaxTwips = field();
    movie.yMinTwips = field();
    movie.yMaxTwips = field();
    return true;
}

}  // namespace

QByteArray SwfMovie::build(const std::vector<SwfItem>& items) {
    // Keeps the ids and the export count within 16 bits. Q_ASSERT does nothing in release builds,
    // so callers must respect the limit themselves.
    Q_ASSERT(items.size() < 0xffff);
    QByteArray tags;
    putTag(tags, FileAttributes, QByteArray(4, '\0'));
    putTag(tags, SetBackgroundColor, QByteArray(3, char(0xff)));
    // Collected during the loop but written after it, since parse() rejects an export whose id is
    // not defined yet.
    QByteArray exports;
    bytes::putU16(exports, quint16(items.size()));
    quint16 id = 0;
    for (const SwfItem& item : items) {
        QByteArray body;
        // Incremented before use, so ids start at 1; the export entry below must use the same id.
        bytes::putU16(body, ++id);
        bytes::putU32(body, 0);  // reserved
        body.append(item.bytes);
        putTag(tags, DefineBinaryData, body);
        bytes::putU16(exports, id);
        // The NUL ends the name, so a name must not contain one. It must also be non-empty and
        // unique for parse() to accept the movie.
        exports.append(item.name.toUtf8());
        exports.append('\0');
    }
    putTag(tags, ExportAssets, exports);
    // One ShowFrame per frame, to agree with the frame count in the header.
    for (int frame = 0; frame < kFrameCount; ++frame) putTag(tags, ShowFrame, {});
    putTag(tags, End, {});

    QByteArray header("FWS");
    bytes::putU8(header, kVersion);
    bytes::putU32(header, 0);  // the file length, filled in below
    header.append(packRect(0, kStageWidthTwips, 0, kStageHeightTwips));
    bytes::putU16(header, kFrameRate88);
    bytes::putU16(header, kFrameCount);

    QByteArray movie = header + tags;
    const auto length = quint32(movie.size());
    // The length counts the whole movie, header included, so it is known only now. It goes after
    // the 3 signature bytes and the version, low byte first.
    for (int i = 0; i < 4; ++i) movie[4 + i] = char(length >> (8 * i));
    return movie;
}

Expected<SwfMovie> SwfMovie::parse(QByteArrayView bytes, qsizetype base, ReadBytes mode) {
    SwfMovie movie;
    ByteReader reader(bytes, base);
    const auto signature = reader.bytes(3, QStringLiteral("movie signature"));
    if (!signature) return failure(reader);
    movie.signature = signature->toByteArray();
    if (movie.signature != "FWS") {
        // There is no return here: the recorded failure makes the next two reads fail, and the
        // check after them returns this message.
        reader.fail(base, QStringLiteral("movie signature"),
                    QStringLiteral("\"%1\" is not an uncompressed movie (\"FWS\")")
                        .arg(QString::fromLatin1(movie.signature.toHex(' '))));
    }
    const auto version = reader.u8(QStringLiteral("movie version"));
    const auto length = reader.u32(QStringLiteral("movie file length"));
    if (!version || !length) return failure(reader);
    movie.version = *version;
    movie.fileLength = *length;
    if (qint64(*length) != bytes.size()) {
        return failure(reader, base + 4, QStringLiteral("movie file length"),
                       QStringLiteral("%1 differs from the movie's %2 bytes").arg(*length).arg(bytes.size()));
    }
    if (!readRect(reader, movie)) return failure(reader);
    const auto rate = reader.u16(QStringLiteral("frame rate"));
    const auto frames = reader.u16(QStringLiteral("frame count"));
    if (!rate || !frames) return failure(reader);
    movie.frameRate88 = *rate;
    movie.frameCount = *frames;

    // These are views into the input; bytes are copied, if at all, when an export turns them into
    // an item.
    QHash<quint16, QByteArrayView> data;  // DefineBinaryData by character id
    QSet<QString> names;
    // Each item is kept once: an id exported under many names would multiply the input.
    QSet<quint16> exported;
    bool ended = false;
    // Each pass consumes at least the two header bytes or fails, so the loop ends even when there
    // is no End tag; that case is reported as a failed tag header.
    while (!ended) {
        const auto codeAndLength = reader.u16(QStringLiteral("tag header"));
        if (!codeAndLength) return failure(reader);
        const quint16 code = *codeAndLength >> 6;
        qsizetype size = *codeAndLength & kShortLengthLimit;
        if (size == kShortLengthLimit) {
            const auto longSize = reader.u32(QStringLiteral("tag length"));
            if (!longSize) return failure(reader);
            size = qsizetype(*longSize);
        }
        const QString what = QStringLiteral("tag %1").arg(code);
        const qsizetype bodyAt = reader.offset();
        const auto body = reader.bytes(size, what);
        if (!body) return failure(reader);
        // Starting at bodyAt keeps this reader's offsets absolute. Its errors are separate from
        // the outer reader's, so failures inside the switch are returned from `tag`.
        ByteReader tag(*body, bodyAt);

        switch (code) {
            case End:
                ended = true;
                break;
            case ShowFrame:
                // Counted beside the header's frameCount; the two are not compared here.
                ++movie.showFrameTags;
                break;
            case DefineBinaryData: {
                const auto id = tag.u16(QStringLiteral("binary data id"));
                if (!id || !tag.u32(QStringLiteral("binary data reserved field"))) return failure(tag);
                if (data.contains(*id)) {
                    return failure(tag, bodyAt, what,
                                   QStringLiteral("character id %1 is defined twice").arg(*id));
                }
                // Skips the 2-byte id and 4-byte reserved field, both already read, so the slice
                // is in range. A 6-byte body gives an empty item.
                data.insert(*id, body->sliced(6));
                break;
            }
            case ExportAssets:
            // Both tags are read alike: a count, then pairs of id and NUL-terminated name.
            case SymbolClass: {
                const auto count = tag.u16(QStringLiteral("export count"));
                if (!count) return failure(tag);
                for (int i = 0; i < *count; ++i) {
                    const qsizetype entryAt = tag.offset();
                    const auto id = tag.u16(QStringLiteral("exported id"));
                    const auto name = tag.cString(QStringLiteral("exported name"));
                    if (!id || !name) return failure(tag);
                    const QString text = QString::fromUtf8(*name);
                    // Just binary data ids are in the table, so exporting another kind of
                    // character fails too.
                    if (!data.contains(*id)) {
                        return failure(tag, entryAt, QStringLiteral("export \"%1\"").arg(text),
                                       QStringLiteral("character id %1 is not defined before it").arg(*id));
                    }
                    // The set spans all export tags, so a name may not recur in a later tag
                    // either.
                    if (text.isEmpty() || names.contains(text)) {
                        return failure(tag, entryAt, QStringLiteral("export \"%1\"").arg(text),
                                       text.isEmpty() ? QStringLiteral("empty name")
                                                      : QStringLiteral("name used twice"));
                    }
                    if (exported.contains(*id)) {
                        return failure(tag, entryAt, QStringLiteral("export \"%1\"").arg(text),
                                       QStringLiteral("character id %1 is exported twice").arg(*id));
                    }
                    exported.insert(*id);
                    names.insert(text);
                    // Items follow export order, and data that no export names is dropped. With
                    // InPlace, `bytes` must outlive the returned movie.
                    movie.items.push_back({text, keep(data.value(*id), mode)});
                }
                break;
            }
            default:
                break;  // drawing and other tags carry nothing we read
        }
    }
    if (reader.remaining() != 0) {
        return failure(reader, reader.offset(), QStringLiteral("movie"),
                       QStringLiteral("%1 bytes follow the End tag").arg(reader.remaining()));
    }
    return movie;
}

}  // namespace valdorn
