/*
 * Carries termination signals from the handler to Qt's event loop through a non-blocking pipe. The
 * constructor builds the pipe and notifier before installing handlers, and the destructor takes
 * them down in reverse; writeEnd is the state shared with the handler.
 */
#include "host/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace valdorn {
namespace {

// The pipe's writing end, for the handler; -1 while no instance exists.
volatile sig_atomic_t writeEnd = -1;

extern "C" void onTerminationSignal(int signalNumber) {
    // The handler may interrupt code that is about to read errno, so the write must not change it.
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a byte that wakes the reader; this one may be dropped.
    if (writeEnd >= 0) {
        const ssize_t written = ::write(writeEnd, &number, 1);
        static_cast<void>(written);
    }
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    Q_ASSERT(writeEnd < 0);
    // Without a pipe no handler is installed and the signals keep their existing handling.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    struct sigaction action {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int number : kSignals) ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    for (const int number : kSignals) std::signal(number, SIG_DFL);
    writeEnd = -1;
    for (const int end : pipe_) {
        if (end >= 0) ::close(end);
    }
}

void TerminationSignals::readPending() {
    unsigned char numbers[16];
    ssize_t got = 0;
    // Several signals may be waiting, so this reads until the empty pipe makes read fail.
    while ((got = ::read(pipe_[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < got; ++i) Q_EMIT received(numbers[i]);
    }
}

}  // namespace valdorn
