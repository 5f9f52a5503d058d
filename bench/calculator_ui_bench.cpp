// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The break-even analysis of two 1,300-payment loans: the analysis alone, and its dialog
// built, shown and painted (two 1,306-line lists). The new loan starts later and owes more,
// so no payment breaks even.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QListView>

#include "core/calculators/break_even.h"
#include "first_paint.h"
#include "ui/calculators/break_even_dialog.h"

namespace qm::bench {
namespace {

RefinanceLoan Loan(double principal, double rate, int year) {
    RefinanceLoan loan;
    loan.Principal = principal;
    loan.RatePercent = rate;
    loan.PaymentsPerYear = 26;
    loan.NumberPayments = kMaxPayments;
    loan.StartDate = DateToDayNumber(year, 2, 1);
    return loan;
}

const RefinanceLoan kCurrent = Loan(450000.0, 6.5, 1995);
const RefinanceLoan kNew = Loan(900000.0, 4.0, 1999);

void BM_BreakEvenAnalysis1300(benchmark::State& state) {
    for (auto _ : state) {
        const BreakEvenAnalysis analysis = AnalyzeBreakEven(kCurrent, kNew, true);
        benchmark::DoNotOptimize(analysis.breakEven);
    }
}
BENCHMARK(BM_BreakEvenAnalysis1300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_BreakEvenDialogOpen1300(benchmark::State& state) {
    for (auto _ : state) {
        DisplayRefinance dialog(kCurrent, kNew, true, nullptr);
        if (!ShowAndWaitForPaint(dialog)) state.SkipWithError("the dialog never painted");
        benchmark::DoNotOptimize(dialog.NewList()->model()->rowCount());
    }
}
BENCHMARK(BM_BreakEvenDialogOpen1300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace qm::bench
