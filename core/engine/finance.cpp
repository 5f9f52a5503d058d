// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/finance.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qm {

namespace {

// The round trip through fixed-point text; to_chars rounds the exact binary value, half to
// even, exactly as printf does, and neither depends on the process locale.
double RoundViaText(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    double result = 0.0;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

// The same result without text: the exact product value * scale is p + error (fma gives the
// error of the rounded product exactly), so the side of the half-way point, and a tie, can be
// told exactly. The count of hundredths (thousandths) is then whole; false for values too
// large for that (or not finite), which take the text path.
bool RoundedCount(double value, double scale, double& count) {
    const double p = value * scale;
    if (!(std::fabs(p) < 0x1p52)) return false;
    const double below = std::floor(p);
    const double offset = (p - below) - 0.5;  // p - below and the subtraction are exact
    // The offset is a whole number of units in the last place of p, and the product's error
    // at most half of one: only where p itself lies on the half-way point can the error
    // decide the side, so only there is it computed.
    double side = offset;
    if (offset == 0.0) side = std::fma(value, scale, -p);
    count = below;
    // below is a whole number under 2^52, so its parity is that of the integer.
    if (side > 0.0 || (side == 0.0 && (static_cast<long long>(below) & 1) != 0)) count = below + 1.0;
    return true;
}

// The nearest double to the rounded decimal is count / scale, one correctly rounded division.
double RoundScaled(double value, double scale, int decimals) {
    double count = 0.0;
    if (!RoundedCount(value, scale, count)) return RoundViaText(value, decimals);
    // "-0.00" reads back as negative zero.
    return std::copysign(count / scale, value);
}

// Splits value * 100 into its floor and the exact remainder's side of the half-way point: the
// product's rounding error comes from fma, so a value a hair below a whole cent is not taken
// for one.
struct Scaled {
    double below;  // floor of the exact product
    double side;   // exact product - below - 0.5, its sign exact
    bool exact;    // the exact product is a whole number
};

Scaled ScaleToCents(double value) {
    const double p = value * 100.0;
    const double error = std::fma(value, 100.0, -p);
    double below = std::floor(p);
    double fraction = (p - below) + error;  // may leave [0, 1) by the error
    if (fraction < 0.0) {
        below -= 1.0;
        fraction += 1.0;
    } else if (fraction >= 1.0) {
        below += 1.0;
        fraction -= 1.0;
    }
    return {below, fraction - 0.5, fraction == 0.0};
}

std::int16_t RoundHalfUpToInt16(double count) {
    const double rounded = count + 0.5;
    if (std::isnan(rounded)) return -1;
    if (rounded >= static_cast<double>(std::numeric_limits<std::int16_t>::max()))
        return std::numeric_limits<std::int16_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<std::int16_t>::min()))
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(rounded);
}

}  // namespace

double RoundToCents(double value) {
    return RoundScaled(value, 100.0, 2);
}

double RoundToThousandths(double value) {
    return RoundScaled(value, 1000.0, 3);
}

double RoundCents(double value, InterestRounding rule) {
    if (!std::isfinite(value) || !(std::fabs(value) < 0x1p50)) return value;
    switch (rule) {
        case InterestRounding::Exact:
            return value;
        case InterestRounding::HalfEven:
            return RoundToCents(value);
        case InterestRounding::HalfUp: {
            const Scaled s = ScaleToCents(std::fabs(value));
            return std::copysign((s.side >= 0.0 ? s.below + 1.0 : s.below) / 100.0, value);
        }
        case InterestRounding::Down: {
            const Scaled s = ScaleToCents(value);
            return s.below / 100.0;
        }
    }
    return value;
}

double RoundUpToCents(double value) {
    if (!std::isfinite(value) || !(std::fabs(value) < 0x1p50)) return value;
    const Scaled s = ScaleToCents(value);
    return (s.exact ? s.below : s.below + 1.0) / 100.0;
}

double CentsNotAbove(double value) {
    const double cents = RoundToCents(value);
    return cents > value ? RoundToCents(cents - 0.01) : cents;
}

long long WholeCents(double dollars) {
    return std::llround(dollars * 100.0);
}

double DifferenceInCents(double cents, double figure) {
    const double difference = RoundToCents(cents - RoundToCents(figure));
    return difference == 0.0 ? 0.0 : difference;
}

bool RoundToWholeCount(double value, int decimals, long long& count) {
    double whole = 0.0;
    if ((decimals != 2 && decimals != 3) || !RoundedCount(value, decimals == 2 ? 100.0 : 1000.0, whole)) return false;
    count = static_cast<long long>(whole);
    return true;
}

double UnroundedPayment(double p, double r, int m, int n) {
    if (r <= 0.0) return p / n;
    const double i = r / m;
    return (r * p / m) / (1.0 - std::pow(1.0 + i, -n));
}

double PaymentAmount(double p, double r, int m, int n) {
    if (r <= 0.0) return p / n;
    return RoundToCents(UnroundedPayment(p, r, m, n));
}

double SolveRate(double p, double a, int m, int n) {
    if (n * a <= p) return 0.0;
    double low = 0.0;
    double high = 1.0;
    for (int step = 0; step < 3000; ++step) {
        const double mid = (low + high) / 2.0;
        const double payment = RoundToThousandths((mid * p / m) / (1.0 - std::pow(1.0 + mid / m, -n)));
        if (payment == a) return mid * 100.0;
        if (payment < a)
            low = mid;
        else
            high = mid;
    }
    return 0.0;
}

std::int16_t NumberOfPayments(double p, double r, double a, int m) {
    if (!(p * r / m < a)) return -1;
    if (r <= 0.0) return RoundHalfUpToInt16(p / a);
    const double i = r / m;
    return RoundHalfUpToInt16(-std::log(1.0 - p * i / a) / std::log(1.0 + i));
}

double PrincipalFromPayment(double a, double r, int m, int n) {
    if (r <= 0.0) return RoundToCents(a * n);
    const double i = r / m;
    return RoundToCents((1.0 - std::pow(1.0 + i, n * -1.0)) * a / i);
}

double ConvertRate(int m, double r, int k, double& effective) {
    effective = std::pow(1.0 + r / m, m) - 1.0;
    return (std::exp(std::log(1.0 + effective) / k) - 1.0) * k;
}

}  // namespace qm
