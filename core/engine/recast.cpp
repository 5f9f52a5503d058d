// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/recast.h"

#include <algorithm>

#include "core/engine/amortization.h"

namespace qm {

void ComputeScheduleWithRecast(Mortgage& mortgage, const std::vector<int>& recastAfter) {
    const int n = std::clamp<int>(mortgage.NumberPayments, 1, kMaxPayments);
    std::vector<char> levelAt(static_cast<std::size_t>(n), 0);
    for (int after : recastAfter) {
        if (after < 1 || after >= n) continue;
        levelAt[static_cast<std::size_t>(after)] = 1;  // index of the payment after it
    }
    // The engine's own walk, levelling anew after each lump sum as it does at a rate change.
    ScheduleOptions options;
    options.levelAt = levelAt.data();
    ComputeScheduleWith(mortgage, options);
}

}  // namespace qm
