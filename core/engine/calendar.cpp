// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/calendar.h"

#include <algorithm>
#include <cctype>

#include "core/engine/mortgage.h"

namespace qm {

namespace {

constexpr std::array<std::int32_t, 13> kMonthLength{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct FrequencyEntry {
    int paymentsPerYear;
    const char* name;
};

constexpr std::array<FrequencyEntry, 6> kFrequencyNames{{
    {26, "Two week (26/yr)"},
    {24, "2x month (24/yr)"},
    {12, "Monthly (12/yr)"},
    {4, "Quarterly (4/yr)"},
    {2, "2x year (2/yr)"},
    {1, "Yearly (1/yr)"},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

void AddMonths(std::int32_t& year, std::int32_t& month, std::int32_t months) {
    month += months;
    if (month > 12) {
        month -= 12;
        year += 1;
    }
}

}  // namespace

bool IsValidFrequency(int paymentsPerYear) {
    return std::find(kFrequencies.begin(), kFrequencies.end(), paymentsPerYear) != kFrequencies.end();
}

// Fliegel and Van Flandern; the products come before their divisions and every division
// truncates toward zero, exactly as the 32-bit original does.
DayNumber DateToDayNumber(std::int32_t y, std::int32_t m, std::int32_t d) {
    const std::int32_t a = (m - 14) / 12;
    return d - 32075 + 1461 * (y + 4800 + a) / 4 + 367 * (m - 2 - 12 * a) / 12 - 3 * ((y + 4900 + a) / 100) / 4;
}

void DayNumberToDate(DayNumber j, std::int32_t& year, std::int32_t& month, std::int32_t& day) {
    std::int32_t l = j + 68569;
    const std::int32_t n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    const std::int32_t i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const std::int32_t k = 80 * l / 2447;
    day = l - 2447 * k / 80;
    l = k / 11;
    month = k + 2 - 12 * l;
    year = 100 * (n - 49) + i + l;
}

int DaysInMonth(std::int32_t year, std::int32_t month) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kMonthLength[static_cast<std::size_t>(month)];
}

DayNumber AddYears(DayNumber date, int years) {
    const CalendarDate d = DayNumberToDate(date);
    const std::int32_t year = d.year + years;
    return DateToDayNumber(year, d.month, std::min(d.day, DaysInMonth(year, d.month)));
}

CalendarDate DayNumberToDate(DayNumber j) {
    CalendarDate date;
    DayNumberToDate(j, date.year, date.month, date.day);
    return date;
}

bool FrequencyName(int paymentsPerYear, std::string& name) {
    for (const auto& entry : kFrequencyNames) {
        if (entry.paymentsPerYear == paymentsPerYear) {
            name = entry.name;
            return true;
        }
    }
    name = "Error";
    return false;
}

int FrequencyFromName(std::string_view name) {
    for (const auto& entry : kFrequencyNames) {
        if (EqualsIgnoringCase(name, entry.name)) return entry.paymentsPerYear;
    }
    return 0;
}

void ComputePaymentDates(Mortgage& mortgage) {
    FillPaymentDates(mortgage.StartDate, mortgage.PaymentsPerYear, mortgage.DateByPayment.data(),
                     UsablePayments(mortgage));
}

void FillPaymentDates(DayNumber startDate, int paymentsPerYear, DayNumber* dates, int count) {
    if (count <= 0) return;
    if (paymentsPerYear == 26) {
        for (int i = 0; i < count; ++i) dates[i] = startDate + 14 * (i + 1);
        return;
    }
    if (!IsValidFrequency(paymentsPerYear)) {
        std::fill(dates, dates + count, startDate);
        return;
    }
    // Each step starts from the date the step before produced. Every produced date is a real
    // calendar date (days are lowered to the month's length), so carrying year, month and day
    // from step to step gives what splitting the day number again would.
    std::int32_t year = 0, month = 0, day = 0;
    DayNumberToDate(startDate, year, month, day);
    for (int i = 0; i < count; ++i) {
        if (paymentsPerYear == 24) {
            // The second payment comes a whole month after the first; after that the payments
            // fall on the 1st and the 15th.
            if (i == 1) {
                AddMonths(year, month, 1);
            } else if (day >= 15) {
                AddMonths(year, month, 1);
                day = 1;
            } else {
                day = 15;
            }
        } else {
            if (paymentsPerYear == 1)
                year += 1;
            else
                AddMonths(year, month, 12 / paymentsPerYear);
            if (month >= 1 && month <= 12) day = std::min(day, kMonthLength[static_cast<std::size_t>(month)]);
        }
        dates[i] = DateToDayNumber(year, month, day);
    }
}

}  // namespace qm
