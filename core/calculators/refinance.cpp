// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/refinance.h"

#include <algorithm>

#include "core/files/mortgage_file.h"

namespace qm {

// Supplies the terms of the two loans in a refinance comparison, the messages that refuse bad
// terms, and the closing-cost worksheet. A side gets its terms from a mortgage in memory or from a
// profile, where ReadBrowseTerms reads them and ApplyBrowseTerms copies them over. Typed values
// are refused with a message naming the side, while values from a profile are silently brought
// into range. The worksheet functions derive their amounts from RefinanceCosts on each call and
// store nothing.
RefinanceLoan LoanFromMortgage(const Mortgage& mortgage) {
    RefinanceLoan loan;
    loan.Principal = mortgage.Principal;
    loan.RatePercent = AverageRate(mortgage, false);
    loan.NumberPayments = mortgage.NumberPayments;
    loan.PaymentsPerYear = mortgage.PaymentsPerYear;
    loan.StartDate = mortgage.StartDate;
    return loan;
}

std::optional<ValidationMessage> CheckRefinancePrincipal(RefinanceSide side, double value) {
    // Both limits are allowed values. The test is written for the good case, so a NaN fails it and
    // is refused as well.
    if (value >= kMinPrincipal && value <= kMaxPrincipal) return std::nullopt;
    const char* lead =
        side == RefinanceSide::Current ? "Error in current principal value (" : "Error in principal value (";
    return ValidationMessage{"Bad Number!",
                             lead + FormatFixed(value, 2) + ").  Use " + FormatMoney(kMinPrincipal) + " to " +
                                 FormatMoney(kMaxPrincipal) + ".",
                             MessageIcon::Stop};
}

std::optional<ValidationMessage> CheckRefinanceRate(RefinanceSide side, double percent) {
    if (percent >= kMinRate && percent <= kMaxRate) return std::nullopt;
    // "currrent" is the message as users have always seen it.
    const char* lead = side == RefinanceSide::Current ? "Error in the currrent mortgage interest rate ("
                                                      : "Error in the new mortgage interest rate (";
    return ValidationMessage{
        "Invalid Interest Rate!",
        lead + FormatRate(percent) + ").  Use " + FormatRate(kMinRate) + " to " + FormatRate(kMaxRate) + ".",
        MessageIcon::Stop};
}

ValidationMessage RefinanceTooManyPaymentsMessage(RefinanceSide side) {
    return {"Too Many Payments!",
            side == RefinanceSide::Current
                ? "The number of payments for the current mortgage have been limited to the maximum term!"
                : "The number of payments for the new mortgage have been limited to the maximum term!",
            MessageIcon::Exclamation};
}

// The side only chooses the wording of the warning; CheckPaymentCount applies the limit, which
// depends on the payments a year.
PaymentCountCheck CheckRefinancePaymentCount(RefinanceSide side, long count, int paymentsPerYear) {
    return CheckPaymentCount(count, paymentsPerYear, RefinanceTooManyPaymentsMessage(side));
}

// Only a missing section gives nullopt. A section without any of the four keys still gives a
// complete set of terms from the fallbacks.
std::optional<BrowseTerms> ReadBrowseTerms(const Profile& file) {
    const Profile::SectionHandle general = file.FindSection("GENERAL");
    if (general == nullptr) return std::nullopt;
    // An empty value reads like a missing key.
    const auto read = [&](const char* key, const char* fallback) {
        std::string text = file.GetString(general, key, fallback);
        if (text.empty()) text = fallback;
        return text;
    };
    BrowseTerms terms;
    // The fallbacks are texts in the form a user would type, so they pass through the same field
    // reader as the stored values.
    terms.Principal = std::clamp(ReadNumberField(read("Principal", "$80,000.00")), kMinPrincipal, kMaxPrincipal);
    terms.RatePercent = std::clamp(ReadNumberField(read("LockedAverageInterestRate", "9.500")), kMinRate, kMaxRate);
    // Limited while still a long, before the cast to 16 bits. Cast first, a count of 100000 would
    // wrap to -31072 and then be raised to 1 instead of lowered to the maximum.
    terms.NumberPayments =
        static_cast<std::int16_t>(std::clamp<long>(ReadCountField(read("NumberPayments", "360")), 1, kMaxPayments));
    terms.PaymentsPerYear =
        static_cast<std::int16_t>(FrequencyFromFileValue(ReadCountField(read("PaymentsPerYear", "12"))));
    return terms;
}

ValidationMessage NotAMortgageFileMessage(const std::string& path) {
    return {kCouldNotOpenCaption, path + "\n\n" + kNotAMortgageText, MessageIcon::Stop};
}

void ApplyBrowseTerms(const BrowseTerms& terms, RefinanceLoan& loan) {
    loan.Principal = terms.Principal;
    loan.RatePercent = terms.RatePercent;
    loan.NumberPayments = terms.NumberPayments;
    loan.PaymentsPerYear = terms.PaymentsPerYear;
}

// Start date and frequency have controls in the same table but get no text here.
Figures RefinanceSideFigures(RefinanceSide side, const RefinanceLoan& loan) {
    const RefinanceSideControls& c = SideControls(side);
    return {{c.principal, FormatMoney(loan.Principal)},
            {c.rate, FormatRate(loan.RatePercent)},
            {c.numberPayments, FormatCount(loan.NumberPayments)}};
}

double PointsDollars(const RefinanceCosts& costs) {
    return costs.PrincipalToRefinance * costs.PointsPercent / 100.0;
}

// With the default costs and 150,000.00 to refinance, the points are 3,000.00 and the total is
// 154,000.00. The principal is part of the sum because the total is offered as the new amount
// borrowed.
double WorksheetTotal(const RefinanceCosts& costs) {
    return PointsDollars(costs) + costs.PrincipalToRefinance + costs.OriginationFees + costs.TitleInsurance +
           costs.LegalFees + costs.Other1 + costs.Other2;
}

// The dollar amount of the points and the total are worked out here from the same costs as the
// other rows, so the rows agree with each other after any change.
Figures WorksheetFigures(const RefinanceCosts& costs) {
    using namespace worksheet;
    return {{kPrincipal, FormatMoney(costs.PrincipalToRefinance)},
            {kPoints, FormatRate(costs.PointsPercent)},
            {kPointsDollars, FormatMoney(PointsDollars(costs))},
            {kOrigination, FormatMoney(costs.OriginationFees)},
            {kTitle, FormatMoney(costs.TitleInsurance)},
            {kLegal, FormatMoney(costs.LegalFees)},
            {kOther1, FormatMoney(costs.Other1)},
            {kOther2, FormatMoney(costs.Other2)},
            {kTotal, FormatMoney(WorksheetTotal(costs))}};
}

std::string WorksheetQuestion(double total) {
    return "OK to update the New Mortgage - Amount Borrowed field to " + FormatMoney(total) + "?";
}

}  // namespace qm
