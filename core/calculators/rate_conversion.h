// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion of a nominal annual rate between compounding frequencies.
#pragma once

#include "core/reports/figures.h"

namespace qm {

struct ConvertedRate {
    double converted = 0.0;  // percent, compounded at the target frequency
    double effective = 0.0;  // percent, the effective annual rate both share
};

/// `ratePercent` compounded `from` times a year, expressed compounded `to` times a year.
/// Nothing is rounded.
ConvertedRate ConvertRatePercent(double ratePercent, int from, int to);

/// The converted rate (control 7013) and the effective rate (7015) as "%0.3f%%" texts.
Figures RateConversionFigures(const ConvertedRate& rate);

}  // namespace qm
