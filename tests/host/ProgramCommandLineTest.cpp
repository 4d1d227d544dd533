// The real program's own command line, with no display at all: --help and --version answer without
// one, wrong usage exits 2, and where no display can be opened the program says so in one line and
// exits 1 instead of aborting. The texts follow the user's language: Russian, or English elsewhere.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

struct Invocation {
    const char* name;
    QStringList arguments;
    QStringList environment;  // NAME=VALUE added to an environment with no display in it
    int exitCode;
    std::vector<std::string> out;      // each must appear on stdout; stdout must be empty when none
    std::vector<std::string> err;      // each must appear on stderr; stderr must be empty when none
    std::vector<std::string> neither;  // must appear on neither
    friend void PrintTo(const Invocation& c, std::ostream* os) { *os << c.name; }
};

QProcessEnvironment withoutDisplay(const QStringList& added) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL",
                             "LC_MESSAGES", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    for (const QString& entry : added) environment.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    return environment;
}

class ProgramCommandLine : public ::testing::TestWithParam<Invocation> {};

TEST_P(ProgramCommandLine, answersWithoutADisplay) {
    const Invocation& c = GetParam();
    QProcess process;
    process.setProcessEnvironment(withoutDisplay(c.environment));
    process.start(QStringLiteral(VALDORN5_EXE_PATH), c.arguments);
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << "the program crashed or aborted";
    const std::string out = QString::fromUtf8(process.readAllStandardOutput()).toStdString();
    const std::string err = QString::fromUtf8(process.readAllStandardError()).toStdString();
    EXPECT_EQ(process.exitCode(), c.exitCode) << err;
    for (const std::string& part : c.out) EXPECT_THAT(out, HasSubstr(part));
    for (const std::string& part : c.err) EXPECT_THAT(err, HasSubstr(part));
    for (const std::string& part : c.neither) EXPECT_THAT(out + err, Not(HasSubstr(part)));
    if (c.out.empty()) {
        EXPECT_EQ(out, "");
    }
    if (c.err.empty()) {
        EXPECT_EQ(err, "");
    }
    // Where the run fails, it says why in one line, and only that.
    if (c.exitCode == 1) {
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

const char* const kNoDisplayEnglish =
    "valdorn5: cannot open a display: the program needs an X11 or Wayland session (DISPLAY or "
    "WAYLAND_DISPLAY)\n";
const char* const kNoDisplayRussian =
    "valdorn5: не удаётся открыть дисплей: программе нужен сеанс X11 или Wayland (переменная DISPLAY или "
    "WAYLAND_DISPLAY)\n";

INSTANTIATE_TEST_SUITE_P(
    Program, ProgramCommandLine,
    ::testing::Values(
        Invocation{"version", {"--version"}, {}, 0, {"valdorn5 " VALDORN5_VERSION "\n"}, {}, {}},
        Invocation{
            "versionInRussian", {"-v"}, {"LANG=ru_RU.UTF-8"}, 0, {"valdorn5 " VALDORN5_VERSION "\n"}, {}, {}},
        Invocation{"helpInRussian",
                   {"--help"},
                   {"LANG=ru_RU.UTF-8"},
                   0,
                   {"Использование: ", "valdorn5 [параметры]\nВальдорн 5 — этап командного городского квеста",
                    "-h, --help", "Показать эту справку.", "-v, --version", "Показать версию программы."},
                   {},
                   {"Usage", "platform", "Displays"}},
        Invocation{"helpInEnglish",
                   {"-h"},
                   {"LANG=en_GB.UTF-8"},
                   0,
                   {"Usage: ", "valdorn5 [options]\nValdorn 5: one stage of a team city quest",
                    "Displays version information."},
                   {},
                   {"Использование", "platform"}},
        Invocation{"helpFollowsLcMessagesOverLang",
                   {"--help"},
                   {"LANG=en_US.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"},
                   0,
                   {"Использование: "},
                   {},
                   {}},
        Invocation{"helpFollowsLanguageList",
                   {"--help"},
                   {"LANG=ru_RU.UTF-8", "LANGUAGE=de:en"},
                   0,
                   {"Usage: "},
                   {},
                   {}},
        Invocation{
            "unknownOption",
            {"--fullscreen"},
            {"LANG=ru_RU.UTF-8"},
            2,
            {},
            {"valdorn5: Неизвестный параметр «fullscreen».\nИспользование: valdorn5 [--help | --version]\n"},
            {}},
        Invocation{
            "unexpectedArgument",
            {"K7W31MOTR4PX8HF"},
            {},
            2,
            {},
            {"valdorn5: unexpected argument 'K7W31MOTR4PX8HF'\nUsage: valdorn5 [--help | --version]\n"},
            {}},
        Invocation{"noDisplay", {}, {}, 1, {}, {kNoDisplayEnglish}, {"qt.qpa", "abort", "Aborted"}},
        Invocation{"noDisplayInRussian", {}, {"LANG=ru_RU.UTF-8"}, 1, {}, {kNoDisplayRussian}, {"qt.qpa"}},
        Invocation{"anXServerThatIsNotThere",
                   {},
                   {"DISPLAY=:9876", "QT_QPA_PLATFORM=xcb"},
                   1,
                   {},
                   {kNoDisplayEnglish},
                   {"qt.qpa"}},
        // Qt's own options reach Qt: a platform that does not exist is Qt's failure, not wrong usage.
        Invocation{"qtOptionsPassOnToQt",
                   {"-platform", "nosuchplatform"},
                   {},
                   1,
                   {},
                   {kNoDisplayEnglish},
                   {"Unknown option"}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
