// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Refinance Cost on the longest loans the program holds: the current mortgage of 1,300
// two-weekly payments refinanced after its first payment into a new loan of 1,300 payments.
// The new rate lies above the current one, so no true break-even cuts the search short. Once
// the figures alone, once the dialog after a change: every figure, the report lines and the
// graph redrawn.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "core/calculators/refinance_cost.h"
#include "core/engine/amortization.h"
#include "long_mortgage.h"
#include "ui/calculators/refinance_cost_dialog.h"
#include "ui/charts/chart_area.h"
#include "ui/services/dialog_support.h"

namespace qm::bench {
namespace {

Mortgage ComputedLongMortgage() {
    Mortgage m = LongMortgage();
    ComputeSchedule(m);
    return m;
}

RefinanceCostInputs LongInputs() {
    RefinanceCostInputs in;
    in.AfterPayment = 1;
    in.RatePercent = 7.5;
    in.PaymentsPerYear = 26;
    in.NumberPayments = kMaxPayments;
    in.ClosingCosts = 4500.0;
    in.PointsPercent = 1.0;
    in.HorizonYears = 50;
    in.DiscountPercent = 3.0;
    return in;
}

void BM_RefinanceCostFigures1300(benchmark::State& state) {
    const Mortgage current = ComputedLongMortgage();
    const RefinanceCostInputs in = LongInputs();
    for (auto _ : state) {
        const RefinanceCostResult r = ComputeRefinanceCost(current, in, 0);
        benchmark::DoNotOptimize(r.Curve.size());
    }
}
BENCHMARK(BM_RefinanceCostFigures1300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// One change in the dialog (the costs rolled in, then paid in cash again): every figure and
// the graph, painted.
void BM_RefinanceCostDialogChange1300(benchmark::State& state) {
    const Mortgage current = ComputedLongMortgage();
    RefinanceCostDialog dialog(current, std::nullopt, 0, nullptr);
    for (const auto& [id, text] : {std::pair{refcost::kAfterPayment, "1"},
                                   {refcost::kRate, "7.5"},
                                   {refcost::kNumberPayments, "1300"},
                                   {refcost::kHorizon, "50"},
                                   {refcost::kDiscount, "3"},
                                   {refcost::kClosingCosts, "4500"}})
        static_cast<QLineEdit*>(FindControl(&dialog, id))->setText(QString::fromLatin1(text));
    dialog.findChild<QTabWidget*>()->setCurrentIndex(1);
    dialog.show();
    QCoreApplication::processEvents();
    auto* rolledIn = static_cast<QRadioButton*>(FindControl(&dialog, refcost::kRolledIn));
    auto* paidInCash = static_cast<QRadioButton*>(FindControl(&dialog, refcost::kPaidInCash));
    // The chart module's view.
    auto* chart = qobject_cast<QAbstractScrollArea*>(dialog.findChild<ChartArea*>()->View());
    if (chart == nullptr) {
        state.SkipWithError("the chart module did not load");
        return;
    }
    bool rolled = false;
    for (auto _ : state) {
        rolled = !rolled;
        (rolled ? rolledIn : paidInCash)->setChecked(true);
        chart->viewport()->repaint();
        benchmark::DoNotOptimize(dialog.Result().Curve.size());
    }
    if (dialog.Result().Problem || dialog.Result().Curve.size() < kMaxPayments)
        state.SkipWithError("the change was not computed");
}
BENCHMARK(BM_RefinanceCostDialogChange1300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace qm::bench
