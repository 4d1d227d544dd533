// Both tools as command-line programs: --help and --version answer on stdout with exit 0, the version
// is the build's, and wrong usage says why on stderr and exits 2 before any work is done.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

using ::testing::HasSubstr;

namespace {

const QString kSim = QStringLiteral(VALDORN5_SIM_PATH);
const QString kContainerTool = QFileInfo(kSim).dir().filePath("valdorn5-container");

struct Invocation {
    const char* name;
    const QString* program;
    QStringList arguments;
    int exitCode;
    std::vector<std::string> out;  // each must appear on stdout; stdout must be empty when none
    std::vector<std::string> err;  // each must appear on stderr; stderr must be empty when none
    friend void PrintTo(const Invocation& c, std::ostream* os) { *os << c.name; }
};

class ToolCommandLine : public ::testing::TestWithParam<Invocation> {};

TEST_P(ToolCommandLine, answersAndExitsAsACommandLineToolDoes) {
    const Invocation& c = GetParam();
    QProcess process;
    process.start(*c.program, c.arguments);
    process.closeWriteChannel();  // a tool that went on to read a script from stdin ends at once
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
    const std::string out = process.readAllStandardOutput().toStdString();
    const std::string err = process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitCode(), c.exitCode) << err;
    for (const std::string& part : c.out) EXPECT_THAT(out, HasSubstr(part));
    for (const std::string& part : c.err) EXPECT_THAT(err, HasSubstr(part));
    if (c.out.empty()) {
        EXPECT_EQ(out, "");
    }
    if (c.err.empty()) {
        EXPECT_EQ(err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolCommandLine,
    ::testing::Values(
        Invocation{"simVersion", &kSim, {"--version"}, 0, {"valdorn5-sim " VALDORN5_VERSION "\n"}, {}},
        Invocation{"containerVersion",
                   &kContainerTool,
                   {"--version"},
                   0,
                   {"valdorn5-container " VALDORN5_VERSION "\n"},
                   {}},
        Invocation{
            "simHelp", &kSim, {"--help"}, 0, {"--seed <N>", "--store <DIR>", "[SCRIPT]", "--version"}, {}},
        Invocation{"containerHelp",
                   &kContainerTool,
                   {"-h"},
                   0,
                   {"info FILE", "unpack FILE DIR", "pack DIR FILE", "2 wrong usage"},
                   {}},
        Invocation{"simUnknownOption",
                   &kSim,
                   {"--speed", "3"},
                   2,
                   {},
                   {"valdorn5-sim: Unknown option 'speed'", "usage: valdorn5-sim"}},
        Invocation{"simSeedWithoutValue", &kSim, {"--seed"}, 2, {}, {"Missing value after '--seed'"}},
        Invocation{"simSeedNotANumber", &kSim, {"--seed", "x1"}, 2, {}, {"--seed needs a whole number"}},
        Invocation{"simTwoScripts", &kSim, {"a.txt", "b.txt"}, 2, {}, {"unexpected argument b.txt"}},
        Invocation{"simSeedJoinedByEquals", &kSim, {"--seed=7"}, 0, {}, {}},
        Invocation{"containerUnknownOption",
                   &kContainerTool,
                   {"--all", "info", "x"},
                   2,
                   {},
                   {"Unknown option 'all'", "usage: valdorn5-container"}},
        Invocation{"containerMissingArgument",
                   &kContainerTool,
                   {"unpack", "only-one"},
                   2,
                   {},
                   {"wrong number of arguments for unpack"}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
