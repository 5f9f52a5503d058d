// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quillmont-cli breakeven: the refinance break-even analysis of two loans given on the
// command line.
#pragma once

#include <optional>
#include <string>

#include "cli/command_line.h"

namespace qm::cli {

/// The usage line of a breakeven usage error.
extern const char* const kBreakEvenUsageLine;

/// "breakeven --current P,R,M,N,MM/DD/YYYY --new P,R,M,N,MM/DD/YYYY [--further-reduce]
/// [--format text|csv|json]".
std::optional<Failure> BreakEvenCommand(Arguments& args, std::string& out);

}  // namespace qm::cli
