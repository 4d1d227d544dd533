/*
 * Swaps Qt's message handler for the life of one object and keeps what arrives in one static
 * record. The constructor fills that record before installing the handler. From then on the
 * handler either queues a message or ends the process, and the destructor replays the queue in
 * arrival order.
 */
#include "host/DisplayOpening.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace valdorn {
namespace {

struct HeldMessage {
    QtMsgType type;
    // Qt's categories, files and functions are string literals, which outlive the message.
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

struct Held {
    QtMessageHandler previous = nullptr;
    QByteArray failureLine;
    std::vector<HeldMessage> messages;
};

Held& held() {
    static Held state;
    return state;
}

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Nothing of the half-made application may run any more: no destructors, no exit handlers.
        std::fputs(held().failureLine.constData(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    held().messages.push_back({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

DisplayOpening::DisplayOpening(const QString& failureLine) {
    // Converted to bytes up front, so the fatal path only has to write them out.
    held().failureLine = failureLine.toLocal8Bit();
    held().messages.clear();
    held().previous = qInstallMessageHandler(holdOrFail);
}

DisplayOpening::~DisplayOpening() {
    // Restored before the replay: a message logged meanwhile goes to the earlier handler, not back
    // into the queue.
    qInstallMessageHandler(held().previous);
    const std::vector<HeldMessage> messages = std::move(held().messages);
    held().messages.clear();
    for (const HeldMessage& m : messages) {
        const QMessageLogContext context(m.file, m.line, m.function, m.category);
        if (held().previous)
            held().previous(m.type, context, m.text);
        else
            qt_message_output(m.type, context, m.text);
    }
}

}  // namespace valdorn
