#pragma once
// What every fuzz target checks besides "no crash, no leak, no undefined behaviour": the promises the
// readers make. A broken promise prints what was expected and aborts, which libFuzzer reports as a
// crash with the input that caused it.

#include <QByteArrayView>
#include <QRegularExpression>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "container/SwfMovie.h"

namespace valdorn::fuzz {

[[noreturn]] inline void broken(const char* promise, const QString& detail) {
    std::fprintf(stderr, "broken promise: %s\n%s\n", promise, qPrintable(detail));
    std::abort();
}

inline void require(bool held, const char* promise, const QString& detail = {}) {
    if (!held) broken(promise, detail);
}

// A reader's message says where the problem is: "<what> at offset <n>: <problem>", with n inside the
// input, its end included (where a cut-off read stops).
inline void requireOffsetInside(const QString& message, qsizetype inputSize) {
    static const QRegularExpression offset(QStringLiteral("at offset (\\d+)"));
    const QRegularExpressionMatch match = offset.match(message);
    require(match.hasMatch(), "every error names an offset", message);
    const qint64 at = match.captured(1).toLongLong();
    require(at >= 0 && at <= inputSize, "every error's offset is inside the input",
            QStringLiteral("%1 (input of %2 bytes)").arg(message).arg(inputSize));
}

// Each item is copied out of the input once at most, so their bytes together never exceed it.
inline void requireItemsWithin(const std::vector<SwfItem>& items, qsizetype inputSize) {
    qsizetype itemBytes = 0;
    for (const SwfItem& item : items) itemBytes += item.bytes.size();
    require(itemBytes <= inputSize, "the items together are no larger than the input",
            QStringLiteral("%1 item bytes from %2").arg(itemBytes).arg(inputSize));
}

inline QByteArrayView view(const uint8_t* data, size_t size) {
    return QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size));
}

}  // namespace valdorn::fuzz
