// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// qm_bench's main: google-benchmark's, with the benchmark's own load when asked (load.h).
#include <benchmark/benchmark.h>

#include "load.h"

int main(int argc, char** argv) {
    const qm::bench::BenchLoad load(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
