// The missing-variable calculator: one of payment, term, principal and rate computed from
// the other three.
#pragma once

#include <cstdint>
#include <string>

#include "core/engine/mortgage.h"

namespace qm {

enum class SolveFor { Payment = 0, Term = 1, Principal = 2, Rate = 3 };

struct WhatIfValues {
    double Principal = 0.0;
    double RatePercent = 0.0;
    std::int16_t NumberPayments = 0;  // -1 when the payment never pays the loan off
    std::int16_t AdjustedNumberPayments = 0;
    std::int16_t PaymentsPerYear = 12;
    double Payment = 0.0;
    double ExtraToPrincipal = 0.0;
};

/// The calculator's starting values from a mortgage: its principal, average rate (the lock
/// respected), term and frequency, the average extra principal of the payments made (0 when
/// none were), and the level payment of those values.
WhatIfValues WhatIfFromMortgage(const Mortgage& mortgage);

/// Computes the chosen quantity from the others (the extra amount changes only the adjusted
/// term). A rate of 0 is answered without interest: the term is principal / payment rounded
/// half up, the principal payment × count.
void CalculateWhatIf(WhatIfValues& values, SolveFor solveFor);

/// "(Adjusted %d)" when solving for the term gave a different count with the extra amount,
/// else the empty text.
std::string AdjustedTermText(const WhatIfValues& values);

/// The line the log gets for these values (without its line end).
std::string WhatIfLogLine(const WhatIfValues& values);

inline constexpr const char* kWhatIfLogName = "What-Ifs.Log";

}  // namespace qm
