// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How a typed number is read, one table for the command line and the newer calculators' fields
// (CheckNumberText): what passes, what is a negative, what is no number at all.
#pragma once

#include "core/engine/text_forms.h"

namespace qm::reading {

struct Rule {
    const char* text;
    NumberTextFault fault;
    double value;  // what it reads as, where it passes
};

inline constexpr Rule kRules[] = {
    {"1200", NumberTextFault::None, 1200.0},
    {"$1,200.50", NumberTextFault::None, 1200.5},
    {"1,234,567.89", NumberTextFault::None, 1234567.89},
    {".5", NumberTextFault::None, 0.5},
    {"-0", NumberTextFault::None, 0.0},
    {"-5", NumberTextFault::Negative, 0.0},
    {"$-5", NumberTextFault::Negative, 0.0},
    {"-$1,000", NumberTextFault::Negative, 0.0},
    {"1e3", NumberTextFault::NotANumber, 0.0},
    {"+5", NumberTextFault::NotANumber, 0.0},
    {"4,5", NumberTextFault::NotANumber, 0.0},
    {"12,34", NumberTextFault::NotANumber, 0.0},
    {"1.2.3", NumberTextFault::NotANumber, 0.0},
    {"5$", NumberTextFault::NotANumber, 0.0},
    {"x", NumberTextFault::NotANumber, 0.0},
};

}  // namespace qm::reading
