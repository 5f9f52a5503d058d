// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog button pressed by its Alt letter against the same button clicked with the mouse:
// the time from the key to the button's action, which should be the same as a click's.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeySequence>
#include <QTest>
#include <functional>

#include "core/engine/amortization.h"
#include "long_mortgage.h"
#include "ui/calculators/what_if_dialog.h"
#include "ui/services/dialog_support.h"

namespace qm::bench {
namespace {

// Presses Missing Variable's Calculate with `press` and waits for the button's click.
void PressCalculate(benchmark::State& state, const std::function<void(QAbstractButton*)>& press) {
    Mortgage mortgage = LongMortgage();
    ComputeSchedule(mortgage);
    // Calculate writes no log; the path is never used.
    WhatIf dialog(mortgage, SolveFor::Payment, "WHATIF.LOG", nullptr);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        state.SkipWithError("the dialog was not shown");
        return;
    }
    auto* calculate = qobject_cast<QAbstractButton*>(FindControl(&dialog, ctl::kCalculate));
    int clicks = 0;
    QObject::connect(calculate, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    for (auto _ : state) {
        const int before = clicks;
        press(calculate);
        while (clicks == before) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}

void BM_CalculateByAltLetter(benchmark::State& state) {
    PressCalculate(state, [](QAbstractButton* button) {
        QTest::keySequence(button->window(), QKeySequence::mnemonic(button->text()));
    });
}
BENCHMARK(BM_CalculateByAltLetter)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_CalculateByMouse(benchmark::State& state) {
    PressCalculate(state, [](QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); });
}
BENCHMARK(BM_CalculateByMouse)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace qm::bench
