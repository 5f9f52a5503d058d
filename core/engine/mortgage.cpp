// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/mortgage.h"

#include <algorithm>
#include <cstring>

#include "core/engine/text_forms.h"

namespace qm {

// Sets up the mortgage record and derives figures from it. The constructor gives the per-payment
// vectors their full kMaxPayments length, and the loops here stop at UsablePayments, so an odd
// NumberPayments cannot carry them past the end. The payoff, extra principal and checksum
// functions read the computed arrays, so the engine must have run on the record first.
Mortgage::Mortgage()
    : RateByPayment(kMaxPayments, 0.0),
      ExtraPrincipalByPayment(kMaxPayments, 0.0),
      DateByPayment(kMaxPayments, 0),
      BalanceByPayment(kMaxPayments, 0.0),
      PrincipalByPayment(kMaxPayments, 0.0),
      InterestByPayment(kMaxPayments, 0.0) {}

// Rates and extra principal are filled over the whole capacity, not just the 360 payments, so a
// later, longer term finds 9.5 % and no extra principal in its added slots.
void SetNewMortgage(Mortgage& mortgage) {
    mortgage.Principal = 80000.00;
    mortgage.NumberPayments = 360;
    mortgage.PaymentsPerYear = 12;
    std::fill(mortgage.RateByPayment.begin(), mortgage.RateByPayment.end(), 9.5);
    std::fill(mortgage.ExtraPrincipalByPayment.begin(), mortgage.ExtraPrincipalByPayment.end(), 0.0);
    mortgage.LockedInterestRateActive = 1;
    mortgage.LockedAverageInterestRate = 9.5;
    mortgage.StartDate = DateToDayNumber(1995, 2, 1);
    mortgage.Statements.clear();
    mortgage.StatementsInFile = {};
}

// The mean is plain: each payment's rate counts alike, whatever balance it applied to. The early
// return for no payments keeps the division from being 0 / 0.
double AverageRate(const Mortgage& mortgage, bool ignoreLock) {
    if (mortgage.LockedInterestRateActive != 0 && !ignoreLock) return mortgage.LockedAverageInterestRate;
    const int n = UsablePayments(mortgage);
    if (n <= 0) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += mortgage.RateByPayment[static_cast<std::size_t>(i)];
    return sum / n;
}

std::string FormatAverageRate(const Mortgage& mortgage) {
    std::string text = FormatRate(AverageRate(mortgage, false));
    if (mortgage.LockedInterestRateActive != 0) text += " (locked)";
    return text;
}

// Balances 500, 0, 0 give 2: the payment that reaches zero is counted, the row after it is not. A
// count of 0 gives 0.
int PaymentsToPayoff(const double* balances, int count) {
    for (int i = 0; i < count; ++i)
        if (LeavesNothingOwed(balances[i])) return i + 1;
    return count;
}

std::int16_t PaymentsUntilZeroBalance(const Mortgage& mortgage) {
    // The cast loses nothing, as the count is at most kMaxPayments (1300).
    return static_cast<std::int16_t>(PaymentsToPayoff(mortgage.BalanceByPayment.data(), UsablePayments(mortgage)));
}

double TotalExtraPrincipal(const Mortgage& mortgage) {
    // Stopping at the payoff leaves out extra principal entered for later payments, which pay
    // nothing.
    const int n = PaymentsUntilZeroBalance(mortgage);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += mortgage.ExtraPrincipalByPayment[static_cast<std::size_t>(i)];
    return sum;
}

void CopyMortgage(const Mortgage& source, Mortgage& target) {
    if (&source == &target) return;
    // Vector assignment between equal sizes copies into the target's existing blocks.
    target = source;
}

std::uint16_t Crc16(const void* bytes, std::size_t count) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The byte enters at the high end because this CRC shifts left, taking the top bit first.
        crc = static_cast<std::uint16_t>(crc ^ (static_cast<std::uint16_t>(p[i]) << 8));
        for (int bit = 0; bit < 8; ++bit) {
            crc =
                (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021) : static_cast<std::uint16_t>(crc << 1);
        }
    }
    return crc;
}

// The principal and the start date are not hashed themselves; they show through the computed
// balances and dates. The doubles are hashed as raw bytes, so even a change in the last bit
// counts.
std::uint16_t ChangeChecksum(const Mortgage& mortgage) {
    const auto n = static_cast<std::size_t>(UsablePayments(mortgage));
    // Words 7 to 9 stay zero but are still hashed as part of the 20 bytes.
    std::array<std::uint16_t, 10> words{};
    words[0] = Crc16(mortgage.BalanceByPayment.data(), n * sizeof(double));
    words[1] = Crc16(mortgage.PrincipalByPayment.data(), n * sizeof(double));
    words[2] = Crc16(mortgage.InterestByPayment.data(), n * sizeof(double));
    words[3] = Crc16(mortgage.DateByPayment.data(), n * sizeof(DayNumber));
    words[4] = Crc16(mortgage.ExtraPrincipalByPayment.data(), n * sizeof(double));
    words[5] = Crc16(mortgage.RateByPayment.data(), n * sizeof(double));
    words[6] = static_cast<std::uint16_t>(mortgage.LockedInterestRateActive);
    std::array<unsigned char, 20> bytes{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        bytes[2 * i] = static_cast<unsigned char>(words[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(words[i] >> 8);
    }
    return Crc16(bytes.data(), bytes.size());
}

}  // namespace qm
