#include "core/calculators/what_if.h"

#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm {

WhatIfValues WhatIfFromMortgage(const Mortgage& mortgage) {
    WhatIfValues values;
    values.Principal = mortgage.Principal;
    values.RatePercent = AverageRate(mortgage, false);
    values.NumberPayments = mortgage.NumberPayments;
    values.AdjustedNumberPayments = mortgage.NumberPayments;
    const int made = PaymentsUntilZeroBalance(mortgage);
    values.ExtraToPrincipal = made > 0 ? TotalExtraPrincipal(mortgage) / made : 0.0;
    values.PaymentsPerYear = mortgage.PaymentsPerYear;
    values.Payment = PaymentAmount(values.Principal, values.RatePercent / 100.0, values.PaymentsPerYear,
                                   values.NumberPayments > 0 ? values.NumberPayments : 1);
    return values;
}

void CalculateWhatIf(WhatIfValues& values, SolveFor solveFor) {
    const double r = values.RatePercent / 100.0;
    const int k = values.PaymentsPerYear;
    switch (solveFor) {
        case SolveFor::Payment:
            values.Payment = PaymentAmount(values.Principal, r, k, values.NumberPayments);
            break;
        case SolveFor::Term:
            values.NumberPayments = NumberOfPayments(values.Principal, r, values.Payment, k);
            values.AdjustedNumberPayments =
                NumberOfPayments(values.Principal, r, values.Payment + values.ExtraToPrincipal, k);
            break;
        case SolveFor::Principal:
            values.Principal = PrincipalFromPayment(values.Payment, r, k, values.NumberPayments);
            break;
        case SolveFor::Rate:
            values.RatePercent = SolveRate(values.Principal, values.Payment, k, values.NumberPayments);
            break;
    }
}

std::string AdjustedTermText(const WhatIfValues& values) {
    if (values.AdjustedNumberPayments == values.NumberPayments) return std::string();
    return "(Adjusted " + FormatCount(values.AdjustedNumberPayments) + ")";
}

std::string WhatIfLogLine(const WhatIfValues& values) {
    return "Pri=" + FormatMoney(values.Principal) + "  #Pymts=" + FormatCount(values.NumberPayments) +
           "  Rate=" + FormatRate(values.RatePercent) + "  Pymts/Yr=" + FormatCount(values.PaymentsPerYear) +
           "  Pymt=" + FormatMoney(values.Payment) + "  +Pymt=" + FormatMoney(values.ExtraToPrincipal);
}

}  // namespace qm
