// quillmont-cli: the engine's results for scripts. One command per calculation; the output
// never depends on the process locale.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qm {
struct Mortgage;
}

namespace qm::cli {

enum ExitCode { kSuccess = 0, kBadInput = 1, kUsageError = 2 };

/// Runs one command line (without the program name). Output goes to `out`, problems to
/// `err` as one line; returns the exit code.
int Run(const std::vector<std::string>& args, std::string& out, std::string& err);

/// The mortgage of a command: the file named first in `positional`, else the built-in new
/// mortgage, with its schedule computed. On failure, the message (naming the file) instead.
std::optional<std::string> LoadCommandMortgage(const std::vector<std::string>& positional, Mortgage& mortgage);

}  // namespace qm::cli
