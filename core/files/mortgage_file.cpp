// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/mortgage_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/engine/text_forms.h"
#include "core/files/statement_lines.h"

namespace qm {

namespace {

constexpr const char* kGeneral = "GENERAL";
constexpr const char* kRates = "RATEBYPAYMENT";
constexpr const char* kExtras = "EXTRAPRINCIPALBYPAYMENT";
constexpr const char* kStatements = "STATEMENTS";

std::string StatementKey(int number) {
    return "Line" + FormatCount(number);
}

std::string Filtered(std::string text) {
    KeepDigitsAndPoint(text);
    return text;
}

// The values a mortgage is read from, by the profile's rules (keys and section names in any
// letter case, the first of a repeated key or section counting, values cut to what a read
// keeps), looked up in a parsed profile.
class ProfileValues {
  public:
    explicit ProfileValues(const Profile& profile)
        : profile_(profile),
          general_(profile.FindSection(kGeneral)),
          rates_(profile.FindSection(kRates)),
          extras_(profile.FindSection(kExtras)),
          statements_(profile.FindSection(kStatements)) {}
    bool HasGeneral() const { return general_ != nullptr; }
    std::optional<std::string> General(std::string_view key) const { return profile_.Get(general_, key); }
    std::optional<std::string> Rate(int payment) const { return profile_.Get(rates_, FormatCount(payment)); }
    std::optional<std::string> Extra(int payment) const { return profile_.Get(extras_, FormatCount(payment)); }
    std::optional<std::string> Statement(int line) const { return profile_.Get(statements_, StatementKey(line)); }
    std::vector<std::string> StatementText() const { return profile_.SectionLines(statements_); }

  private:
    const Profile& profile_;
    Profile::SectionHandle general_, rates_, extras_, statements_;
};

// The same values found in one pass over the text, as Profile::Parse would split it, without
// building the profile: a 1,300-payment file is 2,600 keys, and a profile of them costs more
// than the rest of a read. Text without UTF-16 marks only (the caller sees to that).
class ScannedValues {
  public:
    explicit ScannedValues(std::string_view text) : text_(text) {
        enum class In { Nothing, General, Rates, Extras, Statements };
        In in = In::Nothing;
        bool seenGeneral = false, seenRates = false, seenExtras = false, seenStatements = false;
        std::size_t pos = 0;
        while (pos < text.size()) {
            // Lines end in LF, CR LF or a CR alone. (A plain loop: find_first_of looks each
            // character up in the set with a call of its own.)
            std::size_t end = pos;
            while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
            const std::string_view line = Trim(text.substr(pos, end - pos));
            pos = end + 1;
            if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++pos;
            if (!line.empty() && line.front() == '[') {
                const std::size_t close = line.find(']');
                const std::string_view name =
                    Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
                // A later section of the same name is never read.
                const auto first = [&name](const char* wanted, bool& seen) {
                    if (!Same(name, wanted)) return false;
                    const bool wasSeen = seen;
                    seen = true;
                    return !wasSeen;
                };
                const bool isGeneral = Same(name, kGeneral);
                in = first(kGeneral, seenGeneral)         ? In::General
                     : first(kRates, seenRates)           ? In::Rates
                     : first(kExtras, seenExtras)         ? In::Extras
                     : first(kStatements, seenStatements) ? In::Statements
                                                          : In::Nothing;
                hasGeneral_ = hasGeneral_ || isGeneral;
                continue;
            }
            if (in == In::Statements && !line.empty()) {
                // As the profile gives a section's lines (see Profile::SectionLines).
                const std::size_t equals = line.find('=');
                const std::string_view key = equals == std::string_view::npos ? line : Trim(line.substr(0, equals));
                if (line.front() == ';' || equals == std::string_view::npos || key.empty())
                    statementText_.emplace_back(line);
                else
                    statementText_.push_back(std::string(key) + "=" + std::string(Trim(line.substr(equals + 1))));
            }
            if (in == In::Nothing || line.empty() || line.front() == ';') continue;
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos) continue;
            const std::string_view key = Trim(line.substr(0, equals));
            if (key.empty()) continue;
            const std::string_view value = Trim(line.substr(equals + 1)).substr(0, Profile::kValueBuffer - 1);
            if (in == In::General) {
                for (std::size_t k = 0; k < kGeneralKeys.size(); ++k)
                    if (Same(key, kGeneralKeys[k]) && !general_[k]) general_[k] = value;
                continue;
            }
            if (in == In::Statements) {
                // "Line1" .. "Line100", the prefix in any letter case.
                const int line = key.size() > 4 && Same(key.substr(0, 4), "Line") ? Number(key.substr(4)) : 0;
                if (line >= 1 && line <= kMaxStatementLines && !statements_[static_cast<std::size_t>(line - 1)])
                    statements_[static_cast<std::size_t>(line - 1)] = value;
                continue;
            }
            const int payment = Number(key);
            if (payment < 1 || payment > kMaxPayments) continue;
            Slot& slot = (in == In::Rates ? rates_ : extras_)[static_cast<std::size_t>(payment - 1)];
            if (slot.size == Slot::kAbsent)
                slot = {static_cast<std::uint32_t>(value.data() - text.data()),
                        static_cast<std::uint32_t>(value.size())};
        }
    }
    bool HasGeneral() const { return hasGeneral_; }
    std::optional<std::string> General(std::string_view key) const {
        for (std::size_t k = 0; k < kGeneralKeys.size(); ++k)
            if (key == kGeneralKeys[k]) return Owned(general_[k]);
        return std::nullopt;
    }
    std::optional<std::string_view> Rate(int payment) const {
        return At(rates_[static_cast<std::size_t>(payment - 1)]);
    }
    std::optional<std::string_view> Extra(int payment) const {
        return At(extras_[static_cast<std::size_t>(payment - 1)]);
    }
    // Texts this long take the profile's way (a mortgage file is a few dozen KB).
    static constexpr std::size_t kLongestText = 0xFFFFFFF0;
    std::optional<std::string> Statement(int line) const {
        return Owned(statements_[static_cast<std::size_t>(line - 1)]);
    }
    const std::vector<std::string>& StatementText() const { return statementText_; }

