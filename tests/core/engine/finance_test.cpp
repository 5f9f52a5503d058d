// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/finance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "core/engine/text_forms.h"

namespace qm {
namespace {

// What "%0.Nf" and strtod give in the C locale, the reference for the rounding functions.
double PrintfRound(double value, int decimals) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return std::strtod(buffer, nullptr);
}

TEST(Rounding, HalfWayGoesToEven) {
    EXPECT_EQ(RoundToCents(0.125), 0.12);
    EXPECT_EQ(RoundToCents(0.375), 0.38);
    EXPECT_EQ(RoundToThousandths(2.0625), 2.062);
    EXPECT_EQ(RoundToCents(-0.004), -0.0);
    EXPECT_TRUE(std::signbit(RoundToCents(-0.004)));
}

TEST(Rounding, AgreesWithThePrintfRoundTrip) {
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> amounts(-1e7, 1e7);
    std::uniform_int_distribution<long long> cents(-100000000, 100000000);
    for (int i = 0; i < 200000; ++i) {
        const double a = amounts(random);
        // Values near half-cents are where a rounding shortcut would go wrong.
        const double b = static_cast<double>(cents(random)) / 100.0 + 0.005;
        const double c = static_cast<double>(cents(random)) / 1000.0 + 0.0005;
        ASSERT_EQ(RoundToCents(a), PrintfRound(a, 2)) << a;
        ASSERT_EQ(RoundToCents(b), PrintfRound(b, 2)) << b;
        ASSERT_EQ(RoundToThousandths(c), PrintfRound(c, 3)) << c;
    }
}

TEST(PaymentAmount, LevelPayments) {
    struct Case {
        double principal, rate;
        int perYear, count;
        double payment;
    };
    // Thirty years at each frequency: the rate is divided by the payments a year.
    for (const Case c : {Case{80000.00, 0.095, 12, 360, 672.68}, Case{100000.00, 0.08, 12, 360, 733.76},
                         Case{80000.00, 0.095, 26, 780, 310.35}, Case{80000.00, 0.095, 24, 720, 336.23},
                         Case{80000.00, 0.095, 4, 120, 2020.86}, Case{80000.00, 0.095, 2, 60, 4050.17},
                         Case{80000.00, 0.095, 1, 30, 8134.45}}) {
        EXPECT_EQ(PaymentAmount(c.principal, c.rate, c.perYear, c.count), c.payment) << c.perYear << " a year";
    }
    // At a rate of 0 the balance is spread evenly and left unrounded.
    EXPECT_DOUBLE_EQ(PaymentAmount(1000.00, 0.0, 12, 3), 1000.0 / 3.0);
    EXPECT_DOUBLE_EQ(PaymentAmount(80000.00, 0.0, 12, 360), 80000.0 / 360.0);
}

TEST(SolveRate, FindsTheRateOrZero) {
    EXPECT_EQ(FormatRate(SolveRate(80000.00, 672.68, 12, 360)), "9.500%");
    EXPECT_NEAR(SolveRate(80000.00, 672.68, 12, 360), 9.49994, 0.00001);
    EXPECT_EQ(SolveRate(80000.00, 672.6789, 12, 360), 0.0);  // never matches exactly
    EXPECT_EQ(SolveRate(1000.00, 10.00, 12, 100), 0.0);      // payments add up to the principal
    EXPECT_EQ(SolveRate(1000.00, 2000.00, 12, 1), 0.0);      // needs more than 100 % a year
}

TEST(NumberOfPayments, CountsOrMinusOne) {
    EXPECT_EQ(NumberOfPayments(80000.00, 0.095, 672.68, 12), 360);
    EXPECT_EQ(NumberOfPayments(80000.00, 0.095, 700.00, 12), 298);
    EXPECT_EQ(NumberOfPayments(80000.00, 0.095, 633.33, 12), -1);  // below one month's interest
    EXPECT_EQ(NumberOfPayments(80000.00, 0.095, 0.0, 12), -1);
    // Without interest the count is the principal over the payment, rounded half up.
    EXPECT_EQ(NumberOfPayments(1000.00, 0.0, 333.33, 12), 3);
    EXPECT_EQ(NumberOfPayments(1000.00, 0.0, 400.00, 12), 3);
    EXPECT_EQ(NumberOfPayments(1000.00, 0.0, 0.0, 12), -1);
    // A count beyond 16 bits is held, not wrapped.
    EXPECT_EQ(NumberOfPayments(999999999.99, 0.0, 1.0, 12), 32767);
    EXPECT_EQ(NumberOfPayments(999999999.99, 0.001, 83334.0, 12), 32767);
}

TEST(PrincipalFromPayment, CarriedPrincipal) {
    EXPECT_EQ(PrincipalFromPayment(672.68, 0.095, 12, 360), 79999.60);
    EXPECT_EQ(PrincipalFromPayment(333.33, 0.0, 12, 3), 999.99);
}

TEST(ConvertRate, SameEffectiveRate) {
    double effective = 0.0;
    EXPECT_NEAR(ConvertRate(12, 0.095, 1, effective), 0.099248, 0.000001);
    EXPECT_NEAR(effective, 0.099248, 0.000001);
    EXPECT_NEAR(ConvertRate(1, 0.10, 12, effective), 0.095690, 0.000001);
    EXPECT_NEAR(effective, 0.10, 1e-12);
    EXPECT_EQ(ConvertRate(12, 0.0, 26, effective), 0.0);
    EXPECT_EQ(effective, 0.0);
}

}  // namespace
}  // namespace qm
