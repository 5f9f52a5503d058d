// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/preferences.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/engine/text_forms.h"

namespace qm {

// Turns the preferences into text under one section of the settings file and back again. Loading
// parses the file into a Profile and fills the struct key by key, with a fallback text for each
// missing key. Saving builds one ordered list of keys and texts and sets them in the profile that
// UpdateProfileFile hands over. Amounts pass through the same text forms both ways, so what is
// stored is the rounded text, not the exact double.
bool SamePreferences(Preferences a, Preferences b) {
    // The parameters are copies, so folding them leaves the caller's strings alone. Only ASCII
    // letters fold; bytes of other letters must match exactly.
    for (std::string* text : {&a.MortgageName, &a.MortgagePath, &b.MortgageName, &b.MortgagePath})
        for (char& c : *text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return a == b;
}

std::string SettingsPath(const std::string& startDirectory) {
    // A bare name is relative to the current directory.
    if (startDirectory.empty()) return kSettingsFileName;
    if (startDirectory.back() == '/') return startDirectory + kSettingsFileName;
    return startDirectory + "/" + kSettingsFileName;
}

std::string FormatAmountWithKind(double value, char kind) {
    // Any kind but '$' counts as percent: 1200 with '$' gives "$1200.00", 1.25 with '%' gives
    // "1.250%".
    return kind == '$' ? "$" + FormatFixed(value, 2) : FormatRate(value);
}

void ParseAmountWithKind(std::string text, double& value, char& kind) {
    // The kind must be taken before the text is moved from on the next line.
    kind = (!text.empty() && text.front() == '$') ? '$' : '%';
    value = ReadNumberField(std::move(text));
}

bool LoadPreferences(const std::string& settingsPath, Preferences& preferences, const std::string& currentDirectory) {
    if (!FileExists(settingsPath)) return false;
    const auto profile = Profile::Load(settingsPath);
    if (!profile) return false;
    return LoadPreferences(*profile, preferences, currentDirectory);
}

bool LoadPreferences(const Profile& profile, Preferences& preferences, const std::string& currentDirectory) {
    auto read = [&](const char* key, const char* fallback) {
        return profile.GetString(kPreferencesSection, key, fallback);
    };

    std::string name = read("MortgageName", "default.mor");
    if (name.size() > 99) name.resize(99);
    std::string path = name.empty() ? std::string() : read("MortgagePath", "");
    if (path.size() > 254) path.resize(254);
    // Name and path count only as a pair: a file with a name but no path loses the name too.
    if (name.empty() || path.empty()) {
        preferences.MortgagePath = currentDirectory.substr(0, 255);
        preferences.MortgageName.clear();
    } else {
        preferences.MortgageName = name;
        preferences.MortgagePath = path;
    }

    // A missing key yields the fallback, which overwrites the old value; only a key present but
    // empty gives empty text and skips the parse. The keys below follow the same pattern.
    if (const std::string text = read("YearlyTax", "1.000%"); !text.empty())
        ParseAmountWithKind(text, preferences.YearlyTax, preferences.YearlyTaxKind);
    if (const std::string text = read("YearlyInsurance", "1.000%"); !text.empty())
        ParseAmountWithKind(text, preferences.YearlyInsurance, preferences.YearlyInsuranceKind);
    if (const std::string text = read("TaxBracket1", "15.000%"); !text.empty())
        preferences.TaxBracket1 = ReadNumberField(text);
    if (const std::string text = read("TaxBracket2", "28.000%"); !text.empty())
        preferences.TaxBracket2 = ReadNumberField(text);
    if (const std::string text = read("TaxBracket3", "31.000%"); !text.empty())
        preferences.TaxBracket3 = ReadNumberField(text);
    // Any nonzero count is stored as 1, so "5" loads as 1.
    if (const std::string text = read("UseMessageLoops", "0"); !text.empty())
        preferences.UseMessageLoops = ReadCountField(text) != 0 ? 1 : 0;
    return true;
}

namespace {

// Every key with its text, in the order the file keeps them.
std::vector<std::pair<const char*, std::string>> PreferenceTexts(const Preferences& preferences) {
    // The order and number of entries must not depend on the values, because the selective save
    // pairs two of these lists by index.
    return {
        {"MortgageName", preferences.MortgageName},
        {"MortgagePath", preferences.MortgagePath},
        {"YearlyTax", FormatAmountWithKind(preferences.YearlyTax, preferences.YearlyTaxKind)},
        {"YearlyInsurance", FormatAmountWithKind(preferences.YearlyInsurance, preferences.YearlyInsuranceKind)},
        {"TaxBracket1", FormatRate(preferences.TaxBracket1)},
        {"TaxBracket2", FormatRate(preferences.TaxBracket2)},
        {"TaxBracket3", FormatRate(preferences.TaxBracket3)},
        {"UseMessageLoops", preferences.UseMessageLoops != 0 ? "1" : "0"},
    };
}

}  // namespace

void StorePreferences(Profile& profile, const Preferences& preferences) {
    // Set's result is not checked here: the profile remembers a refusal, and its Save then fails
    // without writing.
    for (const auto& [key, text] : PreferenceTexts(preferences)) profile.Set(kPreferencesSection, key, text);
}

WriteResult SavePreferences(const std::string& settingsPath, const Preferences& preferences) {
    // One read and one write: the window placement and anything else in the file survive.
    return UpdateProfileFile(settingsPath, [&](Profile& profile) { StorePreferences(profile, preferences); });
}

WriteResult SavePreferences(const std::string& settingsPath, const Preferences& preferences,
                            const Preferences& inFile) {
    const auto texts = PreferenceTexts(preferences);
    const auto known = PreferenceTexts(inFile);
    return UpdateProfileFile(settingsPath, [&](Profile& profile) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& [key, text] = texts[i];
            // Texts are compared, not numbers: 15.0 and 15.0001 both give "15.000%" and cause no
            // write. If another program stored 20.000% meanwhile, that stays.
            if (text != known[i].second || !profile.Get(kPreferencesSection, key))
                profile.Set(kPreferencesSection, key, text);
        }
    });
}

}  // namespace qm
