#pragma once
// Runs the headless driver's command script against a simulation. Each line is one command; blank
// lines and lines starting with '#' are skipped. A bad line stops the run with its number and reason.

#include <QString>
#include <QTextStream>
#include <optional>

#include "tools/sim/Monkey.h"

namespace valdorn {

class Simulation;
class SaveStore;

struct ScriptError {
    int line;
    QString reason;
};

class ScriptRunner {
  public:
    ScriptRunner(Simulation& simulation, SaveStore& store, QTextStream& output);

    // Runs until the input ends or `quit`; returns the first bad line, if any.
    std::optional<ScriptError> run(QTextStream& input);

  private:
    // Empty when the command was good, else the reason.
    QString execute(const QStringList& words, bool& stop);

    // The commands, each with the same shape so a table can dispatch them.
    struct Command;
    static const Command kCommands[];
    QString tick(const QStringList& words, bool& stop);
    QString pointAt(const QStringList& words, bool& stop);  // move, click
    QString button(const QStringList& words, bool& stop);   // press, release
    QString key(const QStringList& words, bool& stop);
    QString goTo(const QStringList& words, bool& stop);
    QString set(const QStringList& words, bool& stop);
    QString store(const QStringList& words, bool& stop);
    QString state(const QStringList& words, bool& stop);
    QString render(const QStringList& words, bool& stop);
    QString monkey(const QStringList& words, bool& stop);
    QString memory(const QStringList& words, bool& stop);
    QString quit(const QStringList& words, bool& stop);

    Simulation& simulation_;
    SaveStore& store_;
    QTextStream& output_;
    std::optional<Monkey> monkey_;
};

}  // namespace valdorn