  private:
    static constexpr std::array<const char*, 7> kGeneralKeys{
        "Description",     "Principal", "LockedAverageInterestRate", "LockedInterestRateActive", "NumberPayments",
        "PaymentsPerYear", "StartDate"};

    static std::string_view Trim(std::string_view text) {
        const auto white = [](char c) {
            return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
        };
        while (!text.empty() && white(text.front())) text.remove_prefix(1);
        while (!text.empty() && white(text.back())) text.remove_suffix(1);
        return text;
    }
    static bool Same(std::string_view a, std::string_view b) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
    }
    // The number a key names as the writer writes it ("1" .. "1300", no leading zero); 0 for
    // any other key, which no read asks for.
    static int Number(std::string_view key) {
        if (key.empty() || key.size() > 4 || key.front() == '0') return 0;
        int number = 0;
        for (char c : key) {
            if (c < '0' || c > '9') return 0;
            number = number * 10 + (c - '0');
        }
        return number;
    }
    static std::optional<std::string> Owned(const std::optional<std::string_view>& value) {
        if (!value) return std::nullopt;
        return std::string(*value);
    }

    bool hasGeneral_ = false;
    std::array<std::optional<std::string_view>, 7> general_{};
    // Where a per-payment value lies in the text: 8 bytes where an optional view takes 24, for
    // tables of 1,300 entries each that every read touches whole.
    struct Slot {
        static constexpr std::uint32_t kAbsent = 0xFFFFFFFF;
        std::uint32_t start = 0;
        std::uint32_t size = kAbsent;
    };
    std::optional<std::string_view> At(Slot slot) const {
        if (slot.size == Slot::kAbsent) return std::nullopt;
        return text_.substr(slot.start, slot.size);
    }

    std::string_view text_;
    std::vector<Slot> rates_ = std::vector<Slot>(static_cast<std::size_t>(kMaxPayments));
    std::vector<Slot> extras_ = std::vector<Slot>(static_cast<std::size_t>(kMaxPayments));
    std::vector<std::optional<std::string_view>> statements_ =
        std::vector<std::optional<std::string_view>>(static_cast<std::size_t>(kMaxStatementLines));
    std::vector<std::string> statementText_;
};

