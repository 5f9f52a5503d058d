// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/preferences.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace qm {
namespace {

using testing_support::TempDir;

// Checks that settings text becomes Preferences and that Preferences become settings text again.
// The reading tests pass INI text through Profile::Parse and LoadPreferences into a Preferences
// object, with "/current" as the folder to fall back on. The file tests build the path with
// SettingsPath inside a temporary directory, so each starts without a settings file unless it
// writes one. Saving is compared byte for byte, and a refused save must leave the old bytes in
// place.
Preferences LoadedFrom(const std::string& text) {
    Preferences p;
    EXPECT_TRUE(LoadPreferences(Profile::Parse(text), p, "/current"));
    return p;
}

TEST(Preferences, MissingFileChangesNothing) {
    TempDir dir;
    Preferences p;
    p.TaxBracket1 = 1.0;
    // The directory holds no QM.INI, so the load reports false and the value set above must
    // survive.
    EXPECT_FALSE(LoadPreferences(SettingsPath(dir.Dir()), p, "/current"));
    EXPECT_EQ(p.TaxBracket1, 1.0);
    EXPECT_EQ(SettingsPath("/home/u"), "/home/u/QM.INI");
    // The root already ends in a slash, so no second one is added.
    EXPECT_EQ(SettingsPath("/"), "/QM.INI");
}

TEST(Preferences, ReadsKindsAndDefaults) {
    const Preferences p = LoadedFrom(
        "[PREFERENCES]\nMortgageName=house.mor\nMortgagePath=/data\nYearlyTax=$1,200\nYearlyInsurance=0.5%\n"
        "TaxBracket2=lots\nUseMessageLoops=7\n");
    EXPECT_EQ(p.MortgageName, "house.mor");
    EXPECT_EQ(p.MortgagePath, "/data");
    // The leading $ or trailing % of the text ends up in the kind field, and the number is read
    // without it and without its thousands comma.
    EXPECT_EQ(p.YearlyTaxKind, '$');
    EXPECT_EQ(p.YearlyTax, 1200.0);
    EXPECT_EQ(FormatAmountWithKind(p.YearlyTax, p.YearlyTaxKind), "$1200.00");
    EXPECT_EQ(p.YearlyInsuranceKind, '%');
    EXPECT_EQ(p.YearlyInsurance, 0.5);
    EXPECT_EQ(p.TaxBracket1, 15.0);  // missing key: the default
    EXPECT_EQ(p.TaxBracket2, 0.0);   // letters only read as 0
    EXPECT_EQ(p.TaxBracket3, 31.0);
    // The setting is a flag: 7 in the file reads as 1.
    EXPECT_EQ(p.UseMessageLoops, 1);
}

TEST(Preferences, DefaultMortgageNeedsNameAndPath) {
    EXPECT_EQ(LoadedFrom("[PREFERENCES]\nMortgageName=a.mor\n").MortgageName, "");  // path missing
    EXPECT_EQ(LoadedFrom("[PREFERENCES]\nMortgageName=a.mor\n").MortgagePath, "/current");
    // An empty name counts as no default mortgage, so the path given with it is dropped as well.
    EXPECT_EQ(LoadedFrom("[PREFERENCES]\nMortgageName=\nMortgagePath=/x\n").MortgagePath, "/current");
    // A name key that is absent, unlike an empty one, gives the standard name when a path is
    // there.
    EXPECT_EQ(LoadedFrom("[PREFERENCES]\nMortgagePath=/x\n").MortgageName, "default.mor");
}

TEST(Preferences, EmptyValuesKeepWhatWasThere) {
    Preferences p;
    // These differ from the defaults (31, 1 and '%'), so a reset to the defaults would show.
    p.TaxBracket3 = 40.0;
    p.YearlyTax = 700.0;
    p.YearlyTaxKind = '$';
    ASSERT_TRUE(LoadPreferences(Profile::Parse("[PREFERENCES]\nTaxBracket3=\nYearlyTax=\n"), p, "/c"));
    EXPECT_EQ(p.TaxBracket3, 40.0);
    EXPECT_EQ(p.YearlyTax, 700.0);
    EXPECT_EQ(p.YearlyTaxKind, '$');
}

TEST(Preferences, SaveKeepsOtherSectionsAndReadsBack) {
    TempDir dir;
    const std::string path = SettingsPath(dir.Dir());
    // TaxBracket1 is already in the file and is updated where it stands; keys not yet there follow
    // after the unknown key Old, which stays.
    dir.Write("QM.INI", "[MAIN WINDOW]\r\nLeft=10\r\n\r\n[PREFERENCES]\r\nOld=kept\r\nTaxBracket1=1%\r\n");
    Preferences p;
    p.MortgageName = "x.mor";
    p.MortgagePath = dir.Dir();
    p.YearlyInsurance = 450.0;
    p.YearlyInsuranceKind = '$';
    p.TaxBracket1 = 33.0;
    p.UseMessageLoops = 1;
    ASSERT_TRUE(SavePreferences(path, p));
    // Percentages are written with three decimals and dollar amounts with two.
    EXPECT_EQ(
        dir.Read("QM.INI"),
        "[MAIN WINDOW]\r\nLeft=10\r\n\r\n[PREFERENCES]\r\nOld=kept\r\nTaxBracket1=33.000%\r\nMortgageName=x.mor\r\n"
        "MortgagePath=" +
            dir.Dir() +
            "\r\nYearlyTax=1.000%\r\nYearlyInsurance=$450.00\r\nTaxBracket2=28.000%\r\n"
            "TaxBracket3=31.000%\r\nUseMessageLoops=1\r\n");
    Preferences back;
    // The fallback folder differs from the saved one, so the comparison fails if the path does not
    // come from the file.
    ASSERT_TRUE(LoadPreferences(path, back, "/elsewhere"));
    EXPECT_EQ(back, p);
}

TEST(Preferences, FailedSaveIsReportedAndLeavesTheFile) {
    TempDir dir;
    // Missing parent directories are not created; the save fails instead.
    EXPECT_FALSE(SavePreferences(dir.File("no/such/dir/QM.INI"), Preferences{}).ok);

    // A name with a line break would start a section of its own.
    const std::string before = "[MAIN WINDOW]\r\nLeft=10\r\n";
    dir.Write("QM.INI", before);
    Preferences p;
    p.MortgageName = "x.mor\n[MAIN WINDOW]\nLeft=999";
    p.MortgagePath = "/home";
    const WriteResult refused = SavePreferences(SettingsPath(dir.Dir()), p);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("line break"), std::string::npos) << refused.error;
    EXPECT_EQ(dir.Read("QM.INI"), before);

    // A settings file that exists but cannot be read is not replaced.
    const std::string big = "[MAIN WINDOW]\r\n" + std::string(kMaxReadBytes, ';');
    dir.Write("QM.INI", big);
    EXPECT_FALSE(SavePreferences(SettingsPath(dir.Dir()), Preferences{}).ok);
    EXPECT_EQ(dir.Read("QM.INI"), big);
}

}  // namespace
}  // namespace qm
