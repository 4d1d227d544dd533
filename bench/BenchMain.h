#pragma once
// The benchmark programs' common start: Google Benchmark inside a GUI application (fonts, painting),
// on the offscreen platform unless another is set, then the program's own summary.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <functional>

namespace valdorn::bench {

inline int runBenchmarks(int argc, char** argv, const std::function<void()>& summary) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    return 0;
}

}  // namespace valdorn::bench
