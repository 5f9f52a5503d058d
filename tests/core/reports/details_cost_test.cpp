#include "core/reports/details_cost.h"

#include <gtest/gtest.h>

#include "core/engine/amortization.h"

namespace qm {
namespace {

TEST(CostPie, TruncatedShares) {
    Mortgage m;
    m.Principal = 62700.0;
    m.TotalInterest = 37300.0;  // a principal share of 62.7 %
    const CostPie pie = CostOfMortgagePie(m);
    EXPECT_EQ(pie.principal, 62);
    EXPECT_EQ(pie.interest, 37);
    EXPECT_EQ(CostPieQuickData(pie), "62\t37\r\n");

    Mortgage free;
    SetNewMortgage(free);
    std::fill(free.RateByPayment.begin(), free.RateByPayment.end(), 0.0);
    ComputeSchedule(free);
    EXPECT_EQ(CostOfMortgagePie(free).principal, 100);
    EXPECT_EQ(CostOfMortgagePie(free).interest, 0);

    m.TotalInterest = -500.0;  // extra principal beyond the balance: the share is held at 1
    EXPECT_EQ(CostOfMortgagePie(m).principal, 100);
}

TEST(MortgageDetails, EarlyPayoffShowsPayoffAndPaidExtra) {
    Mortgage m;
    SetNewMortgage(m);
    for (int i = 0; i < 360; ++i) m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = 100.0;
    ComputeSchedule(m);
    const auto lines = MortgageDetailsLines(m);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6].first, "Last Payment Date");
    EXPECT_EQ(lines[6].second, "03/01/2013");
    EXPECT_EQ(lines[8].first, "Extra Principal Paid");
    EXPECT_EQ(lines[8].second, "$21,700.00");  // payments 1 .. 217, not all 360
}

}  // namespace
}  // namespace qm
