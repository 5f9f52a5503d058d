// Conversion of a nominal annual rate between compounding frequencies.
#pragma once

namespace qm {

struct ConvertedRate {
    double converted = 0.0;  // percent, compounded at the target frequency
    double effective = 0.0;  // percent, the effective annual rate both share
};

/// `ratePercent` compounded `from` times a year, expressed compounded `to` times a year.
/// Nothing is rounded.
ConvertedRate ConvertRatePercent(double ratePercent, int from, int to);

}  // namespace qm
