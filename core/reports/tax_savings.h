// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Estimated Yearly Tax Savings and Estimated Tax Adjusted Payments grids: what the
// mortgage interest of each calendar year saves in taxes at three brackets, and the level
// payment less that saving spread over the year's payments.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/engine/mortgage.h"
#include "core/files/preferences.h"
#include "core/reports/grid_table.h"

namespace qm {

/// Three tax brackets, annual percent.
using TaxBrackets = std::array<double, 3>;

TaxBrackets BracketsOf(const Preferences& preferences);

/// Brackets are kept within 0.000 .. 99.999 percent. Outside that range, bracket `which`
/// (0 .. 2) gives the text its preferences field describes itself with ("First tax bracket,
/// used for tax adjusted payments (0.000% to 99.999%)").
inline constexpr double kMinTaxBracket = 0.0;
inline constexpr double kMaxTaxBracket = 99.999;
std::optional<std::string> CheckTaxBracket(int which, double percent);

/// Interest of year slot k x bracket / 100.
double TaxSaving(const Mortgage& mortgage, int k, double bracket);

/// The level payment of the whole mortgage at year k's average rate, less the year's saving
/// per payment of that year; 0 for a year without payments.
double TaxAdjustedPayment(const Mortgage& mortgage, int k, double bracket);

/// "Year", "Interest" and "Save b%" for each bracket (b as "%0.3f"), one row per calendar
/// year.
GridTable YearlyTaxSavingsGrid(const Mortgage& mortgage, const TaxBrackets& brackets);

/// "Year", "Interest" and "Pymt b%" for each bracket, one row per calendar year.
GridTable TaxAdjustedPaymentsGrid(const Mortgage& mortgage, const TaxBrackets& brackets);

}  // namespace qm
