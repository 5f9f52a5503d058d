// The report commands of quillmont-cli: the comparison, yearly and tax grids as report lines,
// and the balance and equity after a payment.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qm::cli {

/// Runs `report compare|yearly|tax-savings|tax-payments ...` and `balance ...`; nullopt when
/// the command line is none of these (it is then left to the other commands).
std::optional<int> RunReportCommand(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace qm::cli
