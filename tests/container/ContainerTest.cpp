// The container's byte layout: what the writer makes reads back unchanged, every value keeps its
// distinctions, and damaged input gives a message with what and where, never a read past the end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "container/Container.h"
#include "container/SwfMovie.h"

using namespace valdorn;
using ::testing::HasSubstr;

namespace {

// The tests count on the standard block's layout: value 1 is a text, value 2 has 98 bytes, value
// 10 is no text, value 11 is empty text and value 24, the last, has 12 bytes.
Container smallContainer() {
    return Container{SwfMovie::build({{"a.txt", "abc"}, {"photo/x.jpg", QByteArray(70, 'x')}}),
                     PropertyBlock::standard()};
}

// A heap block of exactly the given bytes: under the address sanitizer, reading one byte beyond
// it stops the test (a QByteArray would hide that behind its terminating NUL and spare capacity).
class ExactCopy {
  public:
    // Zero bytes are allowed: the block is then empty and nothing is copied, which the shortest
    // prefix and the "empty" damage use.
    explicit ExactCopy(QByteArrayView bytes) : size_(bytes.size()), data_(new char[size_t(bytes.size())]) {
        std::copy(bytes.begin(), bytes.end(), data_.get());
    }
    // Valid only while this object lives, so a temporary ExactCopy serves for a single full
    // expression.
    QByteArrayView view() const { return {data_.get(), size_}; }

  private:
    qsizetype size_;
    std::unique_ptr<char[]> data_;
};

// Offset of value `number` (1-based) in the written container.
qsizetype valueOffset(const Container& container, int number) {
    // 12 bytes of the property block stand before its first value. Value 1 of the standard block
    // takes 6 + 2 = 8 bytes, so value 2 starts 20 bytes into the block.
    qsizetype offset = container.propertiesOffset() + 12;
    for (int i = 0; i < number - 1; ++i)
        offset += PropertyBlock::writtenSize(container.properties.values[size_t(i)]);
    return offset;
}

// Writes the low byte first, as the container stores its numbers: 97 becomes 61 00 00 00. The four
// bytes must already exist.
void putU32(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (8 * i));
}

}  // namespace

// Read in place, the movie and its items are the input's own bytes, equal to what a copying read
// gives; a copying read holds nothing of the input, which may then go.
TEST(Container, readInPlaceKeepsTheInputsOwnBytesAndACopyingReadKeepsNone) {
    // This buffer has to outlive both passes of the loop, because the in-place results point into
    // it.
    const QByteArray bytes = smallContainer().write();
    // True when the whole part lies within the input buffer. It compares addresses, since equal
    // contents would not tell a copy from the original.
    const auto inside = [&bytes](const QByteArray& part) {
        return part.constData() >= bytes.constData() &&
               part.constData() + part.size() <= bytes.constData() + bytes.size();
    };
    for (const ReadBytes mode : {ReadBytes::Copied, ReadBytes::InPlace}) {
        const bool inPlace = mode == ReadBytes::InPlace;
        const auto container = Container::read(bytes, mode);
        ASSERT_TRUE(container) << container.error().toStdString();
        EXPECT_EQ(container->movie, smallContainer().movie);
        EXPECT_EQ(inside(container->movie), inPlace);
        // The mode is passed on here too: a copying parse of an in-place movie would give items
        // outside the input.
        const auto movie = SwfMovie::parse(container->movie, Container::kMovieOffset, mode);
        ASSERT_TRUE(movie) << movie.error().toStdString();
        ASSERT_EQ(movie->items.size(), 2u);
        EXPECT_EQ(movie->items[1], (SwfItem{"photo/x.jpg", QByteArray(70, 'x')}));
        for (const SwfItem& item : movie->items)
            EXPECT_EQ(inside(item.bytes), inPlace) << item.name.toStdString();
    }
}

TEST(Container, writtenBytesReadBackToTheSameContainerAndTheSameBytes) {
    const Container original = smallContainer();
    const QByteArray bytes = original.write();
    // 8 bytes of magic and movie length come before the movie, and the standard property block
    // adds 470 after it.
    ASSERT_EQ(bytes.size(), 8 + original.movie.size() + 470);
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("66556655"));
    EXPECT_EQ(bytes.mid(8, original.movie.size()), original.movie);

    const auto read = Container::read(bytes);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read->movie, original.movie);
    EXPECT_EQ(read->properties, original.properties);
    // Comparing the bytes as well catches a detail that the fields' own equality would not show.
    EXPECT_EQ(read->write(), bytes);
}

