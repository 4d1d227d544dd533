/*
 * Checks the arguments and produces the program's command-line messages in Russian or English.
 * answerCommandLine returns a value when the arguments themselves call for an answer, and an empty
 * optional otherwise. The language comes from russianMessages, which reads the environment anew at
 * each call. The program's own messages go through text, while the parser's built-in phrases go
 * through a translator installed just for the length of the parsing.
 */
#include "host/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QTranslator>

#include "tools/common/CommandLine.h"

namespace valdorn {
namespace {

const QString kProgram = QStringLiteral("valdorn5");

QString text(const char* russian, const char* english) {
    return russianMessages() ? QString::fromUtf8(russian) : QString::fromUtf8(english);
}

// Qt's own words in the parser's help and errors, in Russian; Qt ships its translations in a package
// the program does not need otherwise.
class ParserInRussian : public QTranslator {
  public:
    QString translate(const char* context, const char* source, const char*, int) const override {
        // For other contexts, and for phrases missing from the table, the result is a null string,
        // which Qt takes as no translation, so the English source is shown.
        if (qstrcmp(context, "QCommandLineParser") != 0) return {};
        // The keys must equal Qt's source phrases to the letter, or the lookup misses.
        static const QHash<QByteArray, QString> words{
            {"Usage: %1", QStringLiteral("Использование: %1")},
            {"[options]", QStringLiteral("[параметры]")},
            {"Options:", QStringLiteral("Параметры:")},
            {"Arguments:", QStringLiteral("Аргументы:")},
            {"Displays help on commandline options.", QStringLiteral("Показать эту справку.")},
            {"Displays help including Qt specific options.", QStringLiteral("Показать эту справку.")},
            {"Displays version information.", QStringLiteral("Показать версию программы.")},
            {"Unknown option '%1'.", QStringLiteral("Неизвестный параметр «%1».")},
            {"Unknown options: %1.", QStringLiteral("Неизвестные параметры: %1.")},
            {"Missing value after '%1'.", QStringLiteral("Нет значения после «%1».")},
            {"Unexpected value after '%1'.", QStringLiteral("Лишнее значение после «%1».")},
        };
        return words.value(QByteArray(source));
    }
    // A translator with no file loaded counts as empty by default, and installTranslator returns
    // false for an empty one.
    [[nodiscard]] bool isEmpty() const override { return false; }
};

// Qt's standard options, which QApplication takes from the command line itself: accepted here so
// that they reach it, and left out of the help.
void passQtOptionsOn(QCommandLineParser& parser) {
    // These are declared with a value so that the parser takes the next word along. Otherwise, in
    // "-platform offscreen", the second word would be left over as a positional argument and
    // refused.
    const char* withValue[] = {"platform",        "platformpluginpath", "platformtheme", "plugin",
                               "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                               "display",         "geometry",           "name",          "style",
                               "stylesheet"};
    const char* flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char* name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

}  // namespace

bool russianMessages() {
    QString chosen;
    // The first variable that is not empty wins, so LC_ALL overrides LANG; one set to an empty
    // string counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        chosen = qEnvironmentVariable(variable);
        if (!chosen.isEmpty()) break;
    }
    const bool localeChosen = !chosen.isEmpty() && chosen != u"C" && chosen != u"POSIX";
    const QString languages = qEnvironmentVariable("LANGUAGE");
    // LANGUAGE is heeded only when a real locale is chosen, and only its first entry counts:
    // LANG=en_US.UTF-8 with LANGUAGE=ru:en gives Russian, with en:ru English.
    if (localeChosen && !languages.isEmpty()) chosen = languages.section(u':', 0, 0);
    // "ru_RU.UTF-8", "ru_UA@...": the language before the territory, the encoding and the modifier.
    const QString language = chosen.section(u'.', 0, 0).section(u'@', 0, 0);
    // A name that QLocale does not recognise gives the C locale, and so English messages.
    return QLocale(language).language() == QLocale::Russian;
}

std::optional<int> answerCommandLine(const QStringList& arguments) {
    ParserInRussian russian;
    // Remembers whether installation succeeded, so that only an installed translator is removed
    // below.
    const bool translated = russianMessages() && QCoreApplication::installTranslator(&russian);
    const tools::Tool program{
        kProgram,
        text("Вальдорн 5 — этап командного городского квеста. Введите пароль допуска, прочтите брифинг и "
             "найдите через оптический прицел человечков, спрятанных на шести фотографиях. Программа "
             "открывает окна; без дисплея (X11 или Wayland) она не запускается.",
             "Valdorn 5: one stage of a team city quest. Type the access password, read the briefing, then "
             "find the tiny figures hidden in six photographs through a rifle scope. The program opens "
             "windows; it needs a display (X11 or Wayland)."),
        text("Использование: valdorn5 [--help | --version]", "Usage: valdorn5 [--help | --version]")};
    QCommandLineParser parser;
    // Qt's options are single-dash words ("-platform NAME"), not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Must come before parsing, or Qt's own options would be reported as unknown.
    passQtOptionsOn(parser);
    std::optional<int> done = tools::parseCommandLine(parser, program, arguments);
    // No positional arguments are accepted. This is checked only if parsing gave no answer of its
    // own, and just the first one is named.
    if (!done && !parser.positionalArguments().isEmpty()) {
        done = tools::wrongUsage(text("лишний аргумент «%1»", "unexpected argument '%1'")
                                     .arg(parser.positionalArguments().front()),
                                 program.usage);
    }
    // The translator is a local object, so it is taken out before it goes out of scope, whatever
    // the outcome.
    if (translated) QCoreApplication::removeTranslator(&russian);
    return done;
}

// Relies on constants and environment variables alone, so it needs no application object.
QString noDisplayMessage() {
    return kProgram + text(
                          ": не удаётся открыть дисплей: программе нужен сеанс X11 или Wayland "
                          "(переменная DISPLAY или WAYLAND_DISPLAY)",
                          ": cannot open a display: the program needs an X11 or Wayland session "
                          "(DISPLAY or WAYLAND_DISPLAY)");
}

}  // namespace valdorn
