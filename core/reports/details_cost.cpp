// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/details_cost.h"

#include "core/engine/text_forms.h"

namespace qm {

// Formats a mortgage's summary figures and splits its cost into a pie. MortgageDetailsFigures is
// the single source of the texts; CostFigures and MortgageDetailsLines select from it by control
// number, so a change of format there reaches them both.
CostPie CostOfMortgagePie(const Mortgage& m) {
    double share = m.Principal / (m.Principal + m.TotalInterest);
    if (share > 1.0) share = 1.0;
    // Zero principal with zero interest divides to NaN, which fails this negated test and becomes
    // 0 before the conversion to int.
    if (!(share >= 0.0)) share = 0.0;  // a record the engine never leaves (nothing to show)
    const double principal = 100.0 * share;
    // With 80,000 principal and 160,000 interest the share is 33.33 percent, giving 33 and 66. The
    // interest is taken from the untruncated value, so it is not simply 100 minus the first
    // number.
    return {static_cast<int>(principal), static_cast<int>(100.0 - principal)};
}

std::string CostPieQuickData(const CostPie& pie) {
    return FormatCount(pie.principal) + "\t" + FormatCount(pie.interest) + "\r\n";
}

Figures MortgageDetailsFigures(const Mortgage& m) {
    using namespace details;
    return {
        {kPrincipal, FormatMoney(m.Principal)},
        {kAverageRate, FormatAverageRate(m)},
        {kPayment, FormatMoney(m.Payment)},
        {kTerm, FormatTerm(m.NumberPayments, m.PaymentsPerYear)},
        {kTermYears, FormatTermYears(m.NumberPayments, m.PaymentsPerYear)},
        {kCost, FormatMoney(m.TotalInterest)},
        {kLastPayment, FormatMoney(m.LastPayment)},
        {kPayoffDate, FormatDate(m.PayoffDate)},
        {kStartDate, FormatDate(m.StartDate)},
        {kExtraPrincipal, FormatMoney(TotalExtraPrincipal(m))},
    };
}

Figures CostFigures(const Mortgage& m) {
    using namespace details;
    const Figures all = MortgageDetailsFigures(m);
    Figures figures;
    // The outer loop fixes the order of the result, independent of the order in
    // MortgageDetailsFigures.
    for (const int control : {kPrincipal, kAverageRate, kTerm, kTermYears, kCost, kExtraPrincipal})
        for (const Figure& figure : all)
            if (figure.control == control) figures.push_back(figure);
    return figures;
}

std::vector<std::pair<std::string, std::string>> MortgageDetailsLines(const Mortgage& m) {
    using namespace details;
    const Figures figures = MortgageDetailsFigures(m);
    // Looks a text up by control number, so the labels below do not depend on the order of the
    // figures. A control that is not listed gives an empty text.
    auto text = [&figures](int control) {
        for (const Figure& figure : figures)
            if (figure.control == control) return figure.text;
        return std::string();
    };
    return {
        {"Principal", text(kPrincipal)},
        {"Average Interest Rate", text(kAverageRate)},
        {"Term", text(kTerm) + " " + text(kTermYears)},
        {"Base Payment", text(kPayment)},
        {"Adjusted Last Payment", text(kLastPayment)},
        {"Mortgage Starting Date", text(kStartDate)},
        {"Last Payment Date", text(kPayoffDate)},
        {"Cost (Payments - Principal)", text(kCost)},
        {"Extra Principal Paid", text(kExtraPrincipal)},
    };
}

}  // namespace qm
