// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/rate_conversion.h"

#include <gtest/gtest.h>

#include "core/engine/text_forms.h"

namespace qm {
namespace {

// Checks that a rate compounded at one frequency converts to the rate at another that earns the
// same over a year, together with its effective yearly rate.
TEST(RateConversion, Examples) {
    struct Case {
        double rate;
        int from, to;
        const char* converted;
        const char* effective;
    };
    // Monthly 9.5 % grows by (1 + 0.095 / 12)^12, or 9.925 % a year. The effective rate depends
    // only on the source, so it stays the same across the first three cases.
    for (const Case c : {Case{9.5, 12, 1, "9.925%", "9.925%"}, Case{9.5, 12, 26, "9.480%", "9.925%"},
                         Case{9.5, 12, 12, "9.500%", "9.925%"}, Case{9.5, 1, 12, "9.110%", "9.500%"},
                         Case{10.0, 12, 12, "10.000%", "10.471%"}, Case{0.0, 12, 4, "0.000%", "0.000%"}}) {
        const ConvertedRate r = ConvertRatePercent(c.rate, c.from, c.to);
        EXPECT_EQ(FormatRate(r.converted), c.converted) << c.rate << " " << c.from << "->" << c.to;
        EXPECT_EQ(FormatRate(r.effective), c.effective) << c.rate << " " << c.from << "->" << c.to;
    }
}

}  // namespace
}  // namespace qm