// A value, or the fallback cut as a read through the value buffer would cut it.
std::string ValueOr(std::optional<std::string> value, std::string_view fallback) {
    if (value) return std::move(*value);
    return std::string(fallback.substr(0, Profile::kValueBuffer - 1));
}

// TextToDouble(Filtered(text)) without a string: a per-payment value is read 2,600 times in a
// long mortgage. The values are cut to the value buffer, so the digits fit in it.
double FilteredNumber(std::string_view text) {
    char kept[Profile::kValueBuffer];
    std::size_t size = 0;
    for (char c : text.substr(0, sizeof kept))
        if ((c >= '0' && c <= '9') || c == '.') kept[size++] = c;
    return TextToDouble(std::string_view(kept, size));
}

// The key's number when it names a statement line ("Line1" .. "Line100", the prefix in any
// letter case, no leading zero); 0 otherwise.
int StatementKeyNumber(std::string_view key) {
    if (key.size() < 5 || key.size() > 8) return 0;
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(key[0]) != 'l' || lower(key[1]) != 'i' || lower(key[2]) != 'n' || lower(key[3]) != 'e') return 0;
    if (key[4] == '0') return 0;
    int number = 0;
    for (char c : key.substr(4)) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

// A line that does not read is passed by rather than refusing the mortgage: the file's own
// figures are what matter. It stays in the file as written (see StatementsAsWritten), and the
// reader is told how many there were and why the first was not read.
template <typename Values>
StatementsAsWritten ReadStatements(const Values& values) {
    StatementsAsWritten section;
    section.text = values.StatementText();
    std::vector<StatementLine>& lines = section.read;
    std::vector<bool> kept(static_cast<std::size_t>(kMaxStatementLines) + 1, false);
    std::vector<std::string> refused(static_cast<std::size_t>(kMaxStatementLines) + 1);
    for (int k = 1; k <= kMaxStatementLines; ++k) {
        const std::string raw = ValueOr(values.Statement(k), "");
        if (raw.empty()) continue;
        const StatementRow row = ReadStatementRow(raw, k);
        if (!row.line) {
            refused[static_cast<std::size_t>(k)] = row.error;
            continue;
        }
        const auto taken = std::find_if(lines.begin(), lines.end(),
                                        [&](const StatementLine& line) { return line.date == row.line->date; });
        if (taken != lines.end()) {
            refused[static_cast<std::size_t>(k)] =
                "Row " + FormatCount(k) + " has the same date as an earlier row (" + FormatDate(row.line->date) + ").";
            continue;
        }
        lines.push_back(*row.line);
        kept[static_cast<std::size_t>(k)] = true;
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const StatementLine& a, const StatementLine& b) { return a.date < b.date; });
    // Every line of the section but comments and keys without a value counts: a line that
    // gave no statement line is one the reader should know of.
    std::vector<bool> seen(kept.size(), false);
    for (const std::string& text : section.text) {
        if (text.front() == ';') continue;
        const std::size_t equals = text.find('=');
        const std::string_view key = std::string_view(text).substr(0, equals);
        const int number = equals == std::string::npos ? 0 : StatementKeyNumber(key);
        std::string why;
        if (equals == std::string::npos) {
            why = "\"" + text.substr(0, 15) + "\" is not a statement line.";
        } else if (number < 1 || number > kMaxStatementLines) {
            why = number > kMaxStatementLines
                      ? "At most " + FormatCount(kMaxStatementLines) + " statement lines can be kept with a mortgage."
                      : "\"" + std::string(key.substr(0, 15)) +
                            "\" is not the name of a statement line (Line1 .. Line" + FormatCount(kMaxStatementLines) +
                            ").";
        } else if (seen[static_cast<std::size_t>(number)]) {
            why = std::string(key.substr(0, 15)) + " appears more than once.";
        } else {
            seen[static_cast<std::size_t>(number)] = true;
            if (kept[static_cast<std::size_t>(number)]) continue;
            why = refused[static_cast<std::size_t>(number)];
            if (why.empty()) continue;  // no value
        }
        if (section.unread++ == 0) section.firstUnread = why;
    }
    return section;
}

