// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the Mortgage Details and Cost of Mortgage dialogs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/engine/mortgage.h"
#include "core/reports/figures.h"

namespace qm {

/// The pie of principal against interest, in whole percent, each share truncated (so the two
/// need not add up to 100): principal share = Principal / (Principal + TotalInterest), at most 1.
struct CostPie {
    int principal = 0;
    int interest = 0;
};
CostPie CostOfMortgagePie(const Mortgage& mortgage);

/// The pie's data as the graph takes it: "%d\t%d\r\n".
std::string CostPieQuickData(const CostPie& pie);

/// The controls that show a mortgage's summary figures.
namespace details {
inline constexpr int kPrincipal = 7024;
inline constexpr int kAverageRate = 7026;
inline constexpr int kTerm = 7020;
inline constexpr int kTermYears = 7023;
inline constexpr int kPayment = 7028;
inline constexpr int kLastPayment = 7022;
inline constexpr int kStartDate = 4606;
inline constexpr int kPayoffDate = 7025;
inline constexpr int kCost = 7021;
inline constexpr int kExtraPrincipal = 7064;
}  // namespace details

/// The Mortgage Details dialog's figures, in the order the dialog fills them.
Figures MortgageDetailsFigures(const Mortgage& mortgage);

/// The Cost of Mortgage dialog's figures: principal, average rate, term, years, cost and
/// extra principal, as Mortgage Details shows them.
Figures CostFigures(const Mortgage& mortgage);

/// The Mortgage Details figures as labelled lines for a text form, in the dialog's reading
/// order (the term and its years on one line).
std::vector<std::pair<std::string, std::string>> MortgageDetailsLines(const Mortgage& mortgage);

}  // namespace qm
