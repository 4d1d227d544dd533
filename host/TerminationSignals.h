#pragma once
// SIGTERM, SIGINT and SIGHUP (`kill`, Ctrl+C, the end of the desktop session) delivered as a Qt signal
// on the user-interface thread, so the program can close its windows and end the ordinary way.
//
// The handler does the one thing a signal handler may safely do: it writes the signal's number to a
// pipe, which a socket notifier reads from the event loop (the self-pipe idea). Each handler is set with
// SA_RESETHAND: should the program not have ended, a second signal of the same kind ends it the
// default way. Create this before anything that might take the signals for itself; SDL only sets its
// own handlers where the default one is still in place. One instance at a time.

#include <QObject>
#include <array>
#include <csignal>

class QSocketNotifier;

namespace valdorn {

class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

    explicit TerminationSignals(QObject* parent = nullptr);
    // Puts the default handling back.
    ~TerminationSignals() override;

  Q_SIGNALS:
    void received(int signalNumber);

  private:
    void readPending();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace valdorn
