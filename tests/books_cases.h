// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worked figures of Export to Accounts on the built-in new mortgage ($80,000.00 at 9.500 %,
// 360 monthly payments from 02/01/1995, $672.68), shared by the core, command-line and dialog
// tests. Amounts are cents, signed as a ledger shows them: a liability owed is negative,
// money paid out of the paying account negative.
#pragma once

#include <array>

#include "core/engine/amortization.h"
#include "core/engine/mortgage.h"

namespace qm::testing_support {

struct BooksCase {
    const char* name;
    bool extra100;       // $100.00 extra principal with every payment
    const char* escrow;  // as typed
    const char* from;    // nullptr: every payment
    const char* through;
    int payments;
    const char* openingDate;
    long long opening;    // the equity account after the opening
    long long loanAfter;  // the loan's account after the last payment
    long long interest;
    long long paidFrom;
    long long escrowTotal;
};

inline constexpr std::array<BooksCase, 5> kBooksCases{{
    {"calendar 1995, with the opening", false, "0", "01/01/1995", "12/31/1995", 10, "02/01/1995", 8000000, -7959222,
     631902, -672680, 0},
    {"calendar 1995, escrow $200.00", false, "200", "01/01/1995", "12/31/1995", 10, "02/01/1995", 8000000, -7959222,
     631902, -872680, 200000},
    {"calendar 1996, opening before 01/01/1996", false, "0", "01/01/1996", "12/31/1996", 12, "12/31/1995", 7959222,
     -7905847, 753841, -807216, 0},
    {"$100.00 extra, calendar 1995", true, "0", "01/01/1995", "12/31/1995", 10, "02/01/1995", 8000000, -7854762, 627442,
     -772680, 0},
    {"$100.00 extra, every payment", true, "0", nullptr, nullptr, 217, "02/01/1995", 8000000, 0, 8738848, -16738848, 0},
}};

/// The built-in new mortgage, with $100.00 extra on every payment when asked, computed.
inline Mortgage BooksMortgage(bool extra100) {
    Mortgage m;
    SetNewMortgage(m);
    if (extra100)
        for (int i = 0; i < m.NumberPayments; ++i) m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = 100.0;
    ComputeSchedule(m);
    return m;
}

}  // namespace qm::testing_support
