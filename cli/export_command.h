// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quillmont-cli export: the schedule's payments as transactions for the owner's books.
#pragma once

#include <optional>
#include <string>

#include "cli/command_line.h"

namespace qm::cli {

inline constexpr const char* kExportUsageLine =
    "usage: quillmont-cli export [FILE] --as qif|csv|ledger|beancount [--from MM/DD/YYYY]\n"
    "       [--through MM/DD/YYYY | --paid] [--loan-account A] [--interest-account A]\n"
    "       [--from-account A] [--escrow X] [--escrow-account A] [--payee TEXT] [--opening[=ACCOUNT]]\n";

/// The payments of FILE (else the built-in new mortgage) due from --from through --through
/// (or through today with --paid; every payment without either) in the format of --as, the
/// file's bytes in `out`. Names default to those of the dialog; --opening starts with the
/// amount owed against Equity:Opening-Balances or the account it names.
std::optional<Failure> ExportCommand(Arguments& args, std::string& out);

}  // namespace qm::cli