// The total adds up as 12 bytes before the values, 23 texts with 6 bytes of type and length each
// (138), their L values (302) and the object's 18 bytes: 470.
TEST(Container, standardBlockHoldsTheTablesTypesAndLengthsIn470Bytes) {
    // L of each value in stored order; -1 marks the one object value.
    constexpr int lengths[PropertyBlock::kValueCount] = {2, 98, 98, 14, 4, 6,  10, 2, 4, 0, 2, 16,
                                                         4, 6,  2,  0,  2, -1, 4,  4, 0, 4, 8, 12};
    const PropertyBlock block = PropertyBlock::standard();
    EXPECT_EQ(block.writtenSize(), 470);
    EXPECT_EQ(block.leading, 0x900u);
    EXPECT_EQ(PropertyBlock::himetricToPixels(block.widthHimetric), 708);
    EXPECT_EQ(PropertyBlock::himetricToPixels(block.heightHimetric), 554);
    // Fatal on a mismatch, because the loop and the lookups below index the values by position.
    ASSERT_EQ(block.values.size(), size_t(PropertyBlock::kValueCount));
    for (int i = 0; i < PropertyBlock::kValueCount; ++i) {
        const PropertyValue& value = block.values[size_t(i)];
        // An object has no length field, just its type and 16 bytes, so it is compared by value.
        if (lengths[i] < 0) {
            EXPECT_TRUE(std::holds_alternative<ObjectValue>(value)) << "value " << i + 1;
            EXPECT_EQ(std::get<ObjectValue>(value), ObjectValue{}) << "value " << i + 1;
        } else {
            // L counts two bytes for each UTF-16 unit and the closing NUL: "Window" gives (6 + 1)
            // * 2 = 14, written in 20 bytes with its type and length.
            EXPECT_EQ(PropertyBlock::writtenSize(value), 6 + lengths[i]) << "value " << i + 1;
        }
    }
    EXPECT_EQ(std::get<TextValue>(block.values[3]).text, QStringLiteral("Window"));
    EXPECT_EQ(std::get<TextValue>(block.values[6]).text, QStringLiteral("High"));
    EXPECT_EQ(std::get<TextValue>(block.values[11]).text, QStringLiteral("ShowAll"));
}

// One value, its exact encoding, and that it survives a read and a write unchanged.
struct ValueCase {
    // Also becomes the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    PropertyValue value;
    // The complete bytes of the value: type, then length and text, or the 16 object bytes.
    QByteArray encoding;
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
};

class ContainerValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ContainerValue, isWrittenAsItsEncodingAndReadBackUnchanged) {
    const ValueCase& c = GetParam();
    Container container = smallContainer();
    // Index 9 is value 10. With values on both sides of it, a wrongly sized encoding would also
    // shift the fourteen that follow.
    container.properties.values[9] = c.value;
    const QByteArray bytes = container.write();
    // The offset depends on the nine values before it alone, so the replaced value does not move
    // it. Hex makes a mismatch readable.
    EXPECT_EQ(bytes.mid(valueOffset(container, 10), c.encoding.size()).toHex(' '), c.encoding.toHex(' '));

    const auto read = Container::read(bytes);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read->properties.values[9], c.value);
    EXPECT_EQ(read->write(), bytes);
}

