// valdorn5-container as the build and a developer use it: info prints the container's fields,
// unpack then pack gives back the very same container, and bad input prints the reader's message
// with a non-zero exit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

#include "container/Container.h"
#include "container/SwfMovie.h"

using namespace valdorn;
using ::testing::HasSubstr;

namespace {

// The tool is built beside the headless driver; the container is left beside the program.
const QString kTool = QFileInfo(VALDORN5_SIM_PATH).dir().filePath("valdorn5-container");
const QString kContainer = QFileInfo(VALDORN5_EXE_PATH).dir().filePath("valdorn5.container");

// exitCode is the tool's own code after a normal exit and -1 after a crash, so a crash can't pass
// for one of the codes 0, 1 or 2 that the tests expect.
struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs the tool to its end and collects both output streams. With no workingDirectory the child
// starts in the test's own folder; only the relative path test passes one. A run longer than 60 s
// is reported here, but the caller still gets a result.
ToolRun tool(const QStringList& arguments, const QString& workingDirectory = {}) {
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(kTool, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << kTool.toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// EXPECT rather than ASSERT, because ASSERT needs a function that returns void. A file that won't
// open is reported and then read as empty bytes.
QByteArray readAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A failed ASSERT leaves only this function: the test is marked as failed but the caller goes on.
// The file is closed on return, so its bytes are on disk before the tool is started.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

}  // namespace

TEST(ContainerTool, infoPrintsTheContainersFields) {
    const ToolRun run = tool({"info", kContainer});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto container = Container::read(readAll(kContainer));
    ASSERT_TRUE(container);
    // The expected sizes come from the container itself, so they follow the pictures when those
    // change. The movie is uncompressed (FWS), so its own length field equals N too.
    const std::string n = std::to_string(container->movie.size());
    // Each line is looked for separately, so their order is not checked. The closing newline pins
    // the end of a value: "frame count: 16" can't match 160. Twips are twentieths of a pixel,
    // 14000 / 20 = 700; HIMETRIC is hundredths of a millimetre, 18733 * 96 / 2540 = 708 px. L
    // counts the bytes of UTF-16 text with its terminator: "Window" gives (6 + 1) * 2 = 14.
    for (const std::string& line : std::vector<std::string>{
             "magic: 0x55665566\n", "movie length N: " + n + "\n", "movie signature: FWS\n",
             "movie version: 9\n", "movie file length: " + n + "\n",
             "stage: 14000 x 11000 twips (700 x 550 px)\n", "frame rate: 30\n", "frame count: 16\n",
             "  photo/level6.jpg ", "  fire.jpg 93\n",
             "property block: offset " + std::to_string(8 + container->movie.size()) + ", 470 bytes\n",
             "first value: 0x00000900\n", "surface: 18733 x 14658 HIMETRIC (708 x 554 px)\n", "values: 24\n",
             "  1 type 8 L 2 \"\"\n", "  4 type 8 L 14 \"Window\"\n", "  10 type 8 L 0 (no text)\n",
             "  18 type 13 00000000000000000000000000000000\n", "  24 type 8 L 12 \"false\"\n"})
        EXPECT_THAT(run.out, HasSubstr(line));
}

TEST(ContainerTool, unpackThenPackGivesBackTheSameContainer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString items = dir.filePath("items"), packed = dir.filePath("packed.container");
    ToolRun run = tool({"unpack", kContainer, items});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Checked against the source picture, because a round trip alone would also succeed if unpack
    // and pack changed the bytes in opposite ways.
    EXPECT_TRUE(readAll(QDir(items).filePath("photo/level1.jpg")) ==
                readAll(QStringLiteral(VALDORN5_SOURCE_DIR "/assets/data/photo/level1.jpg")));
    run = tool({"pack", items, packed});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // pack is given nothing but the folder, so the order of the items and the property block must
    // come out the same without the first container. Comparing inside EXPECT_TRUE keeps a mismatch
    // from printing both files' bytes.
    EXPECT_TRUE(readAll(packed) == readAll(kContainer));
}

// The README's own example packs a folder named relative to the working folder: it gives the same
// container as the folder's absolute path.
TEST(ContainerTool, packTakesARelativeFolderLikeAnAbsoluteOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("assets/data/photo"));
    writeAll(dir.filePath("assets/data/banner.jpg"), "banner");
    writeAll(dir.filePath("assets/data/photo/level1.jpg"), "photo");
    // Both the folder and the output name are relative here, so both are resolved against the
    // working folder passed to the child.
    ToolRun run = tool({"pack", "assets/data", "relative.container"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = tool({"pack", dir.filePath("assets/data"), dir.filePath("absolute.container")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QByteArray packed = readAll(dir.filePath("relative.container"));
    EXPECT_TRUE(packed == readAll(dir.filePath("absolute.container")));
    const auto movie = SwfMovie::parse(Container::read(packed)->movie);
    ASSERT_TRUE(movie) << movie.error().toStdString();
    // Item names are relative to the packed folder, with forward slashes: no "assets/data/" may be
    // left in front of them.
    EXPECT_EQ(movie->items, (std::vector<SwfItem>{{"banner.jpg", "banner"}, {"photo/level1.jpg", "photo"}}));
}

// Bad invocations and bad files: the message on standard error, the exit code, nothing on stdout.
struct BadRun {
    const char* name;
    // A function, because the paths depend on a temporary folder that exists only once the test is
    // running.
    std::function<QStringList(const QTemporaryDir&)> arguments;
    int exitCode;
    const char* message;
    // Names the case in failure messages, where googletest would otherwise print the struct's raw
    // bytes.
    friend void PrintTo(const BadRun& c, std::ostream* os) { *os << c.name; }
};

class ContainerToolError : public ::testing::TestWithParam<BadRun> {};

TEST_P(ContainerToolError, printsTheReasonAndFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The arguments function may write its input file into dir, so dir has to outlive the tool's
    // run.
    const ToolRun run = tool(GetParam().arguments(dir));
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_THAT(run.err, HasSubstr(GetParam().message));
    EXPECT_EQ(run.out, "");
}

namespace {
// The name is fixed, so a second call with the same folder would replace the first file.
QString fileWith(const QTemporaryDir& dir, const QByteArray& bytes) {
    QString path = dir.filePath("input.container");
    writeAll(path, bytes);
    return path;
}
// Builds the container with the library instead of the tool's pack, so a test can choose item
// names that no folder listing would give.
QByteArray containerWith(const std::vector<SwfItem>& items) {
    return Container{SwfMovie::build(items), PropertyBlock::standard()}.write();
}
}  // namespace

// Exit code 2 stands for a wrong command line, 1 for a well-formed command that fails on its file
// or folder.
INSTANTIATE_TEST_SUITE_P(
    Errors, ContainerToolError,
    ::testing::Values(
        BadRun{"noArguments", [](const QTemporaryDir&) { return QStringList{}; }, 2,
               "usage: valdorn5-container"},
        BadRun{"unknownCommand",
               [](const QTemporaryDir&) {
                   return QStringList{"list", kContainer};
               },
               2, "usage:"},
        BadRun{"missingFile",
               [](const QTemporaryDir& d) {
                   return QStringList{"info", d.filePath("none")};
               },
               1, "none"},
        BadRun{"wrongMagic",
               [](const QTemporaryDir& d) {
                   // The length is given because the text holds a zero byte, where a plain literal
                   // would be cut off: 4 bytes in the place of the magic, then 16 of text.
                   return QStringList{"info", fileWith(d, QByteArray("MZ\x90\x00 not a container", 20))};
               },
               1, "magic at offset 0: "},
        BadRun{"trailingBytes",
               [](const QTemporaryDir& d) {
                   // The container is valid up to its last byte, so the single "x" is what the
                   // message counts.
                   return QStringList{"info", fileWith(d, containerWith({{"a", "1"}}) + "x")};
               },
               1, "1 bytes follow the last property value"},
        BadRun{
            "anItemExportedUnderManyNames",
            [](const QTemporaryDir& d) {
                // One 1 MB item named 300 times: 1 MB of file that would unpack to 300 MB.
                // The built ExportAssets tag (2 + 6 bytes, before 16 ShowFrame and End) is replaced.
                QByteArray movie = SwfMovie::build({{"0", QByteArray(1 << 20, 'j')}});
                // The body of the new tag: a 16-bit little-endian count, 0x012c = 300, then for
                // each entry the character id 1, a name from "0" to "299" and its closing zero.
                QByteArray exports("\x2c\x01", 2);  // 300 entries
                for (int i = 0; i < 300; ++i)
                    exports += QByteArray("\x01\x00", 2) + QByteArray::number(i) + '\0';
                QByteArray header(6, '\0');
                // An SWF tag header holds the tag code (56, ExportAssets) above a 6-bit length.
                // The length 0x3f says that the real one follows in 32 bits, needed here because
                // the body is 2 + 300 * 3 + 790 digits = 1692 bytes.
                qToLittleEndian(quint16(56 << 6 | 0x3f), header.data());
                qToLittleEndian(quint32(exports.size()), header.data() + 2);
                // The last 34 bytes are 16 ShowFrame tags and End, 2 bytes each; the 8 before them
                // are the old tag: a 2-byte header, then count, id and "0" with its zero.
                movie = movie.left(movie.size() - 34 - 8) + header + exports + movie.right(34);
                // The movie's length field at offset 4 must match the new size, so that the
                // repeated export is the only thing wrong with the file.
                qToLittleEndian(quint32(movie.size()), movie.data() + 4);
                return QStringList{"info", fileWith(d, Container{movie, PropertyBlock::standard()}.write())};
            },
            1, "character id 1 is exported twice"},
        BadRun{"packAMissingFolder",
               [](const QTemporaryDir& d) {
                   return QStringList{"pack", d.filePath("none"), d.filePath("c")};
               },
               1, "not a folder"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ContainerTool, unpackWritesNothingOutsideItsFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = dir.filePath("input.container");
    // "../escaped" seen from the folder "out" is dir/escaped, the path checked at the end. The
    // item before it has a good name, so the bad one is not simply the first.
    writeAll(input, containerWith({{"ok.txt", "1"}, {"../escaped", "2"}}));
    const ToolRun run = tool({"unpack", input, dir.filePath("out")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("item name \"../escaped\" is not a relative path"));
    EXPECT_FALSE(QFile::exists(dir.filePath("escaped")));
}
