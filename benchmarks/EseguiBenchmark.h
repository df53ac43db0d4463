#pragma once
// The main() of every Google Benchmark here: the Qt application the timed
// code needs (widgets drawn offscreen), then the benchmarks asked for.
#include <benchmark/benchmark.h>

#include <QByteArray>

template <class Applicazione> int EseguiBenchmark(int argc, char **argv)
{
    Applicazione app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

template <class Applicazione> int EseguiBenchmarkConFinestre(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return EseguiBenchmark<Applicazione>(argc, argv);
}
