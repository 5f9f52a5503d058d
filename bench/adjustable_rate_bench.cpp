// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Adjustable Rate at 1,300 payments: every result (the chosen index, the worst and the best
// case, the ranges, the lender check) after a change of the margin, in the core alone and in
// the dialog with its grids and chart.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>

#include "core/calculators/adjustable_rate.h"
#include "core/engine/amortization.h"
#include "long_mortgage.h"
#include "ui/calculators/adjustable_rate_dialog.h"
#include "ui/services/dialog_support.h"

namespace qm::bench {
namespace {

Mortgage Computed() {
    Mortgage m = LongMortgage();
    ComputeSchedule(m);
    return m;
}

// Changes every 26 payments from payment 131, a lender's rate typed at two of them; the
// extra principal of the long mortgage makes the note level anew at the unchanged rates.
ArmTerms Busy(const Mortgage& m) {
    ArmTerms t = DefaultArmTerms(m);
    t.Lender = {{5875, std::nullopt}, {}, {7000, 2500.0}};
    return t;
}

void BM_AdjustableRateCompute1300(benchmark::State& state) {
    const Mortgage m = Computed();
    ArmTerms t = Busy(m);
    for (auto _ : state) {
        t.Margin = t.Margin == 2250 ? 2500 : 2250;
        const AdjustableRateResult r = ComputeAdjustableRate(m, t);
        benchmark::DoNotOptimize(r.Chosen.TotalInterest);
    }
}
BENCHMARK(BM_AdjustableRateCompute1300)->Unit(benchmark::kMillisecond);

// A keystroke in the margin field: the figures, both grids and the three chart lines, then
// (Arg 1) the chart's repaint.
void BM_AdjustableRateDialogChange1300(benchmark::State& state) {
    AdjustableRateDialog dialog(Computed(), nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    auto* margin = qobject_cast<QLineEdit*>(FindControl(&dialog, AdjustableRateDialog::kMarginEdit));
    auto* chart = qobject_cast<QAbstractScrollArea*>(dialog.Chart());
    if (chart == nullptr) {
        state.SkipWithError("the chart module did not load");
        return;
    }
    bool high = false;
    for (auto _ : state) {
        margin->setText(high ? QStringLiteral("2.500%") : QStringLiteral("2.250%"));
        high = !high;
        if (state.range(0)) chart->viewport()->repaint();
        benchmark::DoNotOptimize(dialog.Results().Chosen.TotalInterest);
    }
}
BENCHMARK(BM_AdjustableRateDialogChange1300)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
