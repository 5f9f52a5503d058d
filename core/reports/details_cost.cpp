#include "core/reports/details_cost.h"

#include "core/engine/text_forms.h"

namespace qm {

CostPie CostOfMortgagePie(const Mortgage& m) {
    double share = m.Principal / (m.Principal + m.TotalInterest);
    if (share > 1.0) share = 1.0;
    if (!(share >= 0.0)) share = 0.0;  // a record the engine never leaves (nothing to show)
    const double principal = 100.0 * share;
    return {static_cast<int>(principal), static_cast<int>(100.0 - principal)};
}

std::string CostPieQuickData(const CostPie& pie) {
    return FormatCount(pie.principal) + "\t" + FormatCount(pie.interest) + "\r\n";
}

std::vector<std::pair<std::string, std::string>> MortgageDetailsLines(const Mortgage& m) {
    return {
        {"Principal", FormatMoney(m.Principal)},
        {"Average Interest Rate", FormatAverageRate(m)},
        {"Term",
         FormatTerm(m.NumberPayments, m.PaymentsPerYear) + " " + FormatTermYears(m.NumberPayments, m.PaymentsPerYear)},
        {"Base Payment", FormatMoney(m.Payment)},
        {"Adjusted Last Payment", FormatMoney(m.LastPayment)},
        {"Mortgage Starting Date", FormatDate(m.StartDate)},
        {"Last Payment Date", FormatDate(m.PayoffDate)},
        {"Cost (Payments - Principal)", FormatMoney(m.TotalInterest)},
        {"Extra Principal Paid", FormatMoney(TotalExtraPrincipal(m))},
    };
}

}  // namespace qm
