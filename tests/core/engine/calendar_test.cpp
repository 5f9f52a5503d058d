// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/mortgage.h"
#include "core/engine/text_forms.h"

namespace qm {
namespace {

// Checks the calendar under the schedule: conversion between dates and day numbers, the series of
// payment dates for each frequency, and the names of the frequencies. The date series takes only
// the start date, the frequency and the number of payments from the record, so these tests set
// just those and compute no amounts. Dates are compared as formatted text, which keeps failures
// readable.
TEST(DayNumbers, KnownDayAndRoundTrip) {
    EXPECT_EQ(DateToDayNumber(2000, 1, 1), 2451545);
    // Every day of the accepted range survives the round trip.
    for (DayNumber j = DateToDayNumber(1900, 1, 1); j <= DateToDayNumber(2100, 12, 31); ++j) {
        const CalendarDate d = DayNumberToDate(j);
        ASSERT_EQ(DateToDayNumber(d.year, d.month, d.day), j) << FormatDate(j);
    }
}

// February 1995 has 28 days, so its 30th is two days on, March 2; in the leap year 1996 it is
// March 1.
TEST(DayNumbers, DayBeyondMonthEndRunsOn) {
    EXPECT_EQ(DateToDayNumber(1995, 2, 30), DateToDayNumber(1995, 3, 2));
    EXPECT_EQ(DateToDayNumber(1996, 2, 30), DateToDayNumber(1996, 3, 1));
}

// The number of expected dates also sets the number of payments. The name becomes part of the
// test's name, so it must be unique and free of spaces.
struct DatesCase {
    const char* name;
    int frequency;
    DayNumber start;
    std::vector<std::string> expected;
};

class PaymentDates : public testing::TestWithParam<DatesCase> {};

TEST_P(PaymentDates, FollowTheFrequency) {
    const DatesCase& c = GetParam();
    Mortgage m;
    m.StartDate = c.start;
    m.PaymentsPerYear = static_cast<std::int16_t>(c.frequency);
    m.NumberPayments = static_cast<std::int16_t>(c.expected.size());
    ComputePaymentDates(m);
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(FormatDate(m.DateByPayment[i]), c.expected[i]) << "payment " << i + 1;
}

// Monthly dates build on the date before, not on the start day: once February cuts the 31st to 28,
// the later months stay at 28, and April 30 is followed by May 30. February counts 28 days even in
// the leap year 1996. A frequency that is not known leaves each payment on the start date.
INSTANTIATE_TEST_SUITE_P(
    Frequencies, PaymentDates,
    testing::Values(
        DatesCase{"MonthlyFromMonthEndStaysAt28",
                  12,
                  DateToDayNumber(1995, 1, 31),
                  {"02/28/1995", "03/28/1995", "04/28/1995", "05/28/1995"}},
        DatesCase{"MonthlyFromMarch31StopsAtApril30", 12, DateToDayNumber(1995, 3, 31), {"04/30/1995", "05/30/1995"}},
        DatesCase{"MonthlyFebruaryAlways28", 12, DateToDayNumber(1996, 1, 30), {"02/28/1996", "03/28/1996"}},
        DatesCase{"MonthlyAcrossYearEnd", 12, DateToDayNumber(1995, 12, 15), {"01/15/1996", "02/15/1996"}},
        DatesCase{"YearlyFromLeapDay", 1, DateToDayNumber(1996, 2, 29), {"02/28/1997", "02/28/1998"}},
        DatesCase{"TwiceAYear", 2, DateToDayNumber(1994, 12, 1), {"06/01/1995", "12/01/1995", "06/01/1996"}},
        DatesCase{"Quarterly", 4, DateToDayNumber(1994, 11, 30), {"02/28/1995", "05/28/1995", "08/28/1995"}},
        DatesCase{"TwiceAMonthFromFirst",
                  24,
                  DateToDayNumber(1994, 12, 1),
                  {"12/15/1994", "01/15/1995", "02/01/1995", "02/15/1995", "03/01/1995"}},
        DatesCase{"TwiceAMonthFromLateDay",
                  24,
                  DateToDayNumber(1994, 12, 20),
                  {"01/01/1995", "02/01/1995", "02/15/1995", "03/01/1995"}},
        DatesCase{"EveryTwoWeeks", 26, DateToDayNumber(1994, 12, 1), {"12/15/1994", "12/29/1994", "01/12/1995"}},
        DatesCase{"UnknownFrequencyStaysOnStart", 3, DateToDayNumber(1994, 12, 1), {"12/01/1994", "12/01/1994"}}),
    [](const testing::TestParamInfo<DatesCase>& info) { return std::string(info.param.name); });

TEST(PaymentDates, NeverWriteBeyondTheArrays) {
    Mortgage m;
    m.StartDate = DateToDayNumber(1995, 1, 1);
    m.PaymentsPerYear = 12;
    m.NumberPayments = 32000;
    ComputePaymentDates(m);  // would trip the sanitizers if it ran past 1300 entries
    // The last entry is payment 1300: 1300 months are 108 years and 4 months after January 1995.
    EXPECT_EQ(FormatDate(m.DateByPayment[kMaxPayments - 1]), "05/01/2103");
}

TEST(FrequencyNames, ByValueAndByName) {
    std::string name;
    EXPECT_TRUE(FrequencyName(26, name));
    EXPECT_EQ(name, "Two week (26/yr)");
    EXPECT_TRUE(FrequencyName(24, name));
    EXPECT_EQ(name, "2x month (24/yr)");
    // An unknown value returns false and still writes a text, so the old name does not linger.
    EXPECT_FALSE(FrequencyName(3, name));
    EXPECT_EQ(name, "Error");
    // Names match in any letter case but only in full; "Monthly" alone gives 0.
    EXPECT_EQ(FrequencyFromName("MONTHLY (12/YR)"), 12);
    EXPECT_EQ(FrequencyFromName("yearly (1/yr)"), 1);
    EXPECT_EQ(FrequencyFromName("Monthly"), 0);
    for (int f : kFrequencies) {
        // ASSERT, since after a failure the name would be "Error" and the way back could not work.
        ASSERT_TRUE(FrequencyName(f, name));
        EXPECT_EQ(FrequencyFromName(name), f);
    }
}

}  // namespace
}  // namespace qm
