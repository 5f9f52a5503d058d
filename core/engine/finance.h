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

/// As RoundToCents with three decimals ("%0.3f").
double RoundToThousandths(double value);

/// The rounding of RoundToCents (`decimals` 2) or RoundToThousandths (3) as a whole count of
/// hundredths or thousandths: the rounded value is count / 10^decimals with the sign of
/// `value`. False, `count` unchanged, where those take their slower path (values of 2^52
/// hundredths or more, not finite) or for other decimals.
bool RoundToWholeCount(double value, int decimals, long long& count);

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
