#include "core/calculators/what_if.h"

#include <gtest/gtest.h>

#include "core/engine/amortization.h"
#include "core/engine/text_forms.h"

namespace qm {
namespace {

WhatIfValues Values(double principal, double rate, int payments, double payment, double extra = 0.0) {
    WhatIfValues v;
    v.Principal = principal;
    v.RatePercent = rate;
    v.NumberPayments = static_cast<std::int16_t>(payments);
    v.AdjustedNumberPayments = v.NumberPayments;
    v.PaymentsPerYear = 12;
    v.Payment = payment;
    v.ExtraToPrincipal = extra;
    return v;
}

TEST(WhatIf, SolvesEachQuantity) {
    WhatIfValues payment = Values(80000.0, 9.5, 360, 0.0, 25.0);
    CalculateWhatIf(payment, SolveFor::Payment);
    EXPECT_EQ(payment.Payment, 672.68);
    EXPECT_EQ(payment.ExtraToPrincipal, 25.0);  // only the field shows $0.00

    WhatIfValues term = Values(80000.0, 9.5, 360, 800.0, 100.0);
    CalculateWhatIf(term, SolveFor::Term);
    EXPECT_EQ(term.NumberPayments, 199);
    EXPECT_EQ(term.AdjustedNumberPayments, 154);
    EXPECT_EQ(AdjustedTermText(term), "(Adjusted 154)");
    EXPECT_EQ(WhatIfLogLine(term), "Pri=$80,000.00  #Pymts=199  Rate=9.500%  Pymts/Yr=12  Pymt=$800.00  +Pymt=$100.00");

    WhatIfValues noExtra = Values(80000.0, 9.5, 360, 800.0);
    CalculateWhatIf(noExtra, SolveFor::Term);
    EXPECT_EQ(AdjustedTermText(noExtra), "");

    WhatIfValues never = Values(80000.0, 9.5, 360, 633.33);
    CalculateWhatIf(never, SolveFor::Term);
    EXPECT_EQ(never.NumberPayments, -1);
    EXPECT_NE(WhatIfLogLine(never).find("#Pymts=-1"), std::string::npos);

    WhatIfValues principal = Values(0.0, 9.5, 360, 672.68);
    CalculateWhatIf(principal, SolveFor::Principal);
    EXPECT_EQ(principal.Principal, 79999.60);

    WhatIfValues rate = Values(80000.0, 0.0, 360, 672.68);
    CalculateWhatIf(rate, SolveFor::Rate);
    EXPECT_EQ(FormatRate(rate.RatePercent), "9.500%");
    WhatIfValues noRate = Values(1000.0, 5.0, 100, 10.0);
    CalculateWhatIf(noRate, SolveFor::Rate);
    EXPECT_EQ(FormatRate(noRate.RatePercent), "0.000%");
}

TEST(WhatIf, ZeroRateNeedsNoInterest) {
    WhatIfValues payment = Values(1000.0, 0.0, 3, 0.0);
    CalculateWhatIf(payment, SolveFor::Payment);
    EXPECT_EQ(FormatMoney(payment.Payment), "$333.33");

    WhatIfValues term = Values(1000.0, 0.0, 0, 333.33, 166.67);
    CalculateWhatIf(term, SolveFor::Term);
    EXPECT_EQ(term.NumberPayments, 3);
    EXPECT_EQ(term.AdjustedNumberPayments, 2);

    WhatIfValues principal = Values(0.0, 0.0, 360, 500.0);
    CalculateWhatIf(principal, SolveFor::Principal);
    EXPECT_EQ(principal.Principal, 180000.0);
}

TEST(WhatIf, StartsFromTheMortgage) {
    Mortgage m;
    SetNewMortgage(m);
    m.LockedAverageInterestRate = 8.0;
    for (int i = 0; i < 360; ++i) m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = 100.0;
    ComputeSchedule(m);
    const WhatIfValues v = WhatIfFromMortgage(m);
    EXPECT_EQ(v.RatePercent, 8.0);
    EXPECT_EQ(v.Payment, 587.01);  // from the locked rate, not the per-payment rates
    EXPECT_DOUBLE_EQ(v.ExtraToPrincipal, 100.0);
    EXPECT_EQ(v.NumberPayments, 360);
    EXPECT_EQ(v.PaymentsPerYear, 12);
}

}  // namespace
}  // namespace qm
