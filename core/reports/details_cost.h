// The figures of the Mortgage Details and Cost of Mortgage dialogs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/engine/mortgage.h"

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

/// The Mortgage Details dialog's labels and texts, in the order the dialog shows them.
std::vector<std::pair<std::string, std::string>> MortgageDetailsLines(const Mortgage& mortgage);

}  // namespace qm
