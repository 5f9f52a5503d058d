// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The text forms must not follow the process locale: a comma-decimal locale is set for real
// here, and a missing locale fails the test rather than skipping it.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "core/files/mortgage_file.h"

namespace qm {
namespace {

// Runs the text forms, the rounding and a mortgage file round trip while the process is in a
// German locale, and expects the same results with a decimal point as elsewhere. SetUp switches
// the locale and proves through snprintf that the comma is really in force; a failed ASSERT there
// keeps the test body from running. TearDown puts the saved locale back, so later tests in the
// process are not affected.
class CommaDecimalLocale : public testing::Test {
  protected:
    void SetUp() override {
        // With a null locale this only asks for the current name. It is copied into a string
        // because a later setlocale call may overwrite the storage it points to.
        previous_ = std::setlocale(LC_ALL, nullptr);
        const char* set = std::setlocale(LC_ALL, "de_DE.UTF-8");
        ASSERT_NE(set, nullptr) << "the de_DE.UTF-8 locale is missing; ./test generates it";
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%0.2f", 0.5);
        ASSERT_STREQ(buffer, "0,50") << "the locale does not use a decimal comma";
    }
    void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

  private:
    std::string previous_;
};

TEST_F(CommaDecimalLocale, TextFormsAndRoundingUnchanged) {
    EXPECT_EQ(FormatMoney(-1234567.891), "$-1,234,567.89");
    EXPECT_EQ(FormatRate(9.5), "9.500%");
    EXPECT_EQ(FormatFixed(30.0, 2), "30.00");
    EXPECT_EQ(RoundToCents(0.125), 0.12);
    EXPECT_EQ(TextToDouble("9.5"), 9.5);
    EXPECT_EQ(ReadNumberField("$80,000.50"), 80000.5);
    EXPECT_EQ(PaymentAmount(80000.00, 0.095, 12, 360), 672.68);
}

TEST_F(CommaDecimalLocale, MortgageFileRoundTrip) {
    Mortgage m;
    SetNewMortgage(m);
    m.RateByPayment[3] = 8.25;
    m.ExtraPrincipalByPayment[4] = 12.5;
    const std::string text = MortgageFileText(m);
    EXPECT_NE(text.find("Principal=$80,000.00\r\n"), std::string::npos);
    // Keys in the file count from 1, so index 3 is written as key 4.
    EXPECT_NE(text.find("4=8.250%\r\n"), std::string::npos);
    EXPECT_NE(text.find("5=$12.50\r\n"), std::string::npos);
    Mortgage back;
    ASSERT_EQ(ReadMortgageText(text, back), ReadOutcome::Success);
    EXPECT_EQ(back.RateByPayment[3], 8.25);
    EXPECT_EQ(back.ExtraPrincipalByPayment[4], 12.5);
}

}  // namespace
}  // namespace qm
