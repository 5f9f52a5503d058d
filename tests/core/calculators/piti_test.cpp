// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/piti.h"

#include <gtest/gtest.h>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm {
namespace {

// Checks how a mortgage payment is joined with taxes and insurance. A computed mortgage gives the
// starting PitiValues, a test may change the taxes and their mode, ComputePitiSummary works out
// the share of each payment, and the figure functions turn the results into texts by control
// number. The payment frequency is set before the schedule is computed, because the payment
// depends on it.
Mortgage NewMortgage(int paymentsPerYear = 12) {
    Mortgage m;
    SetNewMortgage(m);
    m.PaymentsPerYear = static_cast<std::int16_t>(paymentsPerYear);
    ComputeSchedule(m);
    return m;
}

std::string Text(const Figures& figures, int control) {
    for (const Figure& f : figures)
        if (f.control == control) return f.text;
    return "<none>";
}

TEST(Piti, StartsFromTheMortgage) {
    Mortgage m = NewMortgage();
    m.LockedInterestRateActive = 1;
    // Set after the schedule was computed. The heading therefore shows the new rate of 7.250%
    // beside the payment of $672.68 already stored, which shows that the values are copied and not
    // worked out again.
    m.LockedAverageInterestRate = 7.25;
    const PitiValues v = PitiFromMortgage(m);
    EXPECT_EQ(v.TaxableValue, 80000.0);
    EXPECT_EQ(v.Taxes, 1.0);
    EXPECT_EQ(v.Insurance, 1.0);
    EXPECT_EQ(v.TaxesMode, CostMode::PercentPerYear);
    EXPECT_EQ(v.TotalPiti, 0.0);
    const Figures heading = PitiHeadingFigures(v);
    EXPECT_EQ(Text(heading, 7039), "Pri= $80,000.00  Avg Rate= 7.250%");
    EXPECT_EQ(Text(heading, 7040), "Mortgage consists of 360 payments");
    EXPECT_EQ(Text(heading, 7041), "Normal monthly payment= $672.68");
}

TEST(Piti, HeadingsByFrequency) {
    EXPECT_EQ(PaymentHeading(26, 310.0), "Payment every 2 wks= $310.00");
    EXPECT_EQ(SummaryHeading(26), "Payment every 2 weeks");
    EXPECT_EQ(PaymentHeading(2, 1.5), "Semiannual payment= $1.50");
    EXPECT_EQ(SummaryHeading(24), "Payments twice a month");
    EXPECT_EQ(SummaryHeading(1), "Yearly payments");
}

TEST(Piti, SummaryPerPaymentInCents) {
    struct Case {
        const char* name;
        int paymentsPerYear;
        double taxes;
        CostMode taxesMode;
        const char* taxesText;
        // Null where the total is not checked as text; the sum below is still tested.
        const char* totalText;
    };
    // One percent of 80,000 is 800 a year: 66.67 over 12 payments and 30.77 over 26. A dollar
    // amount is divided alike, 1,200 / 26 = 46.15. The monthly total is 672.68 + 66.67 + 66.67 =
    // 806.02.
    const Case cases[] = {
        {"monthly, percent", 12, 1.0, CostMode::PercentPerYear, "$66.67", "$806.02"},
        {"two-weekly, percent", 26, 1.0, CostMode::PercentPerYear, "$30.77", nullptr},
        {"yearly, dollars", 1, 1200.0, CostMode::DollarsPerYear, "$1,200.00", nullptr},
        {"two-weekly, dollars", 26, 1200.0, CostMode::DollarsPerYear, "$46.15", nullptr},
    };
    for (const Case& c : cases) {
        PitiValues v = PitiFromMortgage(NewMortgage(c.paymentsPerYear));
        v.Taxes = c.taxes;
        v.TaxesMode = c.taxesMode;
        const PitiSummary s = ComputePitiSummary(v);
        const Figures figures = PitiSummaryFigures(v, s);
        EXPECT_EQ(Text(figures, 7050), c.taxesText) << c.name;
        // Each part is in whole cents, so the total is their sum.
        EXPECT_EQ(s.Total, s.PrincipalAndInterest + s.Taxes + s.Insurance) << c.name;
        // Rounding again changes nothing, which proves that the part is already in whole cents.
        EXPECT_EQ(RoundToCents(s.Insurance), s.Insurance) << c.name;
        if (c.totalText) {
            EXPECT_EQ(Text(figures, 7052), c.totalText) << c.name;
        }
    }
}

TEST(Piti, MonthlySummaryFigures) {
    const PitiValues v = PitiFromMortgage(NewMortgage());
    const Figures figures = PitiSummaryFigures(v, ComputePitiSummary(v));
    EXPECT_EQ(Text(figures, 7141), "Monthly payments");
    EXPECT_EQ(Text(figures, 7049), "$672.68");
    EXPECT_EQ(Text(figures, 7051), "$66.67");
}

}  // namespace
}  // namespace qm
