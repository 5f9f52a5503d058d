// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/rate_conversion.h"

#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm {

// Wraps the engine's ConvertRate, which works in fractions: 6 percent goes in as 0.06, and both
// results are multiplied by 100 again. The effective rate comes back through the last argument.
ConvertedRate ConvertRatePercent(double ratePercent, int from, int to) {
    double effective = 0.0;
    const double converted = ConvertRate(from, ratePercent / 100.0, to, effective);
    return {converted * 100.0, effective * 100.0};
}

Figures RateConversionFigures(const ConvertedRate& rate) {
    return {{7013, FormatRate(rate.converted)}, {7015, FormatRate(rate.effective)}};
}

}  // namespace qm
