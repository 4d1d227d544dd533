// The photographs read in tiles: any region is exactly the same region of the picture decoded whole,
// however the reads jump about; what is kept stays small; and what cannot be read in tiles is refused
// with the reason, while damaged data is an error when it is read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <QFile>
#include <random>
#include <stdexcept>

#include "data/Jpeg.h"
#include "data/TiledJpeg.h"

using namespace valdorn;
using ::testing::HasSubstr;

namespace {

QByteArray photograph(int level) {
    QFile file(QStringLiteral(VALDORN5_SOURCE_DIR "/assets/data/photo/level%1.jpg").arg(level));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small picture of noise as libjpeg-turbo writes it: no restart markers.
QByteArray plainJpeg(int flags = 0) {
    constexpr int size = 48;
    std::vector<unsigned char> rgb(size_t(size) * size * 3);
    std::mt19937 random(3);
    for (auto& value : rgb) value = static_cast<unsigned char>(random());
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long length = 0;
    EXPECT_EQ(tjCompress2(handle, rgb.data(), size, 0, size, TJPF_RGB, &jpeg, &length, TJSAMP_420, 90, flags),
              0);
    QByteArray bytes(reinterpret_cast<const char*>(jpeg), qsizetype(length));
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

// The offset of the `n`th restart marker (0xff 0xd0..0xd7) in the picture's data.
qsizetype restartMarker(const QByteArray& bytes, int n) {
    for (qsizetype at = bytes.indexOf("\xff\xda"); at + 1 < bytes.size(); ++at)
        if (uchar(bytes[at]) == 0xff && (uchar(bytes[at + 1]) & 0xf8) == 0xd0 && n-- == 0) return at;
    return -1;
}

class TiledPhotograph : public ::testing::TestWithParam<int> {};

TEST_P(TiledPhotograph, everyRegionIsThatOfTheWholePicture) {
    const QByteArray bytes = photograph(GetParam());
    const auto whole = jpeg::decode(bytes);
    ASSERT_TRUE(whole) << whole.error().toStdString();
    const auto opened = jpeg::TiledJpeg::open(bytes);
    ASSERT_TRUE(opened) << opened.error().toStdString();
    const jpeg::TiledJpeg& picture = **opened;
    ASSERT_EQ(picture.size(), whole->size());

    const QSize size = whole->size();
    const int band = picture.tileSize().height(), column = picture.tileSize().width();
    std::vector<QRect> regions = {
        QRect(0, 0, size.width(), 1),                               // the top row
        QRect(0, size.height() - 1, size.width(), 1),               // the bottom row, in a short block row
        QRect(size.width() - 37, band - 3, 37, 7),                  // across a tile's edge, at the right edge
        QRect(column, 2 * band, column, band),                      // exactly one tile
        QRect(column - 1, band - 1, 2, 2),                          // the corner of four tiles
        QRect(column + 3, 3 * band + 2, 9, 5),                      // inside one tile
        QRect(0, 0, size.width(), size.height()),                   // the whole, as one walk
        QRect(5, size.height() - 3 * band - 5, 250, 3 * band + 5),  // down to the bottom
    };
    std::mt19937 random(GetParam());
    for (int i = 0; i < 12; ++i) {  // jumping about, as a scope sweep does
        const int width = 1 + int(random() % 400), height = 1 + int(random() % 300);
        regions.emplace_back(int(random() % uint(size.width() - width)),
                             int(random() % uint(size.height() - height)), width, height);
    }
    for (const QRect& area : regions) {
        const QImage region = picture.region(area);
        ASSERT_EQ(region.size(), area.size());
        EXPECT_EQ(region.convertToFormat(QImage::Format_RGB32), whole->copy(area))
            << "region " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
        EXPECT_LE(picture.keptBytes(), picture.keptBytesAtMost()) << "kept tiles stay few";
    }
    picture.forgetParts();
    EXPECT_EQ(picture.keptBytes(), 0);
    EXPECT_EQ(picture.region(QRect(0, 0, 50, 50), /*keep=*/false), whole->copy(0, 0, 50, 50));
    EXPECT_EQ(picture.keptBytes(), 0) << "read once, kept for nobody";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, TiledPhotograph, ::testing::Range(1, 7));

struct Refusal {
    const char* what;
    std::function<QByteArray()> bytes;
    const char* reason;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.what;
}

class TiledRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(TiledRefusal, saysWhy) {
    const auto opened = jpeg::TiledJpeg::open(GetParam().bytes());
    ASSERT_FALSE(opened);
    EXPECT_THAT(opened.error().toStdString(), HasSubstr(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, TiledRefusal,
    ::testing::Values(
        Refusal{"not a JPEG", [] { return QByteArray("\x89PNG\r\n\x1a\n"); }, "not a JPEG"},
        Refusal{"no restart markers", [] { return plainJpeg(); }, "no restart marker after every row"},
        Refusal{"progressive", [] { return plainJpeg(TJFLAG_PROGRESSIVE); }, "not a baseline JPEG"},
        Refusal{"cut in its header", [] { return photograph(2).left(300); }, "ends early"},
        Refusal{"cut in its data", [] { return photograph(2).left(100000); }, "data ends early"},
        Refusal{"a restart interval that does not divide a row of blocks",
                [] {
                    QByteArray bytes = photograph(2);  // 88 blocks a row, a marker after every one
                    bytes[bytes.indexOf("\xff\xdd") + 5] = char(3);
                    return bytes;
                },
                "no restart marker after every row"},
        Refusal{"a restart marker out of order",
                [] {
                    QByteArray bytes = photograph(2);
                    bytes[restartMarker(bytes, 3) + 1] = char(0xd6);
                    return bytes;
                },
                "out of order"},
        Refusal{"a restart marker missing",
                [] {
                    QByteArray bytes = photograph(2);
                    return bytes.remove(restartMarker(bytes, 5), 2);
                },
                "out of order"},
        Refusal{"a second scan",
                [] {
                    QByteArray bytes = photograph(2);
                    bytes.insert(restartMarker(bytes, 7), QByteArray("\xff\xda", 2));
                    return bytes;
                },
                "a marker inside the picture's data"}),
    [](const auto& testCase) {
        std::string name;
        for (const char c : std::string(testCase.param.what)) name += std::isalnum(uchar(c)) ? c : '_';
        return name;
    });

TEST(TiledJpeg, damagedDataIsAnErrorWhenRead) {
    // Level 2: 88 blocks of 16 x 16 pixels a row, a restart marker after every one; interval
    // 88 * 20 + 40 is block row 20, pixels 640..655 of it.
    QByteArray bytes = photograph(2);
    const int damaged = 88 * 20 + 40;
    const qsizetype begin = restartMarker(bytes, damaged - 1) + 2;
    const qsizetype end = restartMarker(bytes, damaged);
    bytes.replace(begin, end - begin, QByteArray(end - begin, char(0x55)));  // the same length, nonsense
    const auto opened = jpeg::TiledJpeg::open(bytes);
    ASSERT_TRUE(opened) << opened.error().toStdString();
    const jpeg::TiledJpeg& picture = **opened;
    EXPECT_NO_THROW((void)picture.region(QRect(0, 0, 100, 64)));
    EXPECT_NO_THROW((void)picture.region(QRect(0, 20 * 16, 100, 4))) << "the same rows, other columns";
    for (const bool keep : {true, false}) {
        try {
            (void)picture.region(QRect(650, 20 * 16, 20, 4), keep);
            ADD_FAILURE() << "the damaged interval decoded";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("picture rows"));
        }
    }
}

}  // namespace
