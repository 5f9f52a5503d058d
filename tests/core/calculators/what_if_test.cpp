// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/what_if.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "core/engine/amortization.h"
#include "core/engine/text_forms.h"
#include "core/files/profile.h"
#include "temp_dir.h"
#include "unblocker.h"

namespace qm {
namespace {

// Covers the what-if calculator from typed fields to solved values, and the log that keeps its
// results. ReadWhatIfFields turns text into WhatIfValues, CalculateWhatIf overwrites the one
// quantity asked for in place, and the figure and log line functions turn the values back into
// text. Most tests build their values here, with monthly payments and an adjusted count equal to
// the plain one until a calculation changes it. The log tests work on real files in a temporary
// directory, including appends that fail half-way.
WhatIfValues Values(double principal, double rate, int payments, double payment, double extra = 0.0) {
    WhatIfValues v;
    v.Principal = principal;
    v.RatePercent = rate;
    v.NumberPayments = static_cast<std::int16_t>(payments);
    v.AdjustedNumberPayments = v.NumberPayments;
    v.PaymentsPerYear = 12;
    v.Payment = payment;
    v.ExtraToPrincipal = extra;
    return v;
}

TEST(WhatIf, SolvesEachQuantity) {
    WhatIfValues payment = Values(80000.0, 9.5, 360, 0.0, 25.0);
    CalculateWhatIf(payment, SolveFor::Payment);
    EXPECT_EQ(payment.Payment, 672.68);
    EXPECT_EQ(payment.ExtraToPrincipal, 25.0);  // only the field shows $0.00

    WhatIfValues term = Values(80000.0, 9.5, 360, 800.0, 100.0);
    CalculateWhatIf(term, SolveFor::Term);
    // 800.00 a month needs 199 payments; with the extra 100.00 the loan ends after 154. The 360
    // passed in is replaced.
    EXPECT_EQ(term.NumberPayments, 199);
    EXPECT_EQ(term.AdjustedNumberPayments, 154);
    EXPECT_EQ(AdjustedTermText(term), "(Adjusted 154)");
    EXPECT_EQ(WhatIfLogLine(term), "Pri=$80,000.00  #Pymts=199  Rate=9.500%  Pymts/Yr=12  Pymt=$800.00  +Pymt=$100.00");

    WhatIfValues noExtra = Values(80000.0, 9.5, 360, 800.0);
    CalculateWhatIf(noExtra, SolveFor::Term);
    EXPECT_EQ(AdjustedTermText(noExtra), "");

    // Interest for the first month is 80,000 * 0.095 / 12 = 633.33 and a third of a cent, so this
    // payment never reduces the principal. A count of -1 marks that, and the log line shows it
    // unchanged.
    WhatIfValues never = Values(80000.0, 9.5, 360, 633.33);
    CalculateWhatIf(never, SolveFor::Term);
    EXPECT_EQ(never.NumberPayments, -1);
    EXPECT_NE(WhatIfLogLine(never).find("#Pymts=-1"), std::string::npos);

    WhatIfValues principal = Values(0.0, 9.5, 360, 672.68);
    CalculateWhatIf(principal, SolveFor::Principal);
    // Not quite 80,000.00, because the payment of 672.68 had already been rounded down to the
    // cent.
    EXPECT_EQ(principal.Principal, 79999.60);

    WhatIfValues rate = Values(80000.0, 0.0, 360, 672.68);
    CalculateWhatIf(rate, SolveFor::Rate);
    EXPECT_EQ(FormatRate(rate.RatePercent), "9.500%");
    // 100 payments of 10.00 return exactly the 1,000.00 borrowed, which leaves no room for
    // interest.
    WhatIfValues noRate = Values(1000.0, 5.0, 100, 10.0);
    CalculateWhatIf(noRate, SolveFor::Rate);
    EXPECT_EQ(FormatRate(noRate.RatePercent), "0.000%");
}

// At a zero rate the usual payment formula would divide zero by zero, so plain division has to
// take its place.
TEST(WhatIf, ZeroRateNeedsNoInterest) {
    WhatIfValues payment = Values(1000.0, 0.0, 3, 0.0);
    CalculateWhatIf(payment, SolveFor::Payment);
    EXPECT_EQ(FormatMoney(payment.Payment), "$333.33");

    WhatIfValues term = Values(1000.0, 0.0, 0, 333.33, 166.67);
    CalculateWhatIf(term, SolveFor::Term);
    // Three payments of 333.33 come to 999.99, and the missing cent must not add a fourth. With
    // the extra, 500.00 a time takes two.
    EXPECT_EQ(term.NumberPayments, 3);
    EXPECT_EQ(term.AdjustedNumberPayments, 2);

    WhatIfValues principal = Values(0.0, 0.0, 360, 500.0);
    CalculateWhatIf(principal, SolveFor::Principal);
    EXPECT_EQ(principal.Principal, 180000.0);
}

TEST(WhatIf, StartsFromTheMortgage) {
    Mortgage m;
    SetNewMortgage(m);
    m.LockedAverageInterestRate = 8.0;
    // The same extra on all 360 payments, so the single extra amount drawn from them has to be
    // 100.00.
    for (int i = 0; i < 360; ++i) m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = 100.0;
    ComputeSchedule(m);
    const WhatIfValues v = WhatIfFromMortgage(m);
    EXPECT_EQ(v.RatePercent, 8.0);
    EXPECT_EQ(v.Payment, 587.01);  // from the locked rate, not the per-payment rates
    EXPECT_DOUBLE_EQ(v.ExtraToPrincipal, 100.0);
    EXPECT_EQ(v.NumberPayments, 360);
    EXPECT_EQ(v.PaymentsPerYear, 12);
}

WhatIfFields Fields(const char* principal, const char* rate, const char* count, const char* payment,
                    const char* extra = "$0.00", int perYear = 12) {
    return {principal, rate, count, payment, extra, perYear};
}

TEST(WhatIf, ReadsWhatTheFieldsShow) {
    // A payment typed to a tenth of a cent is solved from the $672.68 the field shows.
    WhatIfReading typed = ReadWhatIfFields(Fields("$80,000.00", "0", "360", "672.6789"), WhatIfValues{});
    EXPECT_EQ(typed.values.Payment, 672.68);
    EXPECT_FALSE(typed.countMessage);
    CalculateWhatIf(typed.values, SolveFor::Rate);
    EXPECT_EQ(FormatRate(typed.values.RatePercent), "9.500%");

    // Typed text is read leniently: the minus sign is dropped, money is rounded to cents and the
    // rate to three decimals, 12.9 payments are cut to 12, and text without a number gives 0.
    const WhatIfReading r = ReadWhatIfFields(Fields("$-1,234.567", "9.4996%", "12.9", "abc", "1.005", 4), {});
    EXPECT_EQ(r.values.Principal, 1234.57);
    EXPECT_EQ(r.values.RatePercent, 9.5);
    EXPECT_EQ(r.values.NumberPayments, 12);
    EXPECT_EQ(r.values.PaymentsPerYear, 4);
    EXPECT_EQ(r.values.Payment, 0.0);
    EXPECT_EQ(r.values.ExtraToPrincipal, 1.0);  // 1.005 is a hair below the half cent
    const Figures shown = WhatIfFieldFigures(r.values);
    EXPECT_EQ(shown[0].text, "$1,234.57");
    EXPECT_EQ(shown[3].text, "9.500%");
}

TEST(WhatIf, NumberOfPaymentsIsChecked) {
    const WhatIfReading yearly = ReadWhatIfFields(Fields("$80,000.00", "9.5", "360", "$672.68", "$0.00", 1), {});
    // 50 years at one payment a year. The count is corrected and the message reports it, so the
    // calculation can go on.
    EXPECT_EQ(yearly.values.NumberPayments, 50);
    ASSERT_TRUE(yearly.countMessage);
    EXPECT_EQ(yearly.countMessage->caption, "Too Many Payments!");
    EXPECT_EQ(yearly.countMessage->text, "The number of payments have been limited to the maximum term!");
    const WhatIfReading empty = ReadWhatIfFields(Fields("$80,000.00", "9.5", "", "$672.68"), {});
    EXPECT_EQ(empty.values.NumberPayments, 1);
    EXPECT_EQ(empty.countMessage->text, "The minimum number of payments is one payment!");
    // This count doesn't fit in 32 bits. It must end at the limit of 26 * 50 = 1300 and not wrap
    // round to some other number.
    EXPECT_EQ(ReadWhatIfFields(Fields("1", "1", "99999999999", "1", "0", 26), {}).values.NumberPayments, 1300);
}

TEST(WhatIf, ResultFiguresByChoice) {
    WhatIfValues v = Values(80000.0, 9.5, 360, 672.68, 25.0);
    const Figures payment = WhatIfResultFigures(v, SolveFor::Payment);
    ASSERT_EQ(payment.size(), 3u);
    EXPECT_EQ(payment[0].control, whatif::kExtra);
    // Solving for the payment shows no extra, although the values still hold 25.00.
    EXPECT_EQ(payment[0].text, "$0.00");
    EXPECT_EQ(payment[2].text, "");
    EXPECT_EQ(SolveForIndex("Rate"), 3);
    // Names are matched with their case, and an unknown name falls back to the first choice.
    EXPECT_EQ(SolveForIndex("rate"), 0);
}

class WhatIfLog : public ::testing::Test {
  protected:
    // Declared before path, whose initializer uses it; members are initialized in this order.
    // GoogleTest builds a new fixture for each test, so no log carries over.
    testing_support::TempDir dir;
    std::string path = dir.File(kWhatIfLogName);
};

TEST_F(WhatIfLog, AppendsLinesWithCrLf) {
    ASSERT_TRUE(AppendLogLine(path, "first"));
    ASSERT_TRUE(AppendLogLine(path, "second"));
    EXPECT_EQ(dir.Read(kWhatIfLogName), "first\r\nsecond\r\n");
    const auto lines = ReadLogLines(path);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(ReadLogLines(dir.File("none")));
    // A directory can't be read as a log and gives no lines, just like a missing file.
    EXPECT_FALSE(ReadLogLines(dir.Dir()));
    // Empty lines stay, a last line needs no end, a bare LF ends a line too.
    dir.Write(kWhatIfLogName, "a\r\n\r\nb\nc");
    EXPECT_EQ(*ReadLogLines(path), (std::vector<std::string>{"a", "", "b", "c"}));
}

TEST_F(WhatIfLog, AFailedAppendKeepsTheEarlierLines) {
    const std::string earlier = "Pri=$80,000.00  #Pymts=360\r\n";
    dir.Write(kWhatIfLogName, earlier);
    // The file may grow by a few bytes only: the write stops half-way through the line.
    std::signal(SIGXFSZ, SIG_IGN);
    // The size limit applies to the whole process, so the old one is kept here and put back before
    // the results are checked.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Lowering just the soft limit lets the process raise it again afterwards. Ten bytes of the
    // 80-character line fit before the write fails. SIGXFSZ has to be ignored, since by default it
    // would end the process instead of letting the write return an error.
    small.rlim_cur = earlier.size() + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const WriteResult result = AppendLogLine(path, std::string(80, 'x'));
    const WriteResult created = AppendLogLine(dir.File("new.log"), std::string(80, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "File too large");
    // The ten bytes that were written must be cut off again, leaving the log as it was before the
    // append.
    EXPECT_EQ(dir.Read(kWhatIfLogName), earlier);
    EXPECT_FALSE(created);
    EXPECT_FALSE(FileExists(dir.File("new.log")));  // a file the append made goes again
}

// Anything but a regular file is refused before it is opened: a FIFO without a reader would
// block the open.
TEST_F(WhatIfLog, OnlyARegularFileIsALog) {
    struct Case {
        const char* name;
        std::filesystem::file_type type;
        bool link;
        const char* reason;
    };
    const Case cases[] = {
        {"a directory", std::filesystem::file_type::directory, false, "Is a directory"},
        {"a pipe", std::filesystem::file_type::fifo, false, "it is a pipe, not a regular file"},
        {"a link to a pipe", std::filesystem::file_type::fifo, true, "it is a pipe, not a regular file"},
    };
    for (const Case& c : cases) {
        // A new directory for each case, because all of them create an entry with the same log
        // name.
        testing_support::TempDir scratch;
        // For a link, the pipe gets a name of its own and the log name becomes the link to it;
        // otherwise the log name is the directory or pipe itself.
        const std::string target = scratch.File(c.link ? "target" : kWhatIfLogName);
        if (c.type == std::filesystem::file_type::directory)
            std::filesystem::create_directory(target);
        else
            ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
        const std::string log = scratch.File(kWhatIfLogName);
        if (c.link) std::filesystem::create_symlink(target, log);
        // Set up before the append, so that an append that does open the pipe is reported as a
        // failure and doesn't hang the test run.
        testing_support::FifoUnblocker unblocker(target);
        const WriteResult result = AppendLogLine(log, "line");
        EXPECT_FALSE(unblocker.SteppedIn()) << c.name << ": the append blocked";
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(result.error, c.reason) << c.name;
        // status() follows links, so this also shows that the pipe behind the link is still there
        // and wasn't replaced by a regular file.
        EXPECT_EQ(std::filesystem::status(log).type(), c.type) << c.name;
    }
}

}  // namespace
}  // namespace qm
