// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/piti.h"

#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm {

namespace {

// Splits yearly taxes and insurance over the payments of a year, adds them to principal and
// interest, and turns the results into texts keyed by control number. PitiFromMortgage supplies
// the starting values, ComputePitiSummary sends both costs through CostPerPayment, and
// PitiSummaryFigures formats the summary it is handed. One heading table serves both the payment
// line and the summary title. No state is kept between calls, and the computed total is returned
// without being stored in the values' TotalPiti.
struct Heading {
    int paymentsPerYear;
    const char* payment;  // followed by the payment's money text
    const char* summary;
};

constexpr Heading kHeadings[] = {
    {1, "Yearly payment= ", "Yearly payments"},
    {2, "Semiannual payment= ", "Semiannual payments"},
    {4, "Quarterly payment= ", "Quarterly payments"},
    {12, "Normal monthly payment= ", "Monthly payments"},
    {24, "Payment 2x a month= ", "Payments twice a month"},
    {26, "Payment every 2 wks= ", "Payment every 2 weeks"},
};

// The pointer leads into the constant table, so it stays valid; a frequency not listed, such as
// 52, gives null, which callers must test.
const Heading* FindHeading(int paymentsPerYear) {
    for (const Heading& heading : kHeadings)
        if (heading.paymentsPerYear == paymentsPerYear) return &heading;
    return nullptr;
}

}  // namespace

PitiValues PitiFromMortgage(const Mortgage& mortgage) {
    PitiValues values;
    values.Principal = mortgage.Principal;
    values.RatePercent = AverageRate(mortgage, false);
    values.NumberPayments = mortgage.NumberPayments;
    values.PaymentsPerYear = mortgage.PaymentsPerYear;
    values.PrincipalAndInterest = mortgage.Payment;
    values.TaxableValue = mortgage.Principal;
    // Parses the same text the field starts with, so value and display agree; the modes keep their
    // percent default, so it counts as a percentage.
    values.Taxes = ReadNumberField(kInitialCostText);
    values.Insurance = ReadNumberField(kInitialCostText);
    return values;
}

int CostTextLimit(CostMode mode) {
    return mode == CostMode::PercentPerYear ? kPercentCostLimit : kDollarCostLimit;
}

std::string PaymentHeading(int paymentsPerYear, double payment) {
    const Heading* heading = FindHeading(paymentsPerYear);
    return heading ? heading->payment + FormatMoney(payment) : std::string();
}

std::string SummaryHeading(int paymentsPerYear) {
    const Heading* heading = FindHeading(paymentsPerYear);
    return heading ? heading->summary : std::string();
}

Figures PitiHeadingFigures(const PitiValues& values) {
    return {
        {7039, "Pri= " + FormatMoney(values.Principal) + "  Avg Rate= " + FormatRate(values.RatePercent)},
        {7040, "Mortgage consists of " + FormatCount(values.NumberPayments) + " payments"},
        {7041, PaymentHeading(values.PaymentsPerYear, values.PrincipalAndInterest)},
    };
}

double CostPerPayment(double cost, CostMode mode, double taxableValue, int paymentsPerYear) {
    // Keeps a zero or negative frequency out of the division below.
    if (paymentsPerYear <= 0) return 0.0;
    // At 1.0 percent, a taxable value of 200,000 costs 2,000 a year, or 166.67 for each of 12
    // payments.
    const double yearly = mode == CostMode::PercentPerYear ? taxableValue * cost / 100.0 : cost;
    return RoundToCents(yearly / paymentsPerYear);
}

PitiSummary ComputePitiSummary(const PitiValues& values) {
    PitiSummary summary;
    summary.PrincipalAndInterest = RoundToCents(values.PrincipalAndInterest);
    summary.Taxes = CostPerPayment(values.Taxes, values.TaxesMode, values.TaxableValue, values.PaymentsPerYear);
    summary.Insurance =
        CostPerPayment(values.Insurance, values.InsuranceMode, values.TaxableValue, values.PaymentsPerYear);
    // The parts are already in whole cents, so the total matches the lines shown: 672.68 + 166.67
    // + 166.67 = 1,006.02.
    summary.Total = summary.PrincipalAndInterest + summary.Taxes + summary.Insurance;
    return summary;
}

double PitiEscrowPerPayment(const PitiValues& values) {
    const PitiSummary summary = ComputePitiSummary(values);
    // Adding two cent amounts in binary can leave a tiny remainder, which this second rounding
    // removes.
    return RoundToCents(summary.Taxes + summary.Insurance);
}

Figures PitiSummaryFigures(const PitiValues& values, const PitiSummary& summary) {
    return {
        {7141, SummaryHeading(values.PaymentsPerYear)},
        {7049, FormatMoney(summary.PrincipalAndInterest)},
        {7050, FormatMoney(summary.Taxes)},
        {7051, FormatMoney(summary.Insurance)},
        {7052, FormatMoney(summary.Total)},
    };
}

}  // namespace qm
