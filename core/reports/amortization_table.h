// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The contents of the amortization schedule grid.
#pragma once

#include "core/engine/mortgage.h"
#include "core/reports/figures.h"
#include "core/reports/grid_table.h"

namespace qm {

/// One row per scheduled payment (rows after a payoff included) under the headings "Pymt#",
/// "Date", "To Pri", "Extra Pri", "To Int", "Rate" and "Balance", in the program's text forms.
/// Only the payment number and the date are locked; the payment number is centred.
GridTable AmortizationGrid(const Mortgage& mortgage);

/// The figures above the schedule: principal (7024), average rate (7026), term (7020), its
/// years (7023) and the starting date (4606), as Mortgage Details shows them.
Figures AmortizationHeaderFigures(const Mortgage& mortgage);

}  // namespace qm
