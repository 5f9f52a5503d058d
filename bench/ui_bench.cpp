// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report dialogs on the longest mortgage: the schedule filled, shown and painted, the
// Output Contents dialog built, shown and painted, and the lines printed to PDF. Windows go
// to the desktop, else to a virtual X server of the benchmark's own (see display.h).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPdfWriter>
#include <memory>

#include "bench_directory.h"
#include "core/engine/amortization.h"
#include "display.h"
#include "first_paint.h"
#include "load.h"
#include "long_mortgage.h"
#include "ui/output/output_dialog.h"
#include "ui/output/printing.h"
#include "ui/reports/amortization_table_dialog.h"
#include "ui/services/printer.h"
#include "ui/services/state.h"
#include "ui/services/status_display.h"
#include "ui/widgets/grid.h"

namespace qm::bench {
namespace {

// Each benchmark calls this first, because the dialogs work on the shared CurrentMortgage() and
// one must not inherit what another left there. The schedule is computed in place once the
// mortgage is stored, and this stays outside the timed loops.
void PrepareLongMortgage() {
    CurrentMortgage() = LongMortgage();
    ComputeSchedule(CurrentMortgage());
    StatusDisplay::SetShowDelay(StatusDisplay::kDefaultShowDelay);
}

void BM_AmortizationDialogFillAndShow1300(benchmark::State& state) {
    PrepareLongMortgage();
    for (auto _ : state) {
        // A new dialog each time round, so filling the grid is timed along with the first paint,
        // and so is the dialog's destruction at the end of the loop body.
        AmortizationTable dialog(CurrentMortgage(), nullptr);
        if (!ShowAndWaitForPaint(dialog)) state.SkipWithError("the dialog never painted");
        benchmark::DoNotOptimize(dialog.Grid()->MaxRows());
    }
}
BENCHMARK(BM_AmortizationDialogFillAndShow1300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_OutputContentsText1300(benchmark::State& state) {
    PrepareLongMortgage();
    // Built once, before the timing, and never shown: it only supplies the grid that each Output
    // Contents dialog is made from.
    AmortizationTable schedule(CurrentMortgage(), nullptr);
    for (auto _ : state) {
        OutputPCF output(*schedule.Grid(), CurrentMortgage(), State().Output, nullptr);
        if (!ShowAndWaitForPaint(output)) state.SkipWithError("the dialog never painted");
        benchmark::DoNotOptimize(output.LineCount());
    }
}
BENCHMARK(BM_OutputContentsText1300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Print1300LinesToPdf(benchmark::State& state) {
    PrepareLongMortgage();
    AmortizationTable schedule(CurrentMortgage(), nullptr);
    OutputPCF output(*schedule.Grid(), CurrentMortgage(), State().Output, nullptr);
    // The lines are copied out before the loop, so that only the printing is timed.
    const std::vector<std::string> lines = output.Lines();
    const BenchDirectory dir;
    const QString path = QString::fromStdString(dir.File("report.pdf"));
    // The factory ignores the name it is given and makes a writer on the same path each time, so
    // repeated runs do not pile up files.
    SetPrinterFactory([path](const QString&) { return std::make_unique<QPdfWriter>(path); });
    for (auto _ : state) {
        const PrintRun run = PrintReportLines(nullptr, lines, 1, 1300);
        benchmark::DoNotOptimize(run.linesOnPages.size());
    }
    // The factory outlives this function while the directory does not, so the lambda holding its
    // path is replaced before returning.
    SetPrinterFactory({});
}
BENCHMARK(BM_Print1300LinesToPdf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
    // The order matters: the display has to be there before QApplication connects to one, and
    // QApplication before a benchmark makes a widget. Destruction runs the other way, so the
    // application goes before its display.
    const qm::bench::BenchLoad load(argc, argv);
    const qm::bench::BenchDisplay display;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
