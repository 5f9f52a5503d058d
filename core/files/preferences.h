// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's preferences and their storage in section "PREFERENCES" of the settings file.
#pragma once

#include <cstdint>
#include <string>

#include "core/files/profile.h"

namespace qm {

struct Preferences {
    std::string MortgageName;  // file name of the default mortgage
    std::string MortgagePath;  // its directory
    double YearlyTax = 1.0;
    char YearlyTaxKind = '%';  // '$' dollars a year, '%' percent a year
    double YearlyInsurance = 1.0;
    char YearlyInsuranceKind = '%';
    double TaxBracket1 = 15.0;  // percent
    double TaxBracket2 = 28.0;
    double TaxBracket3 = 31.0;
    std::int16_t UseMessageLoops = 0;

    friend bool operator==(const Preferences&, const Preferences&) = default;
};

/// True when two sets of preferences count as the same for leaving the preferences dialog:
/// the default mortgage's name and path without regard to letter case, the rest exactly.
bool SamePreferences(Preferences a, Preferences b);

inline constexpr const char* kSettingsFileName = "QM.INI";
inline constexpr const char* kPreferencesSection = "PREFERENCES";

/// The settings file in the start directory.
std::string SettingsPath(const std::string& startDirectory);

/// "$%0.2f" for dollars, "%0.3f%%" for percent: how taxes and insurance are shown and stored.
std::string FormatAmountWithKind(double value, char kind);

/// Reads a taxes or insurance text: '$' when it starts with "$", else '%'; the value from its
/// digits and point.
void ParseAmountWithKind(std::string text, double& value, char& kind);

/// Reads the preferences from `settingsPath`. Returns false and changes nothing when the file
/// does not exist. Keys missing from the file take their defaults; keys present with an empty
/// value leave their values as they were. When the default mortgage has no name or no path,
/// the path becomes `currentDirectory` and the name empty.
bool LoadPreferences(const std::string& settingsPath, Preferences& preferences, const std::string& currentDirectory);
bool LoadPreferences(const Profile& profile, Preferences& preferences, const std::string& currentDirectory);

/// Writes every preference key, keeping the file's other sections and keys. Reports a failed
/// write; a file that exists but cannot be read is left alone, and a name holding a line
/// break is refused, and the file then stays as it was.
WriteResult SavePreferences(const std::string& settingsPath, const Preferences& preferences);
void StorePreferences(Profile& profile, const Preferences& preferences);

/// The same over what the file holds now, for a program that read (or last wrote) `inFile`
/// there: only the keys whose text differs from `inFile`'s are written, and those the file
/// lacks, so a key another program saved meanwhile keeps its value unless this one changed it.
WriteResult SavePreferences(const std::string& settingsPath, const Preferences& preferences, const Preferences& inFile);

}  // namespace qm
