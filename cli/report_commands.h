// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report commands of quillmont-cli: the comparison, yearly and tax grids as report lines,
// and the balance and equity after a payment.
#pragma once

#include <optional>
#include <string>

#include "cli/command_line.h"

namespace qm::cli {

/// Whether the command line is "report compare|yearly|tax-savings|tax-payments ...".
bool IsReportGridKind(const Arguments& args);

/// Runs "report compare|yearly|tax-savings|tax-payments ..." and "balance ...".
std::optional<Failure> ReportCommand(Arguments& args, std::string& out);

}  // namespace qm::cli
