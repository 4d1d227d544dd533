#pragma once
// The program's own command line: --help and --version, read by the tools' parser and answered before
// any window system is touched; Qt's standard options (-platform, -display, -session ...) pass on to
// Qt; anything else is wrong usage (exit code 2). The texts are Russian where the user's messages are,
// English elsewhere.

#include <QString>
#include <QStringList>
#include <optional>

namespace valdorn {

// Whether the user reads messages in Russian: the language of the first of LANGUAGE (when a locale
// is chosen at all), LC_ALL, LC_MESSAGES and LANG that is set, as gettext picks it.
[[nodiscard]] bool russianMessages();

// Answers `arguments` (the program's name first). Needs a QCoreApplication, which may be a plain one:
// nothing here opens a window. Returns the exit code when the run ends here (0 after the help or the
// version on stdout, 2 after a wrong-usage message on stderr), nothing when the program goes on.
[[nodiscard]] std::optional<int> answerCommandLine(const QStringList& arguments);

// The one line printed when no display can be opened, the program's name first.
[[nodiscard]] QString noDisplayMessage();

}  // namespace valdorn
