// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The mortgage record: what the user enters and the schedule the engine computes from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/engine/calendar.h"

namespace qm {

/// Capacity of the per-payment arrays: 50 years of payments at 26 a year.
inline constexpr int kMaxPayments = 1300;
/// Slots of the yearly arrays; the engine computes slots 0 .. kComputedYears-1.
inline constexpr int kYearSlots = 55;
inline constexpr int kComputedYears = 51;

/// At most this many statement lines are kept with a mortgage.
inline constexpr int kMaxStatementLines = 100;

/// One line of the lender's statement: the balance after the payment due on or before `date`,
/// and, when the statement shows them, that payment's interest and principal. Dollars.
struct StatementLine {
    DayNumber date = 0;
    double balance = 0.0;
    std::optional<double> interest;
    std::optional<double> principal;
    bool operator==(const StatementLine&) const = default;
};

/// The statement lines' section as a mortgage file held it, so that a save never loses a line
/// this program cannot read: while the mortgage's lines are still `read`, a save writes `text`
/// again, line for line.
struct StatementsAsWritten {
    std::vector<std::string> text;    // the section's lines, empty ones left out
    std::vector<StatementLine> read;  // the lines they gave, in date order
    int unread = 0;                   // lines of `text` that gave no statement line
    std::string firstUnread;          // why the first of those was not read
    bool operator==(const StatementsAsWritten&) const = default;
};

struct Mortgage {
    Mortgage();

    // Inputs. Rates are annual percent (9.5 means 9.5 %); money is dollars.
    double Principal = 0.0;
    DayNumber StartDate = 0;
    std::int16_t NumberPayments = 0;
    std::int16_t PaymentsPerYear = 0;
    std::vector<double> RateByPayment;
    std::vector<double> ExtraPrincipalByPayment;
    std::int16_t LockedInterestRateActive = 0;
    double LockedAverageInterestRate = 0.0;
    /// The lender's statement lines kept with the mortgage, in date order; no two share a
    /// date. Saved with it, never read by the engine.
    std::vector<StatementLine> Statements;
    /// Those lines as the file last read held them; empty for a mortgage that came from no file.
    StatementsAsWritten StatementsInFile;

    // Computed by ComputeSchedule.
    double Payment = 0.0;
    double LastPayment = 0.0;
    double TotalInterest = 0.0;
    DayNumber PayoffDate = 0;
    std::int16_t FirstYear = 0;
    std::int16_t LastYear = 0;
    std::vector<DayNumber> DateByPayment;
    std::vector<double> BalanceByPayment;
    std::vector<double> PrincipalByPayment;
    std::vector<double> InterestByPayment;

    // Calendar-year totals; slot k is the year FirstYear + k.
    std::array<double, kYearSlots> YearlyPrincipal{};
    std::array<double, kYearSlots> YearlyInterest{};
    std::array<double, kYearSlots> YearlyExtraPrincipal{};
    std::array<double, kYearSlots> YearlyAverageRate{};
    std::array<std::int16_t, kYearSlots> YearlyPaymentCount{};
};

/// Puts the built-in new mortgage into `mortgage`: $80,000.00 over 360 monthly payments from
/// 02/01/1995, every rate 9.5 % (locked at 9.5 %), no extra principal, no statement lines. Computed fields are
/// left for the engine.
void SetNewMortgage(Mortgage& mortgage);

/// Average annual rate in percent: the locked rate when the lock is on and `ignoreLock` is
/// false, otherwise the mean of the first NumberPayments per-payment rates (0 when there are
/// none).
double AverageRate(const Mortgage& mortgage, bool ignoreLock);

/// "9.500% (locked)" when the lock is on, else "9.500%".
std::string FormatAverageRate(const Mortgage& mortgage);

/// Where every schedule ends: a payment whose balance is at or below zero leaves nothing owed;
/// it is the payoff, and the payments after it pay nothing.
inline bool LeavesNothingOwed(double balance) {
    return balance <= 0.0;
}

/// The payments of `balances[0 .. count-1]` up to and including the payoff (the first that
/// leaves nothing owed); `count` when none does.
int PaymentsToPayoff(const double* balances, int count);

/// PaymentsToPayoff over the record's usable payments: the payoff payment itself is counted,
/// the zero rows after it are not.
std::int16_t PaymentsUntilZeroBalance(const Mortgage& mortgage);

/// Sum of the extra principal of the payments PaymentsUntilZeroBalance counts.
double TotalExtraPrincipal(const Mortgage& mortgage);

/// Copies every field and every entry of every array into the target's own storage.
void CopyMortgage(const Mortgage& source, Mortgage& target);

/// CRC-16/XMODEM (polynomial 0x1021, initial 0, no reflection, no final XOR).
std::uint16_t Crc16(const void* bytes, std::size_t count);

/// A 16-bit condensation of the computed per-payment arrays, the rates, the extra principal
/// and the lock flag, so that a dialog can tell whether the mortgage changed. Meaningful only
/// after the engine has run; only compared within one run of the program.
std::uint16_t ChangeChecksum(const Mortgage& mortgage);

/// NumberPayments held within 0 .. kMaxPayments: the count of array entries any loop may use.
inline int UsablePayments(const Mortgage& mortgage) {
    const int n = mortgage.NumberPayments;
    return n < 0 ? 0 : (n > kMaxPayments ? kMaxPayments : n);
}

}  // namespace qm
