// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The missing-variable calculator: one of payment, term, principal and rate computed from
// the other three.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/engine/mortgage.h"
#include "core/engine/text_forms.h"
#include "core/reports/figures.h"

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

/// Controls of the missing-variable dialog that show its values.
namespace whatif {
inline constexpr int kPrincipal = 7031;
inline constexpr int kRate = 7088;
inline constexpr int kPayment = 7077;
inline constexpr int kExtra = 7066;
inline constexpr int kFrequency = 4602;
inline constexpr int kNumberPayments = 4601;
inline constexpr int kAdjusted = 7082;
inline constexpr int kSolveFor = 7065;
}  // namespace whatif

/// The four Solve For choices in list order.
inline constexpr const char* kSolveForNames[] = {"Payment", "Term", "Principal", "Rate"};

/// The index of a Solve For text; 0 when it is none of the four.
int SolveForIndex(const std::string& text);

/// The dialog's fields as typed.
struct WhatIfFields {
    std::string principal;
    std::string rate;
    std::string numberPayments;
    std::string payment;
    std::string extra;
    int paymentsPerYear = 12;
};

/// The fields read as the dialog reads them: digits and "." kept, the number of payments
/// checked, and each value taken as its written-back text shows it (money to the cent, the
/// rate to the thousandth), so a calculation works on what the user sees. `values` keeps its
/// AdjustedNumberPayments.
struct WhatIfReading {
    WhatIfValues values;
    std::optional<ValidationMessage> countMessage;
    /// A field written with a decimal comma ("4,5") is refused, not read as another number:
    /// its control and message; `values` are then `previous` unchanged.
    int refusedControl = 0;
    std::optional<ValidationMessage> refusal;
};
WhatIfReading ReadWhatIfFields(const WhatIfFields& fields, const WhatIfValues& previous);

/// The texts of the five edits for `values` (money, "%0.3f%%", "%d").
Figures WhatIfFieldFigures(const WhatIfValues& values);

/// What Calculate writes after solving for `solveFor`: the computed field, and for Payment
/// "$0.00" into the extra field and an empty adjusted count, for Term the adjusted count.
Figures WhatIfResultFigures(const WhatIfValues& values, SolveFor solveFor);

}  // namespace qm
