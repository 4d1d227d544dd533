#include "engine/NearestScale.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace valdorn::nearest {

namespace {

// An image of `size` and `format` in `buffer`'s memory, the buffer grown to hold it when needed.
QImage viewIn(QImage& buffer, QSize size, QImage::Format format) {
    if (buffer.format() != format || buffer.width() < size.width() || buffer.height() < size.height()) {
        buffer = QImage(size.expandedTo(buffer.format() == format ? buffer.size() : QSize()), format);
        if (buffer.isNull()) return {};
    }
    return QImage(buffer.bits(), size.width(), size.height(), buffer.bytesPerLine(), format);
}

// The last device row, from `first` on and not past `bottom`, whose picture row lies in the same strip
// of `strip` picture rows as the first's: rows read together as one region.
int lastRowInStrip(int first, int bottom, int from, int to, int strip) {
    const int stripEnd = std::min(from, (sourceIndex(first, from, to) / strip + 1) * strip);
    int last = first;
    while (last < bottom && sourceIndex(last + 1, from, to) < stripEnd) ++last;
    return last;
}

QImage scaledRows(const PartialPicture& picture, QSize size, const QRect& part, bool keep, QImage* buffer) {
    const QSize from = picture.size();
    if (part.isEmpty() || size.isEmpty() || from.isEmpty()) return {};
    std::vector<int> columns(size_t(part.width()));
    for (int i = 0; i < part.width(); ++i)
        columns[size_t(i)] = sourceIndex(part.left() + i, from.width(), size.width());
    const int left = columns.front();
    const int width = columns.back() - left + 1;
    for (int& column : columns) column -= left;

    QImage out;
    const int strip = std::max(1, picture.stripHeight());
    int y = part.top();
    while (y <= part.bottom()) {
        // The rows of `part` whose picture rows fall in one strip, read as one region.
        const int firstRow = sourceIndex(y, from.height(), size.height());
        const int last = lastRowInStrip(y, part.bottom(), from.height(), size.height(), strip);
        const int lastRow = sourceIndex(last, from.height(), size.height());
        const QImage rows = picture.region(QRect(left, firstRow, width, lastRow - firstRow + 1), keep);
        if (out.isNull()) {
            out = buffer ? viewIn(*buffer, part.size(), rows.format()) : QImage(part.size(), rows.format());
            if (out.isNull()) return {};
        }
        uchar* outBits = out.bits();
        const qsizetype outStride = out.bytesPerLine();
        int madeFrom = -1;  // the picture row the last row made here shows
        for (int row = y; row <= last; ++row) {
            const int sourceRow = sourceIndex(row, from.height(), size.height());
            uchar* targetLine = outBits + (row - part.top()) * outStride;
            // Enlarged, a picture row shows as several rows in a row: the first is made, the rest copied.
            if (sourceRow == madeFrom) {
                std::memcpy(targetLine, targetLine - outStride, columns.size() * sizeof(quint32));
                continue;
            }
            auto* target = reinterpret_cast<quint32*>(targetLine);
            const auto* source = reinterpret_cast<const quint32*>(rows.constScanLine(sourceRow - firstRow));
            for (size_t i = 0; i < columns.size(); ++i) target[i] = source[columns[i]];
            madeFrom = sourceRow;
        }
        y = last + 1;
    }
    return out;
}

}  // namespace

QImage scaledPart(const PartialPicture& picture, QSize size, const QRect& part, QImage* buffer) {
    return scaledRows(picture, size, part, part != QRect(QPoint(0, 0), size), buffer);
}

void forEachScaledBand(const PartialPicture& picture, QSize size,
                       const std::function<void(const QImage& band, int top)>& take) {
    const QSize from = picture.size();
    if (size.isEmpty() || from.isEmpty()) return;
    const int strip = std::max(1, picture.stripHeight());
    QImage buffer;
    for (int y = 0; y < size.height();) {
        const int last = lastRowInStrip(y, size.height() - 1, from.height(), size.height(), strip);
        const QImage band =
            scaledRows(picture, size, QRect(0, y, size.width(), last - y + 1), false, &buffer);
        if (band.isNull()) return;
        take(band, y);
        y = last + 1;
    }
}

}  // namespace valdorn::nearest
