// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The PITI estimate: principal and interest of each payment with the yearly property taxes
// and insurance spread over the payments of a year.
#pragma once

#include <cstdint>
#include <string>

#include "core/engine/mortgage.h"
#include "core/reports/figures.h"

namespace qm {

/// How a yearly cost is given: as a percentage of the taxable value, or in dollars.
enum class CostMode : std::int16_t { PercentPerYear = 0, DollarsPerYear = 1 };

/// The estimate's inputs and its result.
struct PitiValues {
    double Principal = 0.0;
    double RatePercent = 0.0;
    std::int16_t NumberPayments = 0;
    std::int16_t PaymentsPerYear = 12;
    double PrincipalAndInterest = 0.0;
    double TaxableValue = 0.0;
    double Taxes = 0.0;
    CostMode TaxesMode = CostMode::PercentPerYear;
    double Insurance = 0.0;
    CostMode InsuranceMode = CostMode::PercentPerYear;
    /// Total per payment; 0 until a summary was computed.
    double TotalPiti = 0.0;
};

/// The values the estimate starts from: the mortgage's principal (also as taxable value), its
/// average rate (the lock respected), term, frequency and payment; taxes and insurance at
/// 1.000 % a year each.
PitiValues PitiFromMortgage(const Mortgage& mortgage);

/// What one cost field starts with, and the longest text it takes in each mode.
inline constexpr const char* kInitialCostText = "1.000";
inline constexpr int kPercentCostLimit = 6;
inline constexpr int kDollarCostLimit = 14;
int CostTextLimit(CostMode mode);

/// The line naming the regular payment for a frequency ("Normal monthly payment= $672.68"),
/// and the summary's heading ("Monthly payments"); empty for a frequency that does not exist.
std::string PaymentHeading(int paymentsPerYear, double payment);
std::string SummaryHeading(int paymentsPerYear);

/// The three heading lines of the estimate (controls 7039, 7040, 7041).
Figures PitiHeadingFigures(const PitiValues& values);

/// The estimate per payment, each part in whole cents.
struct PitiSummary {
    double PrincipalAndInterest = 0.0;
    double Taxes = 0.0;
    double Insurance = 0.0;
    double Total = 0.0;
};

/// A yearly cost per payment in whole cents: percent mode takes that share of the taxable
/// value, dollar mode the amount itself, divided by the payments of a year.
double CostPerPayment(double cost, CostMode mode, double taxableValue, int paymentsPerYear);

PitiSummary ComputePitiSummary(const PitiValues& values);

/// Taxes and insurance of the summary per payment, in dollars: what a lender holds in escrow.
double PitiEscrowPerPayment(const PitiValues& values);

/// The summary's texts (controls 7141, 7049, 7050, 7051, 7052).
Figures PitiSummaryFigures(const PitiValues& values, const PitiSummary& summary);

}  // namespace qm
