// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quillmont-cli reconcile: the schedule beside the lender's statements, with the drifts and
// what explains them.
#pragma once

#include <optional>
#include <string>

#include "cli/command_line.h"

namespace qm::cli {

/// "reconcile [FILE] [--statement MM/DD/YYYY,BALANCE[,INTEREST,PRINCIPAL]]... [--statements CSV]
/// [--format text|csv|json]": the lines given (else those FILE keeps) matched with the
/// schedule of FILE (else the built-in new mortgage). Rows are numbered in the order the
/// --statement options are given, then the CSV file's rows after them.
std::optional<Failure> ReconcileCommand(Arguments& args, std::string& out);

}  // namespace qm::cli
