/*
 * Parses a tool's command line and answers the common options, handing back an exit code when the
 * run ends there. The application's name is the shared state: parseCommandLine() sets it and
 * wrongUsage() reads it back, so a tool parses first and reports its own usage errors afterwards.
 */
#include "tools/common/CommandLine.h"

#include <QCoreApplication>
#include <QTextStream>

namespace valdorn::tools {

std::optional<int> parseCommandLine(QCommandLineParser& parser, const Tool& tool,
                                    const QStringList& arguments) {
    QCoreApplication::setApplicationName(tool.name);
    QCoreApplication::setApplicationVersion(QStringLiteral(VALDORN5_VERSION));
    parser.setApplicationDescription(tool.description);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // A parse error wins over the options below: --help beside an unknown option prints the reason
    // and returns 2.
    if (!parser.parse(arguments)) return wrongUsage(parser.errorText(), tool.usage);
    // Qt adds --help-all beside --help; the tools have no Qt options worth listing, so both answer alike.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (parser.isSet(version)) {
        QTextStream(stdout) << QCoreApplication::applicationName() << ' '
                            << QCoreApplication::applicationVersion() << '\n';
        return 0;
    }
    return std::nullopt;
}

int wrongUsage(const QString& reason, const QString& usage) {
    QTextStream(stderr) << QCoreApplication::applicationName() << ": " << reason << '\n' << usage << '\n';
    return kWrongUsage;
}

}  // namespace valdorn::tools
