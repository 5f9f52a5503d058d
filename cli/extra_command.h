// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quillmont-cli extra: what paying extra buys, beside the mortgage as it is.
#pragma once

#include <optional>
#include <string>

#include "cli/command_line.h"

namespace qm::cli {

/// "extra [FILE] [--amount X] [--from F] [--to L] [--every N] [--lump X@K]... [--recast]
/// [--two-weekly] [--value V --insurance P] [--format text|csv|json]": both columns, the interest
/// saved and how much sooner the loan is paid off, with the mortgage insurance when asked.
std::optional<Failure> ExtraCommand(Arguments& args, std::string& out);

}  // namespace qm::cli
