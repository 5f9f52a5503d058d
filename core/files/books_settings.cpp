// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/books_settings.h"

#include <optional>

#include "core/engine/text_forms.h"

namespace qm {

namespace {

// Moves the export settings between a BooksSettings and one section of a profile. Loading and
// storing walk the same table of key names and string members, so both agree on the text keys. The
// path versions wrap these two: reading parses the file first, saving hands the store step to
// UpdateProfileFile.
struct TextKey {
    const char* key;
    std::string BooksSettings::*field;
};

// A new string setting needs only a row here; Escrow and Opening need conversion, so both
// directions handle them by hand.
constexpr TextKey kTextKeys[] = {
    {"LoanAccount", &BooksSettings::LoanAccount},
    {"InterestAccount", &BooksSettings::InterestAccount},
    {"FromAccount", &BooksSettings::FromAccount},
    {"EscrowAccount", &BooksSettings::EscrowAccount},
    {"OpeningAccount", &BooksSettings::OpeningAccount},
    {"Payee", &BooksSettings::Payee},
    {"Format", &BooksSettings::Format},
};

}  // namespace

BooksSettings LoadBooksSettings(const Profile& profile) {
    BooksSettings settings;
    const Profile::SectionHandle section = profile.FindSection(kBooksSection);
    if (!section) return settings;
    for (const TextKey& key : kTextKeys)
        if (std::optional<std::string> value = profile.Get(section, key.key)) settings.*key.field = std::move(*value);
    if (std::optional<std::string> escrow = profile.Get(section, "Escrow")) {
        const double value = ReadMoneyField(*escrow);
        // Too large an amount is dropped, not capped: 1000000.00 gives 0.0. A NaN fails the
        // comparison and gives 0.0 too.
        settings.Escrow = value <= 999999.99 ? value : 0.0;
    }
    // Any text but exactly "0" turns it on, even "00" or "no".
    if (std::optional<std::string> opening = profile.Get(section, "Opening")) settings.Opening = *opening != "0";
    return settings;
}

void StoreBooksSettings(Profile& profile, const BooksSettings& settings) {
    for (const TextKey& key : kTextKeys) profile.Set(kBooksSection, key.key, settings.*key.field);
    // Kept to the cent, so finer fractions don't survive a reload.
    profile.Set(kBooksSection, "Escrow", FormatFixed(settings.Escrow, 2));
    profile.Set(kBooksSection, "Opening", settings.Opening ? "1" : "0");
}

BooksSettings ReadBooksSettings(const std::string& settingsPath) {
    const std::optional<Profile> profile = Profile::Load(settingsPath);
    return profile ? LoadBooksSettings(*profile) : BooksSettings();
}

WriteResult SaveBooksSettings(const std::string& settingsPath, const BooksSettings& settings) {
    return UpdateProfileFile(settingsPath, [&](Profile& profile) { StoreBooksSettings(profile, settings); });
}

}  // namespace qm
