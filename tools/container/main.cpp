// valdorn5-container: looks into, takes apart and makes the game-data container.
//   info FILE        prints the container's fields, the movie's header and items, the 24 values
//   unpack FILE DIR  writes every item of the movie to DIR/<name>
//   pack DIR FILE    makes the program's container from every file under DIR (the build's step)
// A container that does not read prints the reader's message; exit codes: 0 done, 1 bad input or
// file error, 2 wrong usage. --help and --version print and exit 0.

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

#include "container/Container.h"
#include "container/SwfMovie.h"
#include "tools/common/CommandLine.h"

using namespace valdorn;

namespace {

// Static, so that each call writes into the same buffer; info() flushes it once its report is
// complete.
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// Returns the exit code for bad input and file errors, so a command can end with `return
// fail(...)`.
int fail(const QString& message) {
    QTextStream(stderr) << "valdorn5-container: " << message << Qt::endl;
    return 1;
}

// `error` is set only when the file does not open. An empty file gives an empty array, which still
// counts as a value.
std::optional<QByteArray> readFile(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return file.readAll();
}

// QSaveFile writes to a temporary file and commit() renames it over `path`, so a failed or short
// write leaves an older file as it was. The tests run in order, and the message comes from the
// first that fails.
bool writeFile(const QString& path, const QByteArray& bytes, QString& error) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return false;
}

// Text values printed in quotes with anything unprintable escaped, so L = 0 and L = 2 differ.
QString describe(const PropertyValue& value) {
    // Exactly 16 bytes are read, which gives 32 hex digits.
    if (const auto* object = std::get_if<ObjectValue>(&value)) {
        return QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(object->bytes.data()), 16).toHex());
    }
    // std::get throws when the variant holds another type, so a further kind of value needs its
    // own branch before this line.
    const auto& text = std::get<TextValue>(value).text;
    // A missing text and an empty one are different values: the first prints as (no text), the
    // second as a pair of quotes.
    if (!text) return QStringLiteral("(no text)");
    QString quoted = QStringLiteral("\"");
    for (QChar c : *text)
        quoted += c.isPrint() ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
    return quoted + u'"';
}

// What info() and unpack() work on. The file's bytes are dropped when open() returns, so their
// count is kept here.
struct Opened {
    qsizetype fileSize = 0;
    Container container;
    SwfMovie movie;
};

// A container file read and its movie parsed; the message names the file and the reader's finding.
Expected<Opened> open(const QString& path) {
    QString error;
    const auto bytes = readFile(path, error);
    if (!bytes) return Expected<Opened>::failure(error);
    auto container = Container::read(*bytes);
    if (!container) return Expected<Opened>::failure(QStringLiteral("%1: %2").arg(path, container.error()));
    auto movie = SwfMovie::parse(container->movie, Container::kMovieOffset);
    if (!movie) return Expected<Opened>::failure(QStringLiteral("%1: %2").arg(path, movie.error()));
    // The parts are moved out last, because parsing the movie and naming its error still need the
    // local results.
    return Opened{bytes->size(), std::move(*container), std::move(*movie)};
}

int info(const QString& path) {
    const auto opened = open(path);
    // Nothing has been printed yet, so a file that does not read leaves stdout empty.
    if (!opened) return fail(opened.error());
    const Container& container = opened->container;
    const SwfMovie& movie = opened->movie;
    const PropertyBlock& block = container.properties;
    QTextStream& o = out();
    // The stage's size is maximum minus minimum, as its rectangle need not start at 0. A twip is a
    // twentieth of a pixel: 11000 twips are 550 px.
    o << "file: " << path << " (" << opened->fileSize << " bytes)\n"
      << "magic: 0x" << QString::number(Container::kMagic, 16) << "\n"
      << "movie length N: " << container.movie.size() << "\n"
      << "movie signature: " << movie.signature << "\n"
      << "movie version: " << movie.version << "\n"
      << "movie file length: " << movie.fileLength << "\n"
      << "stage: " << movie.xMaxTwips - movie.xMinTwips << " x " << movie.yMaxTwips - movie.yMinTwips
      << " twips (" << movie.stageWidth() << " x " << movie.stageHeight() << " px)\n"
      << "frame rate: " << movie.framesPerSecond() << "\n"
      << "frame count: " << movie.frameCount << "\n"
      << "items: " << movie.items.size() << "\n";
    for (const SwfItem& item : movie.items) o << "  " << item.name << " " << item.bytes.size() << "\n";
    // The first value is padded to eight hex digits, so 1 prints as 0x00000001. HIMETRIC counts
    // hundredths of a millimetre.
    o << "property block: offset " << container.propertiesOffset() << ", " << block.writtenSize()
      << " bytes\n"
      << "first value: 0x" << QStringLiteral("%1").arg(block.leading, 8, 16, QChar('0')) << "\n"
      << "surface: " << block.widthHimetric << " x " << block.heightHimetric << " HIMETRIC ("
      << PropertyBlock::himetricToPixels(block.widthHimetric) << " x "
      << PropertyBlock::himetricToPixels(block.heightHimetric) << " px)\n"
      << "values: " << block.values.size() << "\n";
    int number = 0;
    // Numbered from 1, in the order the block holds them.
    for (const PropertyValue& value : block.values) {
        const bool isText = std::holds_alternative<TextValue>(value);
        o << "  " << ++number << " type " << (isText ? TextValue::kType : ObjectValue::kType);
        // Six of a text value's written bytes are not counted in L: a written size of 8 prints as
        // L 2.
        if (isText) o << " L " << PropertyBlock::writtenSize(value) - 6;
        o << " " << describe(value) << "\n";
    }
    o.flush();
    return 0;
}