template <typename Values>
ReadOutcome ReadMortgage(const Values& values, Mortgage& mortgage) {
    // Any text reads as some profile; without its first section it is not a mortgage.
    if (!values.HasGeneral()) return ReadOutcome::NotAMortgage;
    // Lines of an earlier mortgage never stay with this one, however far the read gets.
    mortgage.Statements.clear();
    mortgage.StatementsInFile = {};
    auto read = [&](const char* key, const char* fallback) { return ValueOr(values.General(key), fallback); };

    (void)read("Description", "");

    if (const std::string raw = read("Principal", "$80,000.00"); !raw.empty()) {
        const std::string text = Filtered(raw);
        mortgage.Principal = std::clamp(TextToDouble(text), kMinPrincipal, kMaxPrincipal);
        std::fill(mortgage.ExtraPrincipalByPayment.begin(), mortgage.ExtraPrincipalByPayment.end(), 0.0);
    }
    if (const std::string raw = read("LockedAverageInterestRate", "9.500%"); !raw.empty()) {
        const std::string text = Filtered(raw);
        mortgage.LockedAverageInterestRate = std::clamp(TextToDouble(text), kMinRate, kMaxRate);
        std::fill(mortgage.RateByPayment.begin(), mortgage.RateByPayment.end(), mortgage.LockedAverageInterestRate);
    }
    if (const std::string raw = read("LockedInterestRateActive", "0"); !raw.empty()) {
        const std::string text = Filtered(raw);
        mortgage.LockedInterestRateActive = TextToInteger(text) != 0 ? 1 : 0;
    }
    if (const std::string raw = read("NumberPayments", "360"); !raw.empty()) {
        const std::string text = Filtered(raw);
        mortgage.NumberPayments = static_cast<std::int16_t>(std::clamp<long>(TextToInteger(text), 1, kMaxPayments));
    }
    if (const std::string raw = read("PaymentsPerYear", "12"); !raw.empty()) {
        const std::string text = Filtered(raw);
        mortgage.PaymentsPerYear = static_cast<std::int16_t>(FrequencyFromFileValue(TextToInteger(text)));
    }
    // A file may ask for more payments than 50 years hold at its frequency; the schedule and
    // its yearly totals have room for no more, so the term is held there.
    if (IsValidFrequency(mortgage.PaymentsPerYear)) {
        const long longest = LongestTerm(mortgage.PaymentsPerYear);
        if (mortgage.NumberPayments > longest) mortgage.NumberPayments = static_cast<std::int16_t>(longest);
    }
    mortgage.NumberPayments = static_cast<std::int16_t>(std::clamp<int>(mortgage.NumberPayments, 1, kMaxPayments));

    if (std::string text = read("StartDate", "12/01/1994"); !text.empty()) {
        KeepDigitsAndSlash(text);
        std::int32_t month = 0, day = 0, year = 0;
        if (!ParseDate(text, month, day, year)) return ReadOutcome::BadStartDate;
        mortgage.StartDate = DateToDayNumber(year, month, day);
    }

    const int n = mortgage.NumberPayments;
    // Either reader's values (strings or views into the text); a missing key reads its default.
    const auto valueOr = [](const auto& value, std::string_view fallback) {
        return value ? std::string_view(*value) : fallback;
    };
    for (int i = 0; i < n; ++i) {
        const auto value = values.Rate(i + 1);
        const std::string_view raw = valueOr(value, "9.500");
        if (!raw.empty()) mortgage.RateByPayment[static_cast<std::size_t>(i)] = FilteredNumber(raw);
    }
    for (int i = 0; i < n; ++i) {
        const auto value = values.Extra(i + 1);
        const std::string_view raw = valueOr(value, "$0.0");
        if (!raw.empty()) mortgage.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = FilteredNumber(raw);
    }
    mortgage.StatementsInFile = ReadStatements(values);
    mortgage.Statements = mortgage.StatementsInFile.read;
    return ReadOutcome::Success;
}

}  // namespace

std::string FullMortgagePath(std::string_view directory, std::string_view fileName) {
    std::string path(directory);
    if (!path.empty() && path.back() != '/') path += '/';
    path += fileName;
    return path;
}

