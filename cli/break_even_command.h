// quillmont-cli breakeven: the refinance break-even analysis of two loans given on the
// command line.
#pragma once

#include <string>
#include <vector>

namespace qm::cli {

/// True when the command of `args` is "breakeven".
bool IsBreakEvenCommand(const std::vector<std::string>& args);

/// Runs "breakeven --current P,R,M,N,MM/DD/YYYY --new P,R,M,N,MM/DD/YYYY [--further-reduce]
/// [--format text|csv|json]"; returns the exit code.
int RunBreakEven(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace qm::cli
