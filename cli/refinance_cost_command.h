// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quillmont-cli refinance-cost: whether refinancing a mortgage after one of its payments pays
// over the years the owner stays.
#pragma once

#include <optional>
#include <string>

#include "cli/command_line.h"

namespace qm::cli {

/// The usage line of a refinance-cost usage error.
extern const char* const kRefinanceCostUsageLine;

/// "refinance-cost [FILE] --after P --rate R [--frequency K] [--payments N] [--costs C]
/// [--points PCT] [--rolled-in] [--cash-out X] [--keep-payment] [--years H] [--discount D]
/// [--format text|csv|json]".
std::optional<Failure> RefinanceCostCommand(Arguments& args, std::string& out);

}  // namespace qm::cli
