// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/mortgage_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/engine/amortization.h"
#include "core/engine/text_forms.h"
#include "temp_dir.h"

namespace qm {
namespace {

using testing_support::TempDir;

// Checks how a mortgage is written as text in sections and keys and read back, from memory and
// from disk. NewMortgage supplies the same starting values throughout, so a field tells whether
// the reader kept it, replaced it from the text or put a default there. Other tests cover what
// must stay unchanged: the mortgage after a refused file, and the old file after a failed write.
// The one-pass reader is also compared field by field with the reader that goes through a parsed
// profile.
Mortgage NewMortgage() {
    Mortgage m;
    SetNewMortgage(m);
    return m;
}

// A mortgage read from the text of a file, starting from the new-mortgage values.
Mortgage ReadText(const std::string& text, ReadOutcome expected = ReadOutcome::Success) {
    Mortgage m = NewMortgage();
    EXPECT_EQ(ReadMortgageText(text, m), expected);
    return m;
}

TEST(MortgageFile, WrittenFileReadsBack) {
    TempDir dir;
    Mortgage m = NewMortgage();
    m.Principal = 123456.78;
    m.NumberPayments = 240;
    m.PaymentsPerYear = 26;
    m.StartDate = DateToDayNumber(2001, 7, 15);
    m.LockedAverageInterestRate = 7.125;
    for (int i = 0; i < 240; ++i) {
        // The integer division raises the rate by an eighth every 24 payments, from 6.0 to 7.125.
        // Eighths need three decimals, which is what the file holds, so the values can be compared
        // exactly after reading.
        m.RateByPayment[static_cast<std::size_t>(i)] = 6.0 + (i / 24) * 0.125;
        m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = i % 3 == 0 ? 50.25 : 0.0;
    }
    ASSERT_TRUE(WriteMortgageFile(dir.Dir(), "loan.MOR", m));

    Mortgage back;
    ASSERT_EQ(ReadMortgageFile(dir.Dir(), "loan.MOR", back), ReadOutcome::Success);
    EXPECT_EQ(back.Principal, m.Principal);
    EXPECT_EQ(back.NumberPayments, 240);
    EXPECT_EQ(back.PaymentsPerYear, 26);
    EXPECT_EQ(back.StartDate, m.StartDate);
    EXPECT_EQ(back.LockedInterestRateActive, 1);
    EXPECT_EQ(back.LockedAverageInterestRate, 7.125);  // read from "7.125% (locked)"
    for (std::size_t i = 0; i < 240; ++i) {
        ASSERT_EQ(back.RateByPayment[i], m.RateByPayment[i]) << i;
        ASSERT_EQ(back.ExtraPrincipalByPayment[i], m.ExtraPrincipalByPayment[i]) << i;
    }
}

TEST(MortgageFile, WrittenLayout) {
    Mortgage m = NewMortgage();
    m.NumberPayments = 2;
    m.ExtraPrincipalByPayment[1] = 1234.5;
    // The principal is grouped with commas, but the amounts per payment are not: $80,000.00
    // against $1234.50. A blank line stands between sections and none at the end.
    EXPECT_EQ(MortgageFileText(m),
              "[GENERAL]\r\nDescription=\r\nPrincipal=$80,000.00\r\nLockedAverageInterestRate=9.500% (locked)\r\n"
              "LockedInterestRateActive=1\r\nNumberPayments=2\r\nPaymentsPerYear=12\r\nStartDate=02/01/1995\r\n\r\n"
              "[RATEBYPAYMENT]\r\n1=9.500%\r\n2=9.500%\r\n\r\n"
              "[EXTRAPRINCIPALBYPAYMENT]\r\n1=$0.00\r\n2=$1234.50\r\n");
    m.LockedInterestRateActive = 0;
    m.RateByPayment[1] = 8.5;
    // With the lock off, the mean of the payment rates is written without the suffix: (9.5 + 8.5)
    // / 2 = 9.000.
    EXPECT_NE(MortgageFileText(m).find("LockedAverageInterestRate=9.000%\r\n"), std::string::npos);
}

TEST(MortgageFile, OnlyGeneralSectionUsesDefaults) {
    const Mortgage m = ReadText("[GENERAL]\nLockedAverageInterestRate=7.000%\nPrincipal=$90,000.00\n");
    EXPECT_EQ(m.LockedAverageInterestRate, 7.0);
    // A missing key reads as unlocked, although a new mortgage has the lock on.
    EXPECT_EQ(m.LockedInterestRateActive, 0);
    // The reader has its own default date, different from the 02/01/1995 of a new mortgage.
    EXPECT_EQ(m.StartDate, DateToDayNumber(1994, 12, 1));
    for (std::size_t i = 0; i < 360; ++i) {
        ASSERT_EQ(m.RateByPayment[i], 9.5);  // a missing key is 9.5, not the locked rate
        ASSERT_EQ(m.ExtraPrincipalByPayment[i], 0.0);
    }
    EXPECT_EQ(m.RateByPayment[360], 7.0);  // behind the term: the locked rate of the file
}

TEST(MortgageFile, GeneralValuesAreHeldWithinLimits) {
    struct Case {
        const char* name;
        const char* lines;
        double principal;
        int payments;
        int frequency;
    };
    // The term is held to 50 years of payments: 26 * 50 = 1300, 12 * 50 = 600, 1 * 50 = 50. The
    // first case names the count before the frequency and still gets 1300, so the limit must use
    // the frequency from the file whatever the order of the keys. A frequency outside the six
    // falls to the next lower one, 13 to 12 and 3 to 2. Letters read as 0, which is then raised to
    // the smallest principal.
    const Case cases[] = {
        {"too many payments", "NumberPayments=5000\nPaymentsPerYear=26", 80000.0, 1300, 26},
        {"zero payments", "NumberPayments=0", 80000.0, 1, 12},
        {"minus sign dropped", "NumberPayments=-12", 80000.0, 12, 12},
        {"frequency above the range", "PaymentsPerYear=52", 80000.0, 360, 26},
        {"frequency not among the six", "PaymentsPerYear=13", 80000.0, 360, 12},
        {"frequency 3", "PaymentsPerYear=3\nNumberPayments=40", 80000.0, 40, 2},
        {"principal too small", "Principal=$50.00", 100.0, 360, 12},
        {"principal too large", "Principal=$5,000,000,000.00", 999999999.99, 360, 12},
        {"principal letters", "Principal=abc", 100.0, 360, 12},
        {"more than 50 years", "NumberPayments=1300\nPaymentsPerYear=1", 80000.0, 50, 1},
        {"more than 50 years monthly", "NumberPayments=5000", 80000.0, 600, 12},
    };
    for (const Case& c : cases) {
        const Mortgage m = ReadText(std::string("[GENERAL]\n") + c.lines + "\n");
        EXPECT_EQ(m.Principal, c.principal) << c.name;
        EXPECT_EQ(m.NumberPayments, c.payments) << c.name;
        EXPECT_EQ(m.PaymentsPerYear, c.frequency) << c.name;
    }
}

TEST(MortgageFile, LockedRateHeldAndPerPaymentValuesTakenAsTheyAre) {
    const Mortgage m = ReadText(
        "[GENERAL]\nLockedAverageInterestRate=75%\nNumberPayments=3\n"
        "[RATEBYPAYMENT]\n1=0.01%\n2=80.000%\n3=-5\n"
        "[EXTRAPRINCIPALBYPAYMENT]\n1=$1,000,000.00\n2=junk\n");
    // The upper limit of 50 applies to the locked rate; the 80 for payment 2 stays.
    EXPECT_EQ(m.LockedAverageInterestRate, 50.0);
    EXPECT_EQ(m.RateByPayment[0], 0.01);
    EXPECT_EQ(m.RateByPayment[1], 80.0);
    // The minus sign is dropped when the number is read, so -5 becomes 5.
    EXPECT_EQ(m.RateByPayment[2], 5.0);
    EXPECT_EQ(m.ExtraPrincipalByPayment[0], 1000000.0);
    EXPECT_EQ(m.ExtraPrincipalByPayment[1], 0.0);
}

TEST(MortgageFile, EmptyValuesLeaveFieldsAsTheyWere) {
    Mortgage m = NewMortgage();
    m.Principal = 55555.0;
    m.ExtraPrincipalByPayment[0] = 10.0;
    m.ExtraPrincipalByPayment[1] = 20.0;
    m.NumberPayments = 100;
    // A key with nothing after the equals sign differs from a missing key: the first keeps the
    // value already in the mortgage, the second brings the reader's default. Here key 2 is empty
    // and key 1 is missing.
    ASSERT_EQ(
        ReadMortgageText("[GENERAL]\nPrincipal=\nNumberPayments=\nStartDate=\n[EXTRAPRINCIPALBYPAYMENT]\n2=\n", m),
        ReadOutcome::Success);
    EXPECT_EQ(m.Principal, 55555.0);
    EXPECT_EQ(m.ExtraPrincipalByPayment[0], 0.0);  // a missing key brings the default
    EXPECT_EQ(m.ExtraPrincipalByPayment[1], 20.0);
    EXPECT_EQ(m.NumberPayments, 100);
    // The empty date keeps the new-mortgage value instead of the reader's default of 12/01/1994.
    EXPECT_EQ(m.StartDate, DateToDayNumber(1995, 2, 1));
}

TEST(MortgageFile, BadStartDateKeepsWhatWasRead) {
    Mortgage m = NewMortgage();
    // Principal and count are taken before the date is checked, and the bad date then ends the
    // reading. A caller that gets this outcome holds a partly changed mortgage.
    ASSERT_EQ(ReadMortgageText("[GENERAL]\nPrincipal=$90,000.00\nNumberPayments=120\nStartDate=13/01/1995\n"
                               "[RATEBYPAYMENT]\n1=5.000%\n",
                               m),
              ReadOutcome::BadStartDate);
    EXPECT_EQ(m.Principal, 90000.0);
    EXPECT_EQ(m.NumberPayments, 120);
    // A refused date leaves the old one in place.
    EXPECT_EQ(m.StartDate, DateToDayNumber(1995, 2, 1));
    EXPECT_EQ(m.RateByPayment[0], 9.5);  // the per-payment sections were not reached
    for (const char* date : {"abc", "12-01-1994", "12/01/95", "12/00/1995"})
        EXPECT_EQ(ReadMortgageText(std::string("[GENERAL]\nStartDate=") + date + "\n", m), ReadOutcome::BadStartDate)
            << date;
}

TEST(MortgageFile, ShorterScheduleLeavesNoOldKeys) {
    TempDir dir;
    Mortgage m = NewMortgage();
    ASSERT_TRUE(WriteMortgageFile(dir.Dir(), "a.mor", m));
    // The second write is shorter than the file it replaces, so keys 121 to 360 would survive if
    // the new values were merged into the old file.
    m.NumberPayments = 120;
    ASSERT_TRUE(WriteMortgageFile(dir.Dir(), "a.mor", m));
    const Profile p = *Profile::Load(dir.File("a.mor"));
    EXPECT_TRUE(p.Get("RATEBYPAYMENT", "120"));
    EXPECT_FALSE(p.Get("RATEBYPAYMENT", "121"));
    EXPECT_FALSE(p.Get("EXTRAPRINCIPALBYPAYMENT", "121"));
    // Two writes to one name leave one entry, so no temporary file stays behind.
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(MortgageFile, FailuresChangeNothing) {
    TempDir dir;
    Mortgage m = NewMortgage();
    // An empty name is refused before anything is created in the directory.
    EXPECT_FALSE(WriteMortgageFile(dir.Dir(), "", m).ok);
    EXPECT_EQ(dir.EntryCount(), 0u);

    Mortgage untouched = NewMortgage();
    // 1.0 is below the smallest principal the reader lets through, so it would not survive if the
    // failed read had set or limited this field.
    untouched.Principal = 1.0;
    EXPECT_EQ(ReadMortgageFile(dir.Dir(), "missing.mor", untouched), ReadOutcome::MissingFile);
    EXPECT_EQ(untouched.Principal, 1.0);

    // A write into a directory that cannot take files fails and leaves the old file.
    ASSERT_TRUE(WriteMortgageFile(dir.Dir(), "keep.mor", m));
    const std::string before = dir.Read("keep.mor");
    // On POSIX systems this bars creating and renaming entries in the directory, but not writing
    // into a file that is already there. Overwriting keep.mor in place would therefore still
    // succeed and change its contents.
    std::filesystem::permissions(dir.Dir(),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    m.Principal = 99999.0;
    const WriteResult result = WriteMortgageFile(dir.Dir(), "keep.mor", m);
    // The permission comes back before the checks, so the directory can be changed again whatever
    // they find.
    std::filesystem::permissions(dir.Dir(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    if (!result.ok) {  // root may write anyway
        EXPECT_EQ(dir.Read("keep.mor"), before);
        EXPECT_EQ(dir.EntryCount(), 1u);
    }
}

// Text without a "GENERAL" section holds no mortgage and changes nothing; one with it, even
// empty, reads with the defaults.
TEST(MortgageFile, OnlyFilesWithAGeneralSectionHoldAMortgage) {
    std::string random(3000, '\0');
    unsigned state = 12345;
    // A small generator with a fixed start gives the same 3000 bytes on each run. Its unsigned
    // arithmetic wraps by definition, so the overflow is well defined.
    for (char& c : random) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    // The length of 10 keeps the null bytes, which would otherwise end the string. The literal is
    // split after \x7F because the E that follows is a hex digit and would be read as part of the
    // escape. The last text has valid keys, but none under a GENERAL section.
    for (const std::string& text : {random,
                                    std::string("\x7F"
                                                "ELF\x02\x01\x01\0\0\0",
                                                10),
                                    std::string(), std::string("Principal=$90,000.00\n[RATEBYPAYMENT]\n1=5%\n")}) {
        Mortgage m = NewMortgage();
        m.Principal = 4321.0;
        EXPECT_EQ(ReadMortgageText(text, m), ReadOutcome::NotAMortgage);
        EXPECT_EQ(m.Principal, 4321.0);
    }
    // Section names match in either case, and the empty section is enough to bring the defaults.
    const Mortgage sparse = ReadText("[general]\r\n");
    EXPECT_EQ(sparse.Principal, 80000.0);
    EXPECT_EQ(sparse.NumberPayments, 360);
    EXPECT_EQ(sparse.StartDate, DateToDayNumber(1994, 12, 1));
}

TEST(MortgageFile, FilesTheReaderCannotTakeChangeNothing) {
    TempDir dir;
    // The section line adds 10 bytes to a filling of kMaxReadBytes, so the file is just over the
    // limit.
    dir.Write("big.mor", "[GENERAL]\n" + std::string(kMaxReadBytes, '\n'));
    // Lines here end in a lone carriage return, which must count as a line break.
    dir.Write("cr.mor", "[GENERAL]\rPrincipal=$90,000.00\rNumberPayments=12\r");
    Mortgage m = NewMortgage();
    m.Principal = 4321.0;
    std::string error;
    EXPECT_EQ(ReadMortgageFile(dir.Dir(), "big.mor", m, &error), ReadOutcome::Unreadable);
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    // This device never reaches an end of file, so a reader that waited for one would not return.
    EXPECT_EQ(ReadMortgageFile("/dev", "zero", m, &error), ReadOutcome::Unreadable);
    EXPECT_EQ(ReadMortgageFile(dir.Dir(), "", m, &error), ReadOutcome::MissingFile);
    // One check covers the three failed reads above, since they share this mortgage.
    EXPECT_EQ(m.Principal, 4321.0);
    ASSERT_EQ(ReadMortgageFile(dir.Dir(), "cr.mor", m), ReadOutcome::Success);
    EXPECT_EQ(m.Principal, 90000.0);
    EXPECT_EQ(m.NumberPayments, 12);
}

TEST(MortgageFile, OnePassReadsAsTheProfileDoes) {
    // ReadMortgageText finds its values in one pass over the text; each text must read exactly
    // as through a parsed profile.
    using namespace std::string_literals;
    const std::string longValue(300, '7');
    // The texts gather shapes on which two readers could differ: repeated keys and sections, mixed
    // case, repeated byte order marks, mixed line ends, keys such as 01 and +2, an unclosed
    // section name, lines without an equals sign and null bytes. The s suffix keeps those null
    // bytes in the string. The test does not say which of two repeated keys wins, just that both
    // readers choose alike.
    const std::string cases[] = {
        "[GENERAL]\nPrincipal=$90,000.00\nNumberPayments=3\n[RATEBYPAYMENT]\n1=8.000%\n2=7.5\n3=7\n",
        "[general]\nprincipal = 95000\nPRINCIPAL=1\nnumberpayments=4\n[RateByPayment]\n2=6\n2=9\n",
        "\xEF\xBB\xBF\xEF\xBB\xBF[GENERAL]\r\nNumberPayments=3\r[EXTRAPRINCIPALBYPAYMENT]\r\n1=$10\r\n3=$30\n",
        "[GENERAL]\nNumberPayments=3\n[GENERAL]\nPrincipal=99999\n[RATEBYPAYMENT]\n1=5\n[RATEBYPAYMENT]\n2=6\n",
        "Principal=5000\n[GENERAL]\nNumberPayments=3\n[RATEBYPAYMENT]\n01=5\n+2=6\n 3 = 4.25 \n;1=9\n=7\n0=1\n",
        "[ GENERAL ]junk\nNumberPayments=2\n[EXTRAPRINCIPALBYPAYMENT\n1=\n2=$5\n1301=9\n",
        "[GENERAL]\nStartDate=13/01/1995\n",
        "[OTHER]\nPrincipal=1\n",
        "",
        "[GENERAL]\nPrincipal=" + longValue + "\nNumberPayments=2\n[RATEBYPAYMENT]\n1=" + longValue + "\n",
        "[GENERAL]\nNumberPayments\nDescription=a=b\n[RATEBYPAYMENT]\n2\n1=3=4\n",
        "[GENERAL]\n[STATEMENTS]\nLine2=03/01/1995,79960.65\nline1=02/01/1995,80000.00\nLINE01=04/01/1995,1\n"
        "Line1=05/01/1995,2\nLine101=06/01/1995,3\n[STATEMENTS]\nLine3=07/01/1995,4\n",
        "\xFF\xFE[\0G\0E\0N\0E\0R\0A\0L\0]\0\n\0"s,
        "[GENERAL]\nNumberPayments=2\0\n[RATEBYPAYMENT]\n1=4\0.5\n"s,
    };
    for (const std::string& text : cases) {
        // Both start from equal values, so a field that just one reader changes shows up as a
        // difference.
        Mortgage once = NewMortgage(), profiled = NewMortgage();
        // The outcomes are compared too, so a text refused by one reader must be refused in the
        // same way by the other, and the checks below then cover what each left behind.
        EXPECT_EQ(ReadMortgageText(text, once), ReadMortgageProfile(Profile::Parse(text), profiled)) << text;
        EXPECT_EQ(once.Principal, profiled.Principal) << text;
        EXPECT_EQ(once.LockedAverageInterestRate, profiled.LockedAverageInterestRate) << text;
        EXPECT_EQ(once.LockedInterestRateActive, profiled.LockedInterestRateActive) << text;
        EXPECT_EQ(once.NumberPayments, profiled.NumberPayments) << text;
        EXPECT_EQ(once.PaymentsPerYear, profiled.PaymentsPerYear) << text;
        EXPECT_EQ(once.StartDate, profiled.StartDate) << text;
        // The whole vectors are compared, including the entries past the term.
        EXPECT_EQ(once.RateByPayment, profiled.RateByPayment) << text;
        EXPECT_EQ(once.ExtraPrincipalByPayment, profiled.ExtraPrincipalByPayment) << text;
        EXPECT_EQ(once.Statements.size(), profiled.Statements.size()) << text;
        EXPECT_TRUE(once.Statements == profiled.Statements) << text;
    }
}

TEST(MortgageFile, FixturesFromDisk) {
    Mortgage m = NewMortgage();
    ASSERT_EQ(ReadMortgageFile(QM_TEST_DATA, "crlf_bom.MOR", m), ReadOutcome::Success);
    EXPECT_EQ(m.Principal, 150000.0);
    EXPECT_EQ(m.NumberPayments, 4);
    EXPECT_EQ(m.PaymentsPerYear, 4);
    EXPECT_EQ(m.RateByPayment[1], 6.25);
    EXPECT_EQ(m.ExtraPrincipalByPayment[2], 500.0);
    // A slash is added between directory and name only where it is needed. With an empty directory
    // the name stands alone and gets no leading slash, which would make it an absolute path.
    EXPECT_EQ(FullMortgagePath("/a/b/", "c.mor"), "/a/b/c.mor");
    EXPECT_EQ(FullMortgagePath("/a/b", "c.mor"), "/a/b/c.mor");
    EXPECT_EQ(FullMortgagePath("", "c.mor"), "c.mor");
}

}  // namespace
}  // namespace qm
