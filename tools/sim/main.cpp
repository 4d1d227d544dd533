// valdorn5-sim: runs the game without a window from a script of input and prints its state as JSON.
//   valdorn5-sim [--seed N] [--store DIR] [SCRIPT]
// Exit codes: 0 done, 1 the game data does not load, 2 wrong usage or a bad script line.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "data/FileSaveStore.h"
#include "data/GameData.h"
#include "engine/AssetLibrary.h"
#include "game/Simulation.h"
#include "tools/common/CommandLine.h"
#include "tools/sim/ScriptRunner.h"

namespace {

const valdorn::tools::Tool kTool{
    QStringLiteral("valdorn5-sim"),
    QStringLiteral(
        "Runs the game without a window. Reads one command per line from SCRIPT or standard input\n"
        "and prints the game's state as JSON lines (see the README for the commands)."),
    QStringLiteral("usage: valdorn5-sim [--seed N] [--store DIR] [SCRIPT]")};

int usage(const QString& reason) {
    return valdorn::tools::wrongUsage(reason, kTool.usage);
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing text and pictures needs a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder and complains on stderr when there is none.
    QTemporaryDir runtimeFolder;
    // Both variables have to be set before QGuiApplication is constructed, and a value already in
    // the environment is kept. The folder is declared before the application, so it is removed
    // after the application is gone.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtimeFolder.path().toUtf8());
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    // The default is text that goes through the same conversion as a given seed. It seeds the
    // simulation only; the script's `monkey` command has a seed of its own.
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("the random seed (default 1)"),
                                        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption storeOption(QStringLiteral("store"),
                                         QStringLiteral("keep the save store in DIR (default: a fresh one)"),
                                         QStringLiteral("DIR"));
    parser.addOptions({seedOption, storeOption});
    parser.addPositionalArgument(QStringLiteral("script"), QStringLiteral("the commands (default: stdin)"),
                                 QStringLiteral("[SCRIPT]"));
    if (const auto done = valdorn::tools::parseCommandLine(parser, kTool, app.arguments())) return *done;

    bool seedOk = false;
    const quint64 seed = parser.value(seedOption).toULongLong(&seedOk);
    if (!seedOk) return usage("--seed needs a whole number");
    const QString storeFolder = parser.value(storeOption);
    const QStringList positional = parser.positionalArguments();
    // The parser accepts any number of positional arguments, so a second script is refused here.
    if (positional.size() > 1) return usage("unexpected argument " + positional[1]);
    // value(0) gives an empty string when there is no argument, which below means standard input.
    const QString scriptPath = positional.value(0);

    valdorn::AssetLibrary assets;
    auto loadError = valdorn::loadGameData(assets);
    // Fonts are registered only once the data has loaded, so the error printed is the first one
    // met.
    if (!loadError) loadError = valdorn::registerGameFonts(assets);
    if (loadError) {
        QTextStream(stderr) << "valdorn5-sim: " << *loadError << '\n';
        return 1;
    }
    // Removed when main() returns, so each run without --store starts from an empty store.
    // Declared before `store`, it outlives it.
    QTemporaryDir freshStore;
    valdorn::FileSaveStore store(storeFolder.isEmpty() ? freshStore.path() : storeFolder);

    // Opened after the game data has loaded, so when both are bad the exit code is 1, not 2.
    QFile scriptFile;
    if (scriptPath.isEmpty()) {
        if (!scriptFile.open(stdin, QIODevice::ReadOnly)) return usage("cannot read standard input");
    } else {
        scriptFile.setFileName(scriptPath);
        if (!scriptFile.open(QIODevice::ReadOnly)) return usage("cannot read " + scriptPath);
    }
    // The stream keeps a pointer to the file, so `scriptFile` has to be declared before it.
    QTextStream input(&scriptFile);
    QTextStream output(stdout);

    // Built last from `assets` and `store`, so it is destroyed before them. The runner gets the
    // same store, which lets the script's `store` command change the record the game works with.
    valdorn::Simulation simulation(assets, seed, &store);
    valdorn::ScriptRunner runner(simulation, store, output);
    if (auto error = runner.run(input)) {
        // Puts the results of the good lines ahead of the message when both streams go to one
        // place.
        output.flush();
        QTextStream(stderr) << "line " << error->line << ": " << error->reason << '\n';
        return 2;
    }
    return 0;
}
