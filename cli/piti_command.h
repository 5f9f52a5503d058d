// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quillmont-cli piti: the PITI estimate of a mortgage, per payment.
#pragma once

#include <optional>
#include <string>

#include "cli/command_line.h"

namespace qm::cli {

/// "piti [FILE] [--taxes T] [--insurance I] [--taxes-in percent|dollars]
/// [--insurance-in percent|dollars] [--value V] [--format text|csv|json]": the estimate
/// starts as the dialog does (1.000 % each of a taxable value equal to the amount borrowed)
/// and shows the summary's figures in cents.
std::optional<Failure> PitiCommand(Arguments& args, std::string& out);

}  // namespace qm::cli
