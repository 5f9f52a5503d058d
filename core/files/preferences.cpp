#include "core/files/preferences.h"

#include <optional>

#include "core/engine/text_forms.h"

namespace qm {

bool SamePreferences(Preferences a, Preferences b) {
    for (std::string* text : {&a.MortgageName, &a.MortgagePath, &b.MortgageName, &b.MortgagePath})
        for (char& c : *text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return a == b;
}

std::string SettingsPath(const std::string& startDirectory) {
    if (startDirectory.empty()) return kSettingsFileName;
    if (startDirectory.back() == '/') return startDirectory + kSettingsFileName;
    return startDirectory + "/" + kSettingsFileName;
}

std::string FormatAmountWithKind(double value, char kind) {
    return kind == '$' ? "$" + FormatFixed(value, 2) : FormatRate(value);
}

void ParseAmountWithKind(std::string text, double& value, char& kind) {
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
    if (name.empty() || path.empty()) {
        preferences.MortgagePath = currentDirectory.substr(0, 255);
        preferences.MortgageName.clear();
    } else {
        preferences.MortgageName = name;
        preferences.MortgagePath = path;
    }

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
    if (const std::string text = read("UseMessageLoops", "0"); !text.empty())
        preferences.UseMessageLoops = ReadCountField(text) != 0 ? 1 : 0;
    return true;
}

void StorePreferences(Profile& profile, const Preferences& preferences) {
    profile.Set(kPreferencesSection, "MortgageName", preferences.MortgageName);
    profile.Set(kPreferencesSection, "MortgagePath", preferences.MortgagePath);
    profile.Set(kPreferencesSection, "YearlyTax",
                FormatAmountWithKind(preferences.YearlyTax, preferences.YearlyTaxKind));
    profile.Set(kPreferencesSection, "YearlyInsurance",
                FormatAmountWithKind(preferences.YearlyInsurance, preferences.YearlyInsuranceKind));
    profile.Set(kPreferencesSection, "TaxBracket1", FormatRate(preferences.TaxBracket1));
    profile.Set(kPreferencesSection, "TaxBracket2", FormatRate(preferences.TaxBracket2));
    profile.Set(kPreferencesSection, "TaxBracket3", FormatRate(preferences.TaxBracket3));
    profile.Set(kPreferencesSection, "UseMessageLoops", preferences.UseMessageLoops != 0 ? "1" : "0");
}

WriteResult SavePreferences(const std::string& settingsPath, const Preferences& preferences) {
    // One read and one write: the window placement and anything else in the file survive.
    return UpdateProfileFile(settingsPath, [&](Profile& profile) { StorePreferences(profile, preferences); });
}

}  // namespace qm
