// One stick figure's body (kind B, seated with a rifle: a head and ten overlapping stroked parts) filled
// at about 12 (as the figures stand on the stage, drawn anew as they move), 120, 300 and 450 device
// pixels tall on a 1286 x 1040 surface, by Qt's drawPath() and by our own outline fill, on the calling
// thread, in the same process: compare the two per height.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPainterPath>

#include "engine/OutlineFill.h"
#include "hunt/FigureKinds.h"

using namespace valdorn;

namespace {

void figureFill(benchmark::State& state, bool ours) {
    const double height = static_cast<double>(state.range(0));
    const auto figure = makeFigure(FigureKind::B);
    const QPainterPath body = figure->contentShape();
    QImage surface(1286, 1040, QImage::Format_RGB32);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(QRect(0, 0, 1286, 1040));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.translate(600.3, 500.6);
    const double scale = height / body.boundingRect().height();
    painter.scale(scale, scale);
    for (auto _ : state) {
        if (ours) {
            fillOutline(painter, body, Qt::black);
        } else {
            // A fresh copy each time, as the figures fill theirs: Qt keeps no converted form between fills.
            QPainterPath copy = body;
            copy.setElementPositionAt(0, body.elementAt(0).x, body.elementAt(0).y);
            painter.drawPath(copy);
        }
    }
}

void heights(benchmark::internal::Benchmark* bench) {
    for (const int height : {12, 120, 300, 450}) bench->Arg(height);
}

}  // namespace

BENCHMARK_CAPTURE(figureFill, qt, false)->Apply(heights)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(figureFill, ours, true)->Apply(heights)->Unit(benchmark::kMicrosecond);
