// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/details_cost.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    // The dialog's figures by control, in the order it fills them; Cost shows six of them.
    const Figures figures = MortgageDetailsFigures(m);
    std::vector<int> controls;
    for (const Figure& f : figures) controls.push_back(f.control);
    EXPECT_EQ(controls, (std::vector<int>{7024, 7026, 7028, 7020, 7023, 7021, 7022, 7025, 4606, 7064}));
    std::vector<int> costControls;
    for (const Figure& f : CostFigures(m)) {
        costControls.push_back(f.control);
        const auto same =
            std::find_if(figures.begin(), figures.end(), [&f](const Figure& d) { return d.control == f.control; });
        ASSERT_NE(same, figures.end());
        EXPECT_EQ(f.text, same->text) << f.control;
    }
    EXPECT_EQ(costControls, (std::vector<int>{7024, 7026, 7020, 7023, 7021, 7064}));
    const auto lines = MortgageDetailsLines(m);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6].first, "Last Payment Date");
    EXPECT_EQ(lines[6].second, "03/01/2013");
    EXPECT_EQ(lines[8].first, "Extra Principal Paid");
    EXPECT_EQ(lines[8].second, "$21,700.00");  // payments 1 .. 217, not all 360
}

}  // namespace
}  // namespace qm
