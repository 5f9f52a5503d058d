// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The refinance comparison: the terms of the current and a proposed loan side by side, their
// checks and messages, the terms a mortgage file lends either side, and the closing-cost
// worksheet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/calculators/what_if.h"
#include "core/engine/calendar.h"
#include "core/engine/mortgage.h"
#include "core/engine/text_forms.h"
#include "core/files/profile.h"
#include "core/reports/figures.h"

namespace qm {

/// The terms of one side: amount borrowed (dollars), number of payments, annual rate in
/// percent, payments a year and start date.
struct RefinanceLoan {
    double Principal = 0.0;
    std::int16_t NumberPayments = 0;
    double RatePercent = 0.0;
    std::int16_t PaymentsPerYear = 12;
    DayNumber StartDate = 0;
};

enum class RefinanceSide { Current, New };

/// A side's terms from a mortgage: its principal, average rate (the lock respected), number
/// of payments, frequency and start date.
RefinanceLoan LoanFromMortgage(const Mortgage& mortgage);

/// "Bad Number!" with the side's text when the principal lies outside 100.00 .. 999,999,999.99.
std::optional<ValidationMessage> CheckRefinancePrincipal(RefinanceSide side, double value);

/// "Invalid Interest Rate!" with the side's text when the rate lies outside 0.1 .. 50.
std::optional<ValidationMessage> CheckRefinanceRate(RefinanceSide side, double percent);

/// The side's "Too Many Payments!" warning.
ValidationMessage RefinanceTooManyPaymentsMessage(RefinanceSide side);

/// The side's number of payments brought within 1 .. 50 years of payments, with its warning.
PaymentCountCheck CheckRefinancePaymentCount(RefinanceSide side, long count, int paymentsPerYear);

/// The terms a mortgage file lends a side: its "GENERAL" keys "Principal",
/// "LockedAverageInterestRate", "NumberPayments" and "PaymentsPerYear", each with its default
/// when missing or empty and held within its range (the frequency then taken as the largest
/// of the six that does not exceed it). nullopt when the file has no "GENERAL" section: it
/// holds no mortgage.
struct BrowseTerms {
    double Principal = 80000.0;
    double RatePercent = 9.5;
    std::int16_t NumberPayments = 360;
    std::int16_t PaymentsPerYear = 12;
};
std::optional<BrowseTerms> ReadBrowseTerms(const Profile& file);

/// What Browse shows for a file without a "GENERAL" section: the message Open shows.
ValidationMessage NotAMortgageFileMessage(const std::string& path);

/// Copies the four terms into a side; its start date stays.
void ApplyBrowseTerms(const BrowseTerms& terms, RefinanceLoan& loan);

/// Controls of the refinance dialog, by side.
struct RefinanceSideControls {
    int principal;
    int rate;
    int startDate;
    int frequency;
    int numberPayments;
    int firstTermButton;
    int browseCheck;
};
inline constexpr RefinanceSideControls kCurrentSideControls{7031, 7088, 4600, 4602, 4601, 7094, 7110};
inline constexpr RefinanceSideControls kNewSideControls{7108, 7109, 7107, 7106, 7105, 7099, 7111};
inline const RefinanceSideControls& SideControls(RefinanceSide side) {
    return side == RefinanceSide::Current ? kCurrentSideControls : kNewSideControls;
}

/// The texts a side's amount, rate and number of payments show.
Figures RefinanceSideFigures(RefinanceSide side, const RefinanceLoan& loan);

/// The closing costs of the worksheet, with the defaults it opens with.
struct RefinanceCosts {
    double PrincipalToRefinance = 0.0;
    double PointsPercent = 2.0;
    double OriginationFees = 500.0;
    double TitleInsurance = 500.0;
    double LegalFees = 0.0;
    double Other1 = 0.0;
    double Other2 = 0.0;
};

/// The points in dollars: principal × points / 100.
double PointsDollars(const RefinanceCosts& costs);

/// Points in dollars + principal + the five fees, added in that order.
double WorksheetTotal(const RefinanceCosts& costs);

namespace worksheet {
inline constexpr int kPrincipal = 7122;
inline constexpr int kPoints = 7123;
inline constexpr int kPointsDollars = 7124;
inline constexpr int kOrigination = 7125;
inline constexpr int kTitle = 7126;
inline constexpr int kLegal = 7127;
inline constexpr int kOther1 = 7128;
inline constexpr int kOther2 = 7129;
inline constexpr int kTotal = 7130;
}  // namespace worksheet

/// The worksheet's texts: every amount as money, the points with "%0.3f%%", and the total.
Figures WorksheetFigures(const RefinanceCosts& costs);

/// "OK to update the New Mortgage - Amount Borrowed field to %s?" with the total.
std::string WorksheetQuestion(double total);

}  // namespace qm