// Text is type 8 and object type 13, low byte first. "ab" has L = 6: two letters and a NUL at two
// bytes each. The NUL inside a text shows that L, not the first NUL, ends it, and the leading
// U+FEFF must survive as a character instead of being dropped as a byte order mark.
INSTANTIATE_TEST_SUITE_P(
    Values, ContainerValue,
    ::testing::Values(ValueCase{"noText", TextValue{std::nullopt}, QByteArray::fromHex("0800 00000000")},
                      ValueCase{"emptyText", TextValue{QString()}, QByteArray::fromHex("0800 02000000 0000")},
                      ValueCase{"text", TextValue{QStringLiteral("ab")},
                                QByteArray::fromHex("0800 06000000 6100 6200 0000")},
                      ValueCase{"textWithNulInside", TextValue{QString(QChar('a')) + QChar(0) + QChar('b')},
                                QByteArray::fromHex("0800 08000000 6100 0000 6200 0000")},
                      ValueCase{"textStartingWithByteOrderMark",
                                TextValue{QString(QChar(0xfeff)) + QChar(0x0416)},
                                QByteArray::fromHex("0800 06000000 fffe 1604 0000")},
                      ValueCase{"object", ObjectValue{}, QByteArray::fromHex("0d00") + QByteArray(16, '\0')},
                      ValueCase{"objectWithBytes",
                                ObjectValue{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
                                QByteArray::fromHex("0d00 0102030405060708090a0b0c0d0e0f10")}),
    [](const auto& p) { return std::string(p.param.name); });

// If the reader merged the two, writing back would turn L = 0 into L = 2, or the reverse, and
// change the bytes.
TEST(Container, noTextAndEmptyTextReadAsDifferentValues) {
    Container container = smallContainer();
    const auto read = Container::read(container.write());
    ASSERT_TRUE(read);
    const auto& values = read->properties.values;
    EXPECT_EQ(std::get<TextValue>(values[9]).text, std::nullopt);  // value 10, L = 0
    EXPECT_EQ(std::get<TextValue>(values[10]).text, QString(""));  // value 11, L = 2
    EXPECT_NE(values[9], values[10]);
}

TEST(Container, everyTruncationIsAnErrorWithAnOffset) {
    const QByteArray bytes = smallContainer().write();
    // Starts at the empty prefix and stops one byte short of the whole, so the cut falls once at
    // each position in the magic, the movie length, the movie and the property block.
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        const ExactCopy prefix(QByteArrayView(bytes).first(size));
        const auto read = Container::read(prefix.view());
        ASSERT_FALSE(read) << "prefix of " << size << " bytes";
        EXPECT_THAT(read.error().toStdString(), HasSubstr("at offset")) << "prefix of " << size << " bytes";
    }
    // The whole input is accepted through the same kind of block, so the refusals above come from
    // the cuts.
    EXPECT_TRUE(Container::read(ExactCopy(bytes).view()));
}

// A damage done to a valid container, and the start of the message it must give.
struct Corruption {
    const char* name;
    // Gets the undamaged container too, for finding the offsets of its values.
    std::function<void(QByteArray&, const Container&)> damage;
    // Gets the bytes after the damage, so sizes in the message are those the reader saw, while
    // value offsets come from the undamaged container.
    std::function<std::string(const QByteArray&, const Container&)> message;
    friend void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }
};

class ContainerCorruption : public ::testing::TestWithParam<Corruption> {};

TEST_P(ContainerCorruption, isRefusedWithWhatAndWhere) {
    const Container container = smallContainer();
    QByteArray bytes = container.write();
    GetParam().damage(bytes, container);
    // The copy is made after the damage, so its block has the damaged length, whether shortened or
    // extended.
    const auto read = Container::read(ExactCopy(bytes).view());
    ASSERT_FALSE(read);
    EXPECT_THAT(read.error().toStdString(), HasSubstr(GetParam().message(bytes, container)));
}

