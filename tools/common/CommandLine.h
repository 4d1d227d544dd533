#pragma once
// The command line of our tools, read by Qt's parser: --help and --version for every tool, and the
// tools' own exit code for wrong usage (2), which QCommandLineParser::process() would turn into 1.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

namespace valdorn::tools {

inline constexpr int kWrongUsage = 2;

// Parses `arguments` (the program's name first) with `parser`, to which this adds --help and
// --version. Returns the exit code when the run ends here: 0 after printing the help or the version
// on stdout, kWrongUsage after printing the parser's reason and `usage` on stderr; nothing when the
// tool goes on with its work.
[[nodiscard]] std::optional<int> parseCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                                                  const QString& usage);

// Prints "<tool>: <reason>" and `usage` on stderr; returns kWrongUsage.
int wrongUsage(const QString& reason, const QString& usage);

}  // namespace valdorn::tools
