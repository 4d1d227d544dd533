// One repaint of the gate's password box (what the cursor's blink costs twice a second) holding a
// pasted megabyte, against the same box holding a 15-character password, measured in the same run;
// and the plain QLineEdit with the megabyte, which the box replaces. Prints the medians and the ratios
// after Google Benchmark's own report.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>

#include "host/windows/PasswordEdit.h"

namespace {

constexpr int kMegabyte = 1'000'000;  // characters pasted
std::vector<double> shortTimes, longTimes, plainTimes;

QString pastedText(int characters) {
    QString text;
    text.reserve(characters);
    for (int i = 0; i < characters; ++i) text += QChar(u'a' + i % 26);
    return text;
}

void repaints(benchmark::State& state, std::unique_ptr<QLineEdit> field, const QString& text,
              std::vector<double>& times) {
    field->setGeometry(0, 0, 250, 27);
    field->setAlignment(Qt::AlignCenter);
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(text);
    QImage target(field->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        field->render(&target);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_PasswordBoxShortText(benchmark::State& state) {
    repaints(state, std::make_unique<valdorn::PasswordEdit>(), QStringLiteral("K7W31MOTR4PX8HF"), shortTimes);
}
void BM_PasswordBoxMegabyte(benchmark::State& state) {
    repaints(state, std::make_unique<valdorn::PasswordEdit>(), pastedText(kMegabyte), longTimes);
}
void BM_PlainLineEditMegabyte(benchmark::State& state) {
    repaints(state, std::make_unique<QLineEdit>(), pastedText(kMegabyte), plainTimes);
}

BENCHMARK(BM_PasswordBoxShortText)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PasswordBoxMegabyte)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PlainLineEditMegabyte)->Unit(benchmark::kMillisecond)->Iterations(3);

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double shortText = median(shortTimes), megabyte = median(longTimes), plain = median(plainTimes);
    if (shortText > 0 && megabyte > 0 && plain > 0)
        std::printf(
            "median repaint: password %.3f ms, pasted megabyte %.3f ms (ratio %.2f; goal: below 5), "
            "plain QLineEdit with the megabyte %.1f ms (ratio %.0f)\n",
            shortText, megabyte, megabyte / shortText, plain, plain / shortText);
    return 0;
}