int FrequencyFromFileValue(long value) {
    const long held = std::clamp<long>(value, 1, 26);
    for (int frequency : kFrequencies) {  // largest first
        if (frequency <= held) return frequency;
    }
    return 1;
}

ReadOutcome ReadMortgageFile(std::string_view directory, std::string_view fileName, Mortgage& mortgage,
                             std::string* error, FileStamp* stamp) {
    if (fileName.empty()) return ReadOutcome::MissingFile;  // the directory alone names no file
    ReadResult read = ReadFileContents(FullMortgagePath(directory, fileName));
    if (read.status == ReadResult::Missing) {
        if (error != nullptr) *error = read.error;
        return ReadOutcome::MissingFile;
    }
    if (read.status == ReadResult::Unreadable) {
        if (error != nullptr) *error = read.error;
        return ReadOutcome::Unreadable;
    }
    if (stamp != nullptr) *stamp = read.stamp;
    return ReadMortgageText(read.contents, mortgage);
}

ReadOutcome ReadMortgageText(std::string_view text, Mortgage& mortgage) {
    std::string_view plain = text;
    while (plain.substr(0, 3) == "\xEF\xBB\xBF") plain.remove_prefix(3);
    // Text saved as UTF-16 is left to the profile reader, which decodes it first.
    if (plain.size() >= 2 && ((plain[0] == '\xFF' && plain[1] == '\xFE') || (plain[0] == '\xFE' && plain[1] == '\xFF')))
        return ReadMortgageProfile(Profile::Parse(text), mortgage);
    if (plain.size() > ScannedValues::kLongestText) return ReadMortgageProfile(Profile::Parse(text), mortgage);
    return ReadMortgage(ScannedValues(plain), mortgage);
}

ReadOutcome ReadMortgageProfile(const Profile& profile, Mortgage& mortgage) {
    return ReadMortgage(ProfileValues(profile), mortgage);
}

std::string MortgageFileText(const Mortgage& mortgage) {
    Profile profile;
    profile.Set(kGeneral, "Description", "");
    profile.Set(kGeneral, "Principal", FormatMoney(mortgage.Principal));
    profile.Set(kGeneral, "LockedAverageInterestRate", FormatAverageRate(mortgage));
    profile.Set(kGeneral, "LockedInterestRateActive", mortgage.LockedInterestRateActive != 0 ? "1" : "0");
    profile.Set(kGeneral, "NumberPayments", FormatCount(mortgage.NumberPayments));
    profile.Set(kGeneral, "PaymentsPerYear", FormatCount(mortgage.PaymentsPerYear));
    profile.Set(kGeneral, "StartDate", FormatDate(mortgage.StartDate));
    const int n = UsablePayments(mortgage);
    for (int i = 0; i < n; ++i)
        profile.Set(kRates, FormatCount(i + 1), FormatRate(mortgage.RateByPayment[static_cast<std::size_t>(i)]));
    for (int i = 0; i < n; ++i)
        profile.Set(kExtras, FormatCount(i + 1),
                    "$" + FormatFixed(mortgage.ExtraPrincipalByPayment[static_cast<std::size_t>(i)], 2));
    // Lines the owner has not changed are written as the file held them, those this program
    // cannot read among them.
    const StatementsAsWritten& asWritten = mortgage.StatementsInFile;
    if (!asWritten.text.empty() && mortgage.Statements == asWritten.read) {
        for (const std::string& line : asWritten.text) profile.AddLine(kStatements, line);
        return profile.Serialize();
    }
    const std::size_t lines = std::min(mortgage.Statements.size(), static_cast<std::size_t>(kMaxStatementLines));
    for (std::size_t k = 0; k < lines; ++k)
        profile.Set(kStatements, StatementKey(static_cast<int>(k + 1)), StatementLineText(mortgage.Statements[k]));
    return profile.Serialize();
}

WriteResult WriteMortgageFile(std::string_view directory, std::string_view fileName, const Mortgage& mortgage,
                              FileStamp* stamp) {
    if (fileName.empty()) return {false, "no file name"};
    return WriteFileAtomically(FullMortgagePath(directory, fileName), MortgageFileText(mortgage), stamp);
}

}  // namespace qm
