// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Extra Payments at 1,300 payments: both columns and the chart recomputed after a change of
// the extra amount (core alone, and the dialog's fields, figures and chart series), and the
// dialog opened and painted.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>

#include "core/calculators/extra_payments.h"
#include "core/engine/amortization.h"
#include "first_paint.h"
#include "long_mortgage.h"
#include "ui/calculators/extra_payments_dialog.h"
#include "ui/services/dialog_support.h"

namespace qm::bench {
namespace {

Mortgage Computed() {
    Mortgage m = LongMortgage();
    ComputeSchedule(m);
    return m;
}

ExtraScenario Busy(const Mortgage& m) {
    ExtraScenario s = DefaultScenario(m);
    s.Amount = 40.0;
    s.LumpSums = {{5000.0, 100}, {2500.0, 400}};
    s.Recast = true;
    s.Insurance = true;
    s.HomeValue = 500000.0;
    s.PremiumPercent = 0.5;
    return s;
}

void BM_ExtraPaymentsCompute1300(benchmark::State& state) {
    const Mortgage m = Computed();
    ExtraScenario s = Busy(m);
    double amount = 40.0;
    for (auto _ : state) {
        s.Amount = amount;
        amount = amount == 40.0 ? 45.0 : 40.0;
        const ExtraPaymentsResult r = ComputeExtraPayments(m, s);
        benchmark::DoNotOptimize(r.InterestSaved);
    }
}
BENCHMARK(BM_ExtraPaymentsCompute1300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A keystroke in the amount field: the figures and both chart series (0); then also what the
// user waits for to see it (1): the chart's layout, and the whole dialog painted, figures and
// chart.
void BM_ExtraPaymentsDialogChange1300(benchmark::State& state) {
    ExtraPayments dialog(Computed(), nullptr);
    if (!ShowAndWaitForPaint(dialog) || qobject_cast<QAbstractScrollArea*>(dialog.Chart()) == nullptr) {
        state.SkipWithError("the dialog never painted, or the chart module did not load");
        return;
    }
    auto* amount = qobject_cast<QLineEdit*>(FindControl(&dialog, ExtraPayments::kAmountEdit));
    bool high = false;
    for (auto _ : state) {
        amount->setText(high ? QStringLiteral("$45.00") : QStringLiteral("$40.00"));
        high = !high;
        if (state.range(0)) {
            // The layouts and scene changes the keystroke posted, then the whole window.
            QCoreApplication::sendPostedEvents();
            dialog.repaint();
        }
        benchmark::DoNotOptimize(dialog.Figures().InterestSaved);
    }
}
BENCHMARK(BM_ExtraPaymentsDialogChange1300)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ExtraPaymentsDialogOpen1300(benchmark::State& state) {
    const Mortgage m = Computed();
    for (auto _ : state) {
        ExtraPayments dialog(m, nullptr);
        dialog.show();
        dialog.repaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(dialog.Figures().WithExtra.PayoffPayment);
    }
}
BENCHMARK(BM_ExtraPaymentsDialogOpen1300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace qm::bench
