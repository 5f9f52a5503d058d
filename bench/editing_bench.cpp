// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Modify Mortgage dialog on the longest mortgage: opening it (the grid filled from the
// mortgage, the dialog shown and painted) and Update (fields and grid read back, the schedule recomputed, the grid
// filled again). Runs inside qm_ui_bench, whose main starts the application.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "core/engine/amortization.h"
#include "first_paint.h"
#include "long_mortgage.h"
#include "ui/editing/modify_mortgage_dialog.h"
#include "ui/services/message_box.h"
#include "ui/services/status_display.h"
#include "ui/widgets/grid.h"

namespace qm::bench {
namespace {

Mortgage ComputedLongMortgage() {
    Mortgage m = LongMortgage();
    ComputeSchedule(m);
    return m;
}

void BM_ModifyMortgageOpen1300(benchmark::State& state) {
    const Mortgage m = ComputedLongMortgage();
    StatusDisplay::SetShowDelay(StatusDisplay::kDefaultShowDelay);
    for (auto _ : state) {
        ModifyMortgage dialog(m, false, nullptr);
        if (!ShowAndWaitForPaint(dialog)) state.SkipWithError("the dialog never painted");
        benchmark::DoNotOptimize(dialog.Grid()->MaxRows());
    }
}
BENCHMARK(BM_ModifyMortgageOpen1300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ModifyMortgageUpdate1300(benchmark::State& state) {
    const Mortgage m = ComputedLongMortgage();
    StatusDisplay::SetShowDelay(StatusDisplay::kDefaultShowDelay);
    // Nothing should ask; a box that does must not wait for a user.
    SetMessageResponder([](const MessageRecord&) { return Answer::No; });
    ModifyMortgage dialog(m, false, nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        dialog.Update();
        benchmark::DoNotOptimize(dialog.Result().Payment);
    }
    SetMessageResponder({});
}
BENCHMARK(BM_ModifyMortgageUpdate1300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace qm::bench
