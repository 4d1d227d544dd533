#pragma once
// The command line of our tools, read by Qt's parser: --help and --version for every tool, and the
// tools' own exit code for wrong usage (2), which QCommandLineParser::process() would turn into 1.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

namespace valdorn::tools {

inline constexpr int kWrongUsage = 2;

struct Tool {
    QString name;         // as the tool prints it: "valdorn5-sim"
    QString description;  // the help's text above the options
    QString usage;        // the one-line usage shown after a wrong-usage message
};

// Names the application after `tool` with the project's version, adds --help and --version to
// `parser` (which holds the tool's own options and arguments) and parses `arguments` (the program's
// name first). Returns the exit code when the run ends here: 0 after printing the help or the
// version on stdout, kWrongUsage after printing the parser's reason and the usage on stderr; nothing
// when the tool goes on with its work.
[[nodiscard]] std::optional<int> parseCommandLine(QCommandLineParser& parser, const Tool& tool,
                                                  const QStringList& arguments);

// Prints "<tool>: <reason>" and `usage` on stderr; returns kWrongUsage.
int wrongUsage(const QString& reason, const QString& usage);

}  // namespace valdorn::tools