namespace {
std::string n(qsizetype value) {
    return std::to_string(value);
}
qsizetype movieSize(const Container& c) {
    return c.movie.size();
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Damages, ContainerCorruption,
    ::testing::Values(
        Corruption{"empty", [](QByteArray& b, const Container&) { b.clear(); },
                   [](const QByteArray&, const Container&) {
                       return std::string("magic at offset 0: needs 4 bytes, only 0 left");
                   }},
        Corruption{"wrongMagic", [](QByteArray& b, const Container&) { b[0] = char(0x67); },
                   [](const QByteArray&, const Container&) {
                       // The magic is stored low byte first, so changing the byte at offset 0
                       // changes the last two hex digits.
                       return std::string("magic at offset 0: 0x55665567 is not 0x55665566");
                   }},
        Corruption{"movieLengthPastTheEnd",
                   [](QByteArray& b, const Container&) { putU32(b, 4, quint32(b.size())); },
                   [](const QByteArray& b, const Container&) {
                       // The length is set to the size of the whole container, 8 more than the
                       // bytes that follow the length field.
                       return "movie length at offset 4: " + n(b.size()) + " bytes do not fit in the " +
                              n(b.size() - 8) + " bytes after offset 8";
                   }},
        Corruption{"movieLengthHuge", [](QByteArray& b, const Container&) { putU32(b, 4, 0xffffffffu); },
                   [](const QByteArray&, const Container&) {
                       // The largest 32-bit value: read as signed it would be -1, and adding 8 in
                       // 32 bits would wrap to 7, so either slip could let it pass as small.
                       return std::string("movie length at offset 4: 4294967295 bytes do not fit");
                   }},
        Corruption{"movieShorterThanItsHeader", [](QByteArray& b, const Container&) { putU32(b, 4, 7); },
                   [](const QByteArray&, const Container&) {
                       // 7 bytes end inside the movie's own length field, which takes its bytes 4
                       // to 7.
                       return std::string("movie length at offset 4: 7 bytes cannot hold");
                   }},
        Corruption{"movieHeaderDisagrees",
                   [](QByteArray& b, const Container& c) { putU32(b, 4, quint32(movieSize(c) - 1)); },
                   [](const QByteArray&, const Container& c) {
                       // One byte less still fits in the container, so only the comparison with
                       // the movie's own length can catch it. That field is at 8 + 4 = 12.
                       return "movie header's length field at offset 12: " + n(movieSize(c)) +
                              " differs from the container's movie length " + n(movieSize(c) - 1);
                   }},
        Corruption{"unknownType", [](QByteArray& b, const Container& c) { b[valueOffset(c, 1)] = 9; },
                   [](const QByteArray&, const Container& c) {
                       // The type's low byte changes from 8 to 9, and its high byte stays 0.
                       return "property value 1 at offset " + n(valueOffset(c, 1)) + ": unknown type 9";
                   }},
        Corruption{
            "oddTextLength", [](QByteArray& b, const Container& c) { putU32(b, valueOffset(c, 2) + 2, 97); },
            [](const QByteArray&, const Container& c) {
                // 97 is one less than the real 98, so the bytes are there and it is the odd count
                // that is refused. The offset is that of the length, after the 2-byte type.
                return "property value 2 at offset " + n(valueOffset(c, 2) + 2) + ": odd text byte count 97";
            }},
        Corruption{"textPastTheEnd",
                   [](QByteArray& b, const Container& c) { putU32(b, valueOffset(c, 24) + 2, 0x7ffffffe); },
                   [](const QByteArray&, const Container& c) {
                       // 0x7ffffffe is even, so it passes the odd-count check and fails on the
                       // bytes left. The offset is that of the text, 6 bytes after the value's
                       // start.
                       return "property value 24 (text) at offset " + n(valueOffset(c, 24) + 6) +
                              ": needs 2147483646 bytes, only 12 left";
                   }},
        Corruption{"textWithoutNul", [](QByteArray& b, const Container&) { b[b.size() - 2] = 'x'; },
                   [](const QByteArray&, const Container& c) {
                       // The last two bytes are the final text's NUL; setting the low one to 'x'
                       // makes that unit 0x0078.
                       return "property value 24 at offset " + n(valueOffset(c, 24) + 2) +
                              ": text of 12 bytes does not end with a NUL";
                   }},
        Corruption{"trailingByte", [](QByteArray& b, const Container&) { b.append('\0'); },
                   [](const QByteArray& b, const Container&) {
                       // Here b already holds the extra byte, so it stands at size - 1.
                       return "container at offset " + n(b.size() - 1) +
                              ": 1 bytes follow the last property value";
                   }},
        Corruption{"lastValueMissing",
                   [](QByteArray& b, const Container& c) { b.truncate(valueOffset(c, 24)); },
                   [](const QByteArray&, const Container& c) {
                       // The cut falls exactly between values 23 and 24, so no value is partly
                       // there and the fixed count of 24 reveals the loss.
                       return "property value 24 (type) at offset " + n(valueOffset(c, 24)) +
                              ": needs 2 bytes, only 0 left";
                   }}),
    [](const auto& p) { return std::string(p.param.name); });
