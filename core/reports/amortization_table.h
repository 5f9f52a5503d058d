// The contents of the amortization schedule grid.
#pragma once

#include "core/engine/mortgage.h"
#include "core/reports/grid_table.h"

namespace qm {

/// One row per scheduled payment (rows after a payoff included) under the headings "Pymt#",
/// "Date", "To Pri", "Extra Pri", "To Int", "Rate" and "Balance", in the program's text forms.
/// Only the payment number and the date are locked; the payment number is centred.
GridTable AmortizationGrid(const Mortgage& mortgage);

}  // namespace qm
