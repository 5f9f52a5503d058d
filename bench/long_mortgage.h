// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The longest mortgage the program holds: 1,300 payments every two weeks, the rate changing
// every 12 payments, some extra principal.
#pragma once

#include "core/engine/mortgage.h"

namespace qm::bench {

inline Mortgage LongMortgage() {
    Mortgage m;
    SetNewMortgage(m);
    m.Principal = 450000.0;
    m.PaymentsPerYear = 26;
    m.NumberPayments = kMaxPayments;
    m.LockedInterestRateActive = 0;
    for (int i = 0; i < kMaxPayments; ++i) {
        m.RateByPayment[static_cast<std::size_t>(i)] = 4.0 + (i / 12 % 7) * 0.375;
        m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = i % 5 == 0 ? 25.0 : 0.0;
    }
    return m;
}

}  // namespace qm::bench
