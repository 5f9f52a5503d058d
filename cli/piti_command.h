// quillmont-cli piti: the PITI estimate of a mortgage, per payment.
#pragma once

#include <string>
#include <vector>

namespace qm::cli {

/// Whether the command line's command is "piti".
bool IsPitiCommand(const std::vector<std::string>& args);

/// Runs "piti [FILE] [--taxes T] [--insurance I] [--taxes-in percent|dollars]
/// [--insurance-in percent|dollars] [--value V] [--format text|csv|json]" as Run does: the
/// estimate starts as the dialog does (1.000 % each of a taxable value equal to the amount
/// borrowed) and shows the summary's figures in cents.
int RunPiti(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace qm::cli
