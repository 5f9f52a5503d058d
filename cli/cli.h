// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quillmont-cli: the engine's results for scripts. One command per calculation; the output
// never depends on the process locale.
#pragma once

#include <string>
#include <vector>

namespace qm::cli {

enum ExitCode { kSuccess = 0, kBadInput = 1, kUsageError = 2 };

/// Runs one command line (without the program name). Output goes to `out`, problems to
/// `err` as one line; returns the exit code.
int Run(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace qm::cli
