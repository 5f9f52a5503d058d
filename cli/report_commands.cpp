// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report_commands.h"

#include <algorithm>
#include <map>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "core/files/preferences.h"
#include "core/output/report_text.h"
#include "core/reports/balance_equity.h"
#include "core/reports/mortgage_compare.h"
#include "core/reports/tax_savings.h"
#include "core/reports/yearly_pi.h"

namespace qm::cli {

namespace {

// A plain decimal number with an optional "%" after it.
std::optional<double> Percent(std::string text) {
    // Takes off a single percent sign, so "28%" is read as "28" and "28%%" still goes on as "28%".
    if (!text.empty() && text.back() == '%') text.pop_back();
    // A leading plus is refused here, before StrictNumber sees the text.
    if (!text.empty() && text.front() == '+') return std::nullopt;
    return StrictNumber(text);
}

// Wraps a message as bad input, the kind of failure every refusal of --brackets gives.
std::optional<Failure> Fail(const std::string& message) {
    return Failure{kBadInput, message};
}

// Splits the text at its commas and checks each part in turn. The brackets are overwritten one by
// one, so after a failure the earlier ones may already be replaced and the caller must not use
// them.
std::optional<Failure> ReadBrackets(const std::string& text, TaxBrackets& brackets) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // For "15,28,31" the parts start at 0, 3 and 6. At the last one comma is npos, and substr
        // cuts the oversized length down to what is left. A trailing comma yields an empty last
        // part, not a shorter list.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 3) return Fail("--brackets " + text + ": give three brackets, as 15,28,31");
    for (std::size_t i = 0; i < 3; ++i) {
        const auto value = Percent(parts[i]);
        if (!value) return Fail("--brackets " + text + ": " + parts[i] + " is not a number");
        // CheckTaxBracket returns a message only when it refuses the value; the index tells it
        // which of the three brackets it is judging.
        if (auto message = CheckTaxBracket(static_cast<int>(i), *value))
            return Fail("--brackets " + text + ": " + *message);
        brackets[i] = *value == 0.0 ? 0.0 : *value;  // "-0" is a bracket of 0, not a negative one
    }
    return std::nullopt;
}

// The options as the dialog's fields: what is left out keeps its first text.
CompareGrid Compare(const Arguments& args, const Mortgage& m) {
    using namespace compare_ctl;
    // Ties each dialog field to the option that replaces its text.
    const std::pair<int, const char*> fields[] = {
        {kStartPrincipal, "--start-principal"}, {kPrincipalSteps, "--principal-steps"},
        {kPrincipalStep, "--principal-step"},   {kStartRate, "--start-rate"},
        {kRateSteps, "--rate-steps"},           {kRateStep, "--rate-step"},
    };
    std::map<int, std::string> texts;
    // The fields start with the texts made from this mortgage, and the loop below overwrites only
    // those whose option was given. Both kinds of text then go through the same ReadCompareInputs.
    for (const Figure& figure : InitialCompareTexts(m)) texts[figure.control] = figure.text;
    for (const auto& [control, option] : fields) {
        if (const auto found = args.options.find(option); found != args.options.end()) texts[control] = found->second;
    }
    const CompareInputs inputs =
        ReadCompareInputs(texts[kStartPrincipal], texts[kPrincipalSteps], texts[kPrincipalStep], texts[kStartRate],
                          texts[kRateSteps], texts[kRateStep]);
    // The options vary principal and rate only; payments per year and the number of payments come
    // from the mortgage.
    return CompareGrid(inputs, m.PaymentsPerYear, m.NumberPayments);
}

std::string Balance(const Arguments& args, const Mortgage& m) {
    // at() throws when the option is absent, so ReportCommand has to refuse a balance command
    // without --payment before it gets here.
    const int p = ReadPaymentNumber(args.options.at("--payment"), m.NumberPayments);
    // Finds the date's place, counted from 0 and held to the last usable payment. With 300 usable
    // payments, payment 12 gives 11 and payment 360 gives 299. With none usable the limit is still
    // 1, which gives place 0, and the size test below leaves the date empty if there is no such
    // entry.
    const std::size_t at = static_cast<std::size_t>(std::min(p, std::max(UsablePayments(m), 1)) - 1);
    const std::string date = at < m.DateByPayment.size() ? FormatDate(m.DateByPayment[at]) : std::string();
    const double balance = BalanceAfterPayment(m, p);
    const EquityShare equity = EquityAfterPayment(m, p);
    // The text form uses the report's own sentences; the rounding below serves CSV and JSON only.
    if (args.format == Format::Text) return BalanceText(m, p) + "\n" + EquityText(m, p) + "\n";
    // CSV shows a fixed three decimals for the percentage and two for money, while JSON writes the
    // same rounded values as plain numbers.
    const std::string percent = FormatFixed(RoundToThousandths(equity.percent), 3);
    if (args.format == Format::Csv)
        return "payment,date,balance,equity,equity_percent\n" + FormatCount(p) + "," + date + "," +
               FormatFixed(RoundToCents(balance), 2) + "," + FormatFixed(RoundToCents(equity.amount), 2) + "," +
               percent + "\n";
    return "{\n  \"payment\": " + FormatCount(p) + ",\n  \"date\": \"" + date +
           "\",\n  \"balance\": " + JsonNumber(RoundToCents(balance)) +
           ",\n  \"equity\": " + JsonNumber(RoundToCents(equity.amount)) +
           ",\n  \"equity_percent\": " + JsonNumber(RoundToThousandths(equity.percent)) + "\n}\n";
}

}  // namespace

