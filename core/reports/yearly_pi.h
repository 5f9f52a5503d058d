// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Yearly Principal and Interest report: per calendar year of the mortgage, the share of
// the money paid that went to principal, as graph values and as a grid with the running
// balance.
#pragma once

#include <vector>

#include "core/engine/mortgage.h"
#include "core/reports/grid_table.h"

namespace qm {

/// Calendar years of the schedule, FirstYear .. LastYear, at most the 51 the engine totals.
int YearCount(const Mortgage& mortgage);

/// The principal's share of what was paid in year slot k: YearlyPrincipal / (YearlyPrincipal
/// + YearlyInterest), within 0 .. 1; 0 unless both are above 0. YearlyPrincipal already holds
/// the year's extra principal, so this is the share of all the money paid that year.
double PrincipalShare(const Mortgage& mortgage, int k);

/// The graph's bars: 100 x the share for each year, as the graph's 32-bit values.
std::vector<float> YearlyGraphValues(const Mortgage& mortgage);

/// The grid: row number, "Year", "%Mort", "$Pri", "+$Pri", "%Pri", "$Int", "%Int" and
/// "$Balance" for each year. "%Pri" and "%Int" split the money paid by PrincipalShare, as the
/// graph does. The balance is Principal less the principal of the years so far, shown as
/// $0.00 once it is nothing; the years after that show only their row number and year.
GridTable YearlyPIGrid(const Mortgage& mortgage);

inline constexpr const char* kYearlyGraphBottomTitle = "Calendar Year of Mortgage";
inline constexpr const char* kYearlyGraphLegend = "Percent to Principal";

}  // namespace qm