// Item names become paths below DIR; a name that would leave it is refused.
bool isSafeName(const QString& name) {
    // Comparing with the cleaned form turns away `a//b`, `./a` and `a/../b`. A `..` that is left
    // can then stand only at the front, where the last two tests look for it.
    const QString clean = QDir::cleanPath(name);
    return !name.isEmpty() && clean == name && !QDir::isAbsolutePath(name) && !name.startsWith(u"../") &&
           name != u"..";
}

// Items are checked and written one at a time, so when one fails, those before it stay on disk. Of
// two items with the same name the later one replaces the earlier.
int unpack(const QString& path, const QString& dir) {
    const auto opened = open(path);
    if (!opened) return fail(opened.error());
    QString error;
    for (const SwfItem& item : opened->movie.items) {
        if (!isSafeName(item.name))
            return fail(QStringLiteral("%1: item name \"%2\" is not a relative path").arg(path, item.name));
        const QString target = QDir(dir).filePath(item.name);
        // A name may contain folders, as in `a/b.xml`, and writeFile() does not create them.
        // mkpath() also succeeds when the folder is already there.
        if (!QDir().mkpath(QFileInfo(target).path()))
            return fail(QStringLiteral("%1: cannot create the folder").arg(QFileInfo(target).path()));
        if (!writeFile(target, item.bytes, error)) return fail(error);
    }
    return 0;
}

int pack(const QString& dir, const QString& path) {
    // QDirIterator reports no error for a missing folder, it just finds nothing, so a mistyped DIR
    // would look like an empty one.
    if (!QFileInfo(dir).isDir()) return fail(QStringLiteral("%1: not a folder").arg(dir));
    // Sorted, so the same folder always gives the same bytes.
    QStringList names;
    // Walked by its absolute path: relativeFilePath() leaves relative paths as they are.
    QDirIterator it(QDir(dir).absolutePath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) names << QDir(dir).relativeFilePath(it.next());
    // QString compares by code unit and not by locale, so `B.xml` comes before `a.xml` on every
    // machine.
    std::sort(names.begin(), names.end());
    std::vector<SwfItem> items;
    QString error;
    for (const QString& name : names) {
        // The names are relative to `dir`, which keeps its location out of the items; the full
        // path is needed again only for reading.
        const auto bytes = readFile(QDir(dir).filePath(name), error);
        if (!bytes) return fail(error);
        items.push_back({name, *bytes});
    }
    const QByteArray movie = SwfMovie::build(items);
    const QByteArray bytes = Container{movie, PropertyBlock::standard()}.write();
    // The build's check that the writer and the reader agree, before anything embeds the file.
    const auto check = Container::read(bytes);
    // The test is that both readers accept the bytes; the items are not compared with those that
    // went in.
    if (!check)
        return fail(
            QStringLiteral("%1: the packed container does not read back: %2").arg(path, check.error()));
    const auto checkMovie = SwfMovie::parse(check->movie, Container::kMovieOffset);
    if (!checkMovie)
        return fail(
            QStringLiteral("%1: the packed movie does not read back: %2").arg(path, checkMovie.error()));
    // Written last, so a failed check above leaves an older FILE untouched.
    return writeFile(path, bytes, error) ? 0 : fail(error);
}

// The commands are spelled out in the description because QCommandLineParser knows only options
// and positional arguments. A new command has to be added here, in the usage line and in main(),
// both where it is run and in `known`.
const valdorn::tools::Tool kTool{
    QStringLiteral("valdorn5-container"),
    QStringLiteral(
        "Looks into, takes apart and makes the game's data container.\n\n"
        "Commands:\n"
        "  info FILE        print the container's fields, the movie's header and items, the 24 values\n"
        "  unpack FILE DIR  write every item of the movie to DIR/<name>\n"
        "  pack DIR FILE    make a container from every file under DIR\n\n"
        "Exit codes: 0 done, 1 bad input or file error, 2 wrong usage."),
    QStringLiteral("usage: valdorn5-container info FILE | unpack FILE DIR | pack DIR FILE")};

int wrongUsage(const QString& reason) {
    return valdorn::tools::wrongUsage(reason, kTool.usage);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    // Declaring positional arguments only fills the help text. The parser does not check how many
    // are given, so the sizes are tested below.
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("info, unpack or pack"),
                                 QStringLiteral("COMMAND"));
    parser.addPositionalArgument(QStringLiteral("arguments"), QStringLiteral("the command's files"),
                                 QStringLiteral("ARGUMENTS..."));
    // The test is whether there is a value, not what it is: the 0 after --help must end the run
    // too.
    if (const auto done = valdorn::tools::parseCommandLine(parser, kTool, app.arguments())) return *done;

    const QStringList args = parser.positionalArguments();
    if (args.isEmpty()) return wrongUsage(QStringLiteral("no command given"));
    const QString& command = args[0];
    // The size counts the command itself, so `info FILE` makes 2.
    if (command == u"info" && args.size() == 2) return info(args[1]);
    if (command == u"unpack" && args.size() == 3) return unpack(args[1], args[2]);
    if (command == u"pack" && args.size() == 3) return pack(args[1], args[2]);
    // Reached when no command matched with its number of arguments. A known word therefore means a
    // wrong count: `pack DIR` is told so, while `list` is an unknown command.
    const bool known = command == u"info" || command == u"unpack" || command == u"pack";
    return wrongUsage(known ? QStringLiteral("wrong number of arguments for %1").arg(command)
                            : QStringLiteral("unknown command %1").arg(command));
}
