// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Closed formulas of level-payment loans. Annual rates are fractions here (0.095 for 9.5 %);
// callers divide the percent values of a record by 100.0.
#pragma once

#include <cstdint>

namespace qm {

/// The value rounded to two decimals exactly as writing it with "%0.2f" and reading it back
/// would: to the nearest, a value exactly half-way to the even digit.
double RoundToCents(double value);

/// How a figure is taken to whole cents: not at all, to the nearest with half a cent away
/// from zero, to the nearest with half a cent to the even cent (RoundToCents), or down.
enum class InterestRounding { Exact, HalfUp, HalfEven, Down };

/// `value` rounded to the cent by the rule, decided on the exact binary value (0.29, which is
/// 0.28999... in binary, goes down to 0.28). Values of 2^50 or more and values that are not
/// finite stay as they are.
double RoundCents(double value, InterestRounding rule);

/// `value` rounded up to the next cent, decided on the exact binary value (a whole number of
/// cents stays; 0.29 stays 0.29).
double RoundUpToCents(double value);

/// The largest amount of whole cents (as RoundToCents gives them) not above `value`: what may
/// still be paid without paying more than is owed. Unlike RoundCents(value, Down) it takes a
/// value written with two decimals for that amount, so 0.29 stays 0.29.
double CentsNotAbove(double value);

/// The count of cents in `dollars`: dollars * 100 (rounded to a double) to the nearest whole
/// number, half away from zero.
long long WholeCents(double dollars);

/// `cents` (an amount already in cents) less `figure` rounded to the cent, rounded to the cent
/// again so that binary noise never counts; never negative zero.
double DifferenceInCents(double cents, double figure);

/// As RoundToCents with three decimals ("%0.3f").
double RoundToThousandths(double value);

/// The rounding of RoundToCents (`decimals` 2) or RoundToThousandths (3) as a whole count of
/// hundredths or thousandths: the rounded value is count / 10^decimals with the sign of
/// `value`. False, `count` unchanged, where those take their slower path (values of 2^52
/// hundredths or more, not finite) or for other decimals.
bool RoundToWholeCount(double value, int decimals, long long& count);

/// The level payment of PaymentAmount before it is rounded to the cent.
double UnroundedPayment(double p, double r, int m, int n);

/// Level payment of principal `p` at annual rate `r` over `n` payments, `m` a year, rounded to
/// the cent. At a rate of 0 or less: p / n, not rounded. `n` must be at least 1.
double PaymentAmount(double p, double r, int m, int n);

/// The annual rate in percent at which `n` payments of `a` (m a year) carry principal `p`,
/// found by bisection between 0 % and 100 % until the payment rounded to thousandths equals
/// `a` exactly. 0 when n * a does not exceed p or when no step matches.
double SolveRate(double p, double a, int m, int n);

/// Number of payments of `a` that pay off `p` at annual rate `r`, rounded half up; -1 when
/// the payment does not exceed one period's interest. At a rate of 0 or less the count is
/// p / a rounded half up (the limit of the formula). Counts beyond the 16-bit range are held
/// at 32767.
std::int16_t NumberOfPayments(double p, double r, double a, int m);

/// Principal that `n` payments of `a` (m a year) carry at annual rate `r`, rounded to the
/// cent. At a rate of 0 or less: a * n.
double PrincipalFromPayment(double a, double r, int m, int n);

/// The nominal annual rate that, compounded `k` times a year, has the same effective annual
/// rate as `r` compounded `m` times a year. The shared effective rate goes to `effective`.
/// Nothing is rounded.
double ConvertRate(int m, double r, int k, double& effective);

}  // namespace qm