// Tells whether this is a report command whose first word is one of the four grid kinds.
// ReportCommand has no refusal for other kinds, so a report command should pass this test before
// it is sent there.
bool IsReportGridKind(const Arguments& args) {
    if (args.command != "report" || args.positional.empty()) return false;
    const std::string& kind = args.positional[0];
    return kind == "compare" || kind == "yearly" || kind == "tax-savings" || kind == "tax-payments";
}

std::optional<Failure> ReportCommand(Arguments& args, std::string& out) {
    // Any option passes the first look; those that do not apply are named after the format.
    if (auto failure = CheckWords(args, {})) return failure;
    std::string kind;
    // The kind is removed from a copy, so LoadMortgage sees at most the FILE while args.positional
    // still holds both words for the second CheckWords. front() needs at least one word, which
    // IsReportGridKind ensures.
    std::vector<std::string> positional = args.positional;
    if (args.command == "report") {
        kind = positional.front();
        positional.erase(positional.begin());
    }
    if (auto failure = ReadFormat(args)) return failure;
    if (args.command == "report" && args.format != Format::Text) return Failure{kUsageError, "report writes text only"};

    std::vector<std::string> allowed{"--format"};
    if (kind == "compare")
        allowed.insert(allowed.end(), {"--start-principal", "--principal-steps", "--principal-step", "--start-rate",
                                       "--rate-steps", "--rate-step"});
    else if (kind == "tax-savings" || kind == "tax-payments")
        allowed.push_back("--brackets");
    else if (args.command == "balance")
        allowed.push_back("--payment");
    // The second look uses the options of this kind alone, so "report yearly" accepts nothing but
    // --format. A report may have two positional words, the kind and FILE; balance has only FILE.
    if (auto failure = CheckWords(
            args, {allowed, kind.empty() ? args.command : "report " + kind, false, args.command == "report" ? 2u : 1u}))
        return failure;
    // Every number option by the one rule (a minus sign, "8e4" and a decimal comma refused).
    for (const auto& [name, value] : args.options) {
        // These two do not hold a single number: the format is a word and the brackets are a list
        // that ReadBrackets checks.
        if (name == "--format" || name == "--brackets") continue;
        if (auto failure = CheckFieldText(name + " " + value, value)) return failure;
    }
    if (args.command == "balance" && !args.options.contains("--payment"))
        return Failure{kUsageError, "balance needs --payment"};

    // The starting brackets come from default-constructed Preferences, so settings a user has
    // saved play no part. A given --brackets replaces all three.
    TaxBrackets brackets = BracketsOf(Preferences());
    if (args.options.contains("--brackets")) {
        if (auto failure = ReadBrackets(args.options.at("--brackets"), brackets)) return failure;
    }

    Mortgage m;
    if (auto failure = LoadMortgage(positional, m)) return failure;

    // A balance command has an empty kind, so it matches none of the grids and reaches the last
    // branch.
    if (kind == "compare")
        out = ReportLinesOutput(Compare(args, m), m);
    else if (kind == "yearly")
        out = ReportLinesOutput(YearlyPIGrid(m), m);
    else if (kind == "tax-savings")
        out = ReportLinesOutput(YearlyTaxSavingsGrid(m, brackets), m);
    else if (kind == "tax-payments")
        out = ReportLinesOutput(TaxAdjustedPaymentsGrid(m, brackets), m);
    else
        out = Balance(args, m);
    return std::nullopt;
}

}  // namespace qm::cli
