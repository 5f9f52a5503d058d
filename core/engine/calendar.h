// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one calendar: day numbers, payment frequencies and the payment-date generator.
// Its rules: day numbers follow the Gregorian calendar (leap years included) and so do
// DaysInMonth and AddYears; the payment-date generator alone holds February to 28 days, so a
// due day lowered for a short month stays lowered, as lenders' schedules have always shown it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

struct Mortgage;

/// A date held as its Julian day number (01/01/2000 is 2451545).
using DayNumber = std::int32_t;

struct CalendarDate {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
};

/// The longest term a mortgage may have, in years of payments.
inline constexpr int kMaxTermYears = 50;

/// The six payment frequencies in the order every list shows them.
inline constexpr std::array<int, 6> kFrequencies{26, 24, 12, 4, 2, 1};

/// True for one of the six frequencies.
bool IsValidFrequency(int paymentsPerYear);

/// Julian day number of a calendar date. A day beyond the month's end runs on into the next
/// month (February 30 is March 2 of a common year). Arithmetic is signed 32-bit with
/// truncating division; callers keep years within 1900 .. 2100.
DayNumber DateToDayNumber(std::int32_t year, std::int32_t month, std::int32_t day);

/// The days of `month` (1 .. 12) in `year`: February has 29 in a leap year.
int DaysInMonth(std::int32_t year, std::int32_t month);

/// The same month and day `years` later (or earlier), the day held to that month's last day
/// (February 29 becomes February 28 in a common year).
DayNumber AddYears(DayNumber date, int years);

/// Calendar date of a day number.
void DayNumberToDate(DayNumber j, std::int32_t& year, std::int32_t& month, std::int32_t& day);
CalendarDate DayNumberToDate(DayNumber j);

/// Writes the display name of a frequency ("Monthly (12/yr)") and returns true; for any other
/// value writes "Error" and returns false.
bool FrequencyName(int paymentsPerYear, std::string& name);

/// The frequency whose display name equals `name` without regard to letter case; 0 when none.
int FrequencyFromName(std::string_view name);

/// Fills DateByPayment[0 .. NumberPayments-1] from StartDate and PaymentsPerYear: each payment
/// falls one period after the one before, the first one period after the start date. Day
/// numbers lowered for a short month stay lowered (February always has 28 days here). A
/// frequency outside the six puts every payment on the start date. At most the record's
/// capacity is filled, whatever NumberPayments holds.
void ComputePaymentDates(Mortgage& mortgage);

/// The generator itself: writes `count` due dates into `dates`.
void FillPaymentDates(DayNumber startDate, int paymentsPerYear, DayNumber* dates, int count);

}  // namespace qm
