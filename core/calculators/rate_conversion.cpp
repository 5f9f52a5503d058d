#include "core/calculators/rate_conversion.h"

#include "core/engine/finance.h"

namespace qm {

ConvertedRate ConvertRatePercent(double ratePercent, int from, int to) {
    double effective = 0.0;
    const double converted = ConvertRate(from, ratePercent / 100.0, to, effective);
    return {converted * 100.0, effective * 100.0};
}

}  // namespace qm
