/*
 * Turns escaping exceptions into reports. runGuarded and Application::notify catch them,
 * reportCurrentException draws out a message, and reportError hands it to the installed sink or,
 * without one, to the error box.
 */
#include "host/Application.h"

#include <QMessageBox>
#include <exception>

namespace valdorn {
namespace {

void showErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, errorBoxText(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

ErrorSink& sink() {
    static ErrorSink current;
    return current;
}

}  // namespace

QString errorBoxText(const QString& message) {
    constexpr char16_t kFullStop = u'.';
    // A final letter or question mark gets a stop; "!" has code 33 and stays as it is, as does a
    // stop.
    if (!message.isEmpty() && message.back().unicode() > kFullStop) return message + QChar(kFullStop);
    return message;
}

void setErrorSink(ErrorSink newSink) {
    sink() = std::move(newSink);
}

void reportError(const QString& message) {
    if (sink())
        sink()(message);
    else
        showErrorBox(message);
}

void reportCurrentException() {
    try {
        // Throws the current exception again to sort it by type. With none being handled, this
        // would terminate the program.
        throw;
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
}

void runGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        reportCurrentException();
    }
}

}  // namespace valdorn

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        valdorn::reportCurrentException();
        return false;
    }
}
