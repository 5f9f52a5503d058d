// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The balance, comparison, yearly and tax dialogs opened and shown: the comparison at its
// largest (1000 rates by 1000 principals), the others on the longest mortgage. The comparison
// also reports how much the process grew to open it, and what a paste of all of it by another
// program costs this one.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <algorithm>
#include <fstream>
#include <string>

#include "bench_directory.h"
#include "core/engine/amortization.h"
#include "core/reports/mortgage_compare.h"
#include "core/reports/tax_savings.h"
#include "first_paint.h"
#include "long_mortgage.h"
#include "ui/reports/balance_equity_dialog.h"
#include "ui/reports/mortgage_compare_dialog.h"
#include "ui/reports/tax_savings_dialog.h"
#include "ui/reports/yearly_pi_dialog.h"
#include "ui/services/dialog_support.h"
#include "ui/widgets/grid.h"

namespace qm::bench {
namespace {

// Resident set size in bytes, from /proc/self/statm.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * 4096.0;
}

// Bytes the allocator has handed out and not taken back: unlike the resident size, this does
// not hide growth in memory an earlier benchmark freed.
double HeapInUseBytes() {
    return static_cast<double>(mallinfo2().uordblks);
}

const Mortgage& Longest() {
    static const Mortgage m = [] {
        Mortgage longest = LongMortgage();
        ComputeSchedule(longest);
        return longest;
    }();
    return m;
}

template <typename D, typename... Args>
void OpenAndShow(benchmark::State& state, Args&&... args) {
    for (auto _ : state) {
        D dialog(std::forward<Args>(args)..., nullptr);
        if (!ShowAndWaitForPaint(dialog)) state.SkipWithError("the dialog never painted");
        benchmark::DoNotOptimize(&dialog);
    }
}

// The comparison typed to its largest, as a user types it, then calculated and shown.
void OpenLargestComparison(const Mortgage& m, MortgageCompare& dialog) {
    for (int id : {compare_ctl::kPrincipalSteps, compare_ctl::kRateSteps})
        qobject_cast<QLineEdit*>(FindControl(&dialog, id))->setText(QStringLiteral("1000"));
    dialog.Calculate();
    ShowAndWaitForPaint(dialog);
    benchmark::DoNotOptimize(dialog.Grid()->MaxCols() + m.NumberPayments);
}

// How much the process grows to hold the largest comparison open, measured once: after a
// small comparison has been shown (so Qt's first-use costs are not counted) and while the
// large one is still open.
struct Growth {
    double residentMB = 0.0;
    double heapMB = 0.0;
};
Growth LargestComparisonGrowth(const Mortgage& m) {
    static const Growth grown = [&m] {
        {
            MortgageCompare warmUp(m, nullptr);
            warmUp.show();
            QCoreApplication::processEvents();
        }
        const double resident = ResidentBytes();
        const double heap = HeapInUseBytes();
        MortgageCompare dialog(m, nullptr);
        OpenLargestComparison(m, dialog);
        constexpr double kMB = 1024.0 * 1024.0;
        return Growth{(ResidentBytes() - resident) / kMB, (HeapInUseBytes() - heap) / kMB};
    }();
    return grown;
}

void BM_CompareDialog1000x1000(benchmark::State& state) {
    const Mortgage& m = Longest();
    const Growth grown = LargestComparisonGrowth(m);
    for (auto _ : state) {
        MortgageCompare dialog(m, nullptr);
        OpenLargestComparison(m, dialog);
    }
    state.counters["resident_MB"] = grown.residentMB;
    state.counters["heap_MB"] = grown.heapMB;
}
BENCHMARK(BM_CompareDialog1000x1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Ctrl+A, Ctrl+C on the largest comparison, pressed as keys, and how much the heap grew by
// the time the copy returned.
void BM_CompareCtrlACtrlC1000x1000(benchmark::State& state) {
    const Mortgage& m = Longest();
    MortgageCompare dialog(m, nullptr);
    OpenLargestComparison(m, dialog);
    TVbxSpreadSheet* grid = dialog.Grid();
    grid->setFocus();
    double grownMB = 0.0;
    for (auto _ : state) {
        const double heap = HeapInUseBytes();
        for (Qt::Key key : {Qt::Key_A, Qt::Key_C}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
            QCoreApplication::sendEvent(grid, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
            QCoreApplication::sendEvent(grid, &release);
        }
        grownMB = (HeapInUseBytes() - heap) / (1024.0 * 1024.0);
        state.PauseTiming();
        QGuiApplication::clipboard()->clear();
        grid->clearSelection();
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = grownMB;
}
BENCHMARK(BM_CompareCtrlACtrlC1000x1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);

// What a paste of that copy then costs: every one of the million payments as text.
void BM_CompareCopyAll1000x1000(benchmark::State& state) {
    const Mortgage& m = Longest();
    MortgageCompare dialog(m, nullptr);
    OpenLargestComparison(m, dialog);
    dialog.Grid()->selectAll();
    for (auto _ : state) benchmark::DoNotOptimize(dialog.Grid()->SelectionText().size());
}
BENCHMARK(BM_CompareCopyAll1000x1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(2);

// The peak resident size in bytes since the last ResetPeak, from /proc/self/status.
double PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
    return 0.0;
}
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Another program pasting all of the largest comparison, as a spreadsheet would: xclip asks
// this process for the clipboard's text (as UTF-8) and reads it to the end, while this process
// serves it from its event loop. Counters: the first paste's time (to a file, to check it),
// how far this process's resident size rose while it served the first paste and the later
// ones, and what it still holds (resident, and heap in use) after the first and a later paste,
// the copy still on the clipboard.
void BM_ComparePasteByAnotherProgram1000x1000(benchmark::State& state) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("another program's paste needs an X display");
        return;
    }
    const Mortgage& m = Longest();
    MortgageCompare dialog(m, nullptr);
    OpenLargestComparison(m, dialog);
    TVbxSpreadSheet* grid = dialog.Grid();
    grid->selectAll();
    grid->CopySelection();
    const QByteArray expected = grid->SelectionText().toUtf8();
    // Pastes into `output`; false when xclip could not run or failed.
    auto paste = [](const QString& output) {
        QProcess xclip;
        xclip.setStandardOutputFile(output);
        QEventLoop loop;
        QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&xclip, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        xclip.start(QStringLiteral("xclip"),
                    {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
        if (!xclip.waitForStarted()) return false;
        if (xclip.state() != QProcess::NotRunning) loop.exec();
        return xclip.exitStatus() == QProcess::NormalExit && xclip.exitCode() == 0;
    };
    const BenchDirectory dir;
    const QString check = QString::fromStdString(dir.File("paste.txt"));
    constexpr double kMB = 1024.0 * 1024.0;
    // The first paste, to a file to check it whole: how far it raised the resident size of a
    // process that had served none (later ones reuse what the allocator kept).
    QCoreApplication::processEvents();
    const double beforeFirst = ResidentBytes();
    const double heapBeforeFirst = HeapInUseBytes();
    ResetPeak();
    QElapsedTimer firstTook;
    firstTook.start();
    const bool pasted = paste(check);
    const double firstMs = static_cast<double>(firstTook.nsecsElapsed()) / 1e6;
    const double firstRose = (PeakResidentBytes() - beforeFirst) / kMB;
    QCoreApplication::processEvents();
    const double firstHeapKept = (HeapInUseBytes() - heapBeforeFirst) / kMB;
    if (!pasted || QFileInfo(check).size() != expected.size()) {
        state.SkipWithError("xclip did not paste the whole grid (is xclip installed?)");
        return;
    }
    QFile::remove(check);
    QCoreApplication::processEvents();
    double rose = 0.0, kept = 0.0, heapKept = 0.0;
    for (auto _ : state) {
        const double resident = ResidentBytes();
        const double heap = HeapInUseBytes();
        ResetPeak();
        if (!paste(QProcess::nullDevice())) {
            state.SkipWithError("xclip failed");
            break;
        }
        state.PauseTiming();
        QCoreApplication::processEvents();
        rose = std::max(rose, (PeakResidentBytes() - resident) / kMB);
        kept = (ResidentBytes() - resident) / kMB;
        heapKept = (HeapInUseBytes() - heap) / kMB;
        state.ResumeTiming();
    }
    state.counters["pasted_MB"] = static_cast<double>(expected.size()) / kMB;
    state.counters["first_ms"] = firstMs;
    state.counters["first_rose_MB"] = firstRose;
    state.counters["first_heap_kept_MB"] = firstHeapKept;
    state.counters["resident_rose_MB"] = rose;
    state.counters["resident_kept_MB"] = kept;
    state.counters["heap_kept_MB"] = heapKept;
}
BENCHMARK(BM_ComparePasteByAnotherProgram1000x1000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(5);

void BM_RemainingBalanceDialog1300(benchmark::State& state) {
    OpenAndShow<RemainingBalance>(state, Longest());
}
BENCHMARK(BM_RemainingBalanceDialog1300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_EquityDialog1300(benchmark::State& state) {
    OpenAndShow<Equity>(state, Longest());
}
BENCHMARK(BM_EquityDialog1300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_YearlyPIDialog1300(benchmark::State& state) {
    OpenAndShow<YearlyPI>(state, Longest());
}
BENCHMARK(BM_YearlyPIDialog1300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_TaxSavingsDialog1300(benchmark::State& state) {
    OpenAndShow<YearlyTaxSavings>(state, Longest(), TaxBrackets{15.0, 28.0, 31.0});
}
BENCHMARK(BM_TaxSavingsDialog1300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_TaxAdjustedPaymentsDialog1300(benchmark::State& state) {
    OpenAndShow<YearlyTaxSavingsByPayment>(state, Longest(), TaxBrackets{15.0, 28.0, 31.0});
}
BENCHMARK(BM_TaxAdjustedPaymentsDialog1300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace qm::bench
