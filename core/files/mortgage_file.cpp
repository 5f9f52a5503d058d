#include "core/files/mortgage_file.h"

#include <algorithm>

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

// A line that does not read is passed by rather than refusing the mortgage: the file's own
// figures are what matter, and the lines can be typed again.
std::vector<StatementLine> ReadStatements(const Profile& profile) {
    std::vector<StatementLine> lines;
    const Profile::SectionHandle section = profile.FindSection(kStatements);
    for (int k = 1; k <= kMaxStatementLines; ++k) {
        const std::string raw = profile.GetString(section, StatementKey(k), "");
        if (raw.empty()) continue;
        const StatementRow row = ReadStatementFields(SplitStatementRow(raw), k);
        if (!row.line) continue;
        const bool taken = std::any_of(lines.begin(), lines.end(),
                                       [&](const StatementLine& line) { return line.date == row.line->date; });
        if (!taken) lines.push_back(*row.line);
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const StatementLine& a, const StatementLine& b) { return a.date < b.date; });
    return lines;
}

std::string Filtered(std::string text) {
    KeepDigitsAndPoint(text);
    return text;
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
                             std::string* error) {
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
    return ReadMortgageText(read.contents, mortgage);
}

ReadOutcome ReadMortgageText(std::string_view text, Mortgage& mortgage) {
    return ReadMortgageProfile(Profile::Parse(text), mortgage);
}

ReadOutcome ReadMortgageProfile(const Profile& profile, Mortgage& mortgage) {
    // Any text reads as some profile; without its first section it is not a mortgage.
    if (!profile.HasSection(kGeneral)) return ReadOutcome::NotAMortgage;
    // Lines of an earlier mortgage never stay with this one, however far the read gets.
    mortgage.Statements.clear();
    auto read = [&](const char* section, const std::string& key, const char* fallback) {
        return profile.GetString(section, key, fallback);
    };

    (void)read(kGeneral, "Description", "");

    if (const std::string raw = read(kGeneral, "Principal", "$80,000.00"); !raw.empty()) {
        const std::string text = Filtered(raw);
        mortgage.Principal = std::clamp(TextToDouble(text), kMinPrincipal, kMaxPrincipal);
        std::fill(mortgage.ExtraPrincipalByPayment.begin(), mortgage.ExtraPrincipalByPayment.end(), 0.0);
    }
    if (const std::string raw = read(kGeneral, "LockedAverageInterestRate", "9.500%"); !raw.empty()) {
        const std::string text = Filtered(raw);
        mortgage.LockedAverageInterestRate = std::clamp(TextToDouble(text), kMinRate, kMaxRate);
        std::fill(mortgage.RateByPayment.begin(), mortgage.RateByPayment.end(), mortgage.LockedAverageInterestRate);
    }
    if (const std::string raw = read(kGeneral, "LockedInterestRateActive", "0"); !raw.empty()) {
        const std::string text = Filtered(raw);
        mortgage.LockedInterestRateActive = TextToInteger(text) != 0 ? 1 : 0;
    }
    if (const std::string raw = read(kGeneral, "NumberPayments", "360"); !raw.empty()) {
        const std::string text = Filtered(raw);
        mortgage.NumberPayments = static_cast<std::int16_t>(std::clamp<long>(TextToInteger(text), 1, kMaxPayments));
    }
    if (const std::string raw = read(kGeneral, "PaymentsPerYear", "12"); !raw.empty()) {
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

    if (std::string text = read(kGeneral, "StartDate", "12/01/1994"); !text.empty()) {
        KeepDigitsAndSlash(text);
        std::int32_t month = 0, day = 0, year = 0;
        if (!ParseDate(text, month, day, year)) return ReadOutcome::BadStartDate;
        mortgage.StartDate = DateToDayNumber(year, month, day);
    }

    const int n = mortgage.NumberPayments;
    const Profile::SectionHandle rates = profile.FindSection(kRates);
    const Profile::SectionHandle extras = profile.FindSection(kExtras);
    for (int i = 0; i < n; ++i) {
        const std::string raw = profile.GetString(rates, FormatCount(i + 1), "9.500");
        if (!raw.empty()) mortgage.RateByPayment[static_cast<std::size_t>(i)] = TextToDouble(Filtered(raw));
    }
    for (int i = 0; i < n; ++i) {
        const std::string raw = profile.GetString(extras, FormatCount(i + 1), "$0.0");
        if (!raw.empty()) mortgage.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = TextToDouble(Filtered(raw));
    }
    mortgage.Statements = ReadStatements(profile);
    return ReadOutcome::Success;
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
    const std::size_t lines = std::min(mortgage.Statements.size(), static_cast<std::size_t>(kMaxStatementLines));
    for (std::size_t k = 0; k < lines; ++k)
        profile.Set(kStatements, StatementKey(static_cast<int>(k + 1)), StatementLineText(mortgage.Statements[k]));
    return profile.Serialize();
}

WriteResult WriteMortgageFile(std::string_view directory, std::string_view fileName, const Mortgage& mortgage) {
    if (fileName.empty()) return {false, "no file name"};
    return WriteFileAtomically(FullMortgagePath(directory, fileName), MortgageFileText(mortgage));
}

}  // namespace qm
