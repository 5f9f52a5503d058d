// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quillmont-cli arm: an adjustable-rate mortgage from the terms of its note.
#pragma once

#include <optional>
#include <string>

#include "cli/command_line.h"

namespace qm::cli {

/// "arm [FILE] --first-change F --every M --margin X [--initial-cap C1 | --first-min R
/// --first-max R] --periodic-cap C2 [--lifetime-cap C3 | --lifetime-max R] [--floor R]
/// [--round nearest|up|down|none] [--index V | --index-file CSV [--lookback DAYS] | --worst |
/// --best] [--format text|csv|json]": the rate and payment at each change, the payment ranges
/// by loan year, the highest payment and the total interest.
std::optional<Failure> ArmCommand(Arguments& args, std::string& out);

}  // namespace qm::cli
