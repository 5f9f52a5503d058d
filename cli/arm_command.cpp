// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/arm_command.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/calculators/adjustable_rate.h"
#include "core/engine/text_forms.h"

namespace qm::cli {

namespace {

// CheckWords gets this list before an option is read, so an option added to ArmCommand belongs
// here as well.
const OptionRules kRules{{"--first-change", "--every", "--margin", "--initial-cap", "--first-min", "--first-max",
                          "--periodic-cap", "--lifetime-cap", "--lifetime-max", "--floor", "--round", "--index",
                          "--index-file", "--lookback", "--worst", "--best", "--format"},
                         "arm"};

// Tells only that the option was given, not that its value can be read, which lets ArmCommand
// refuse bad combinations before it parses a value.
bool Has(const Arguments& args, const char* name) {
    return args.options.count(name) > 0;
}

// A rate read as the dialog's rate fields read theirs (to the thousandth), in thousandths.
std::optional<Failure> Rate(const Arguments& args, const std::string& name, int& thousandths) {
    const auto found = args.options.find(name);
    // An option not given is no failure and leaves `thousandths` alone, so the caller's default
    // stands.
    if (found == args.options.end()) return std::nullopt;
    if (auto failure = CheckFieldText(name + " " + found->second, found->second)) return failure;
    const double value = ReadRateField(found->second);
    // Written as a negated comparison so that a NaN is refused too. Exactly 1000% passes, and the
    // limit keeps the result within 1,000,000 thousandths, well inside an int.
    if (!(value <= 1000.0)) return Failure{kBadInput, name + " " + found->second + ": above 1000%"};
    // 6.125 becomes 6125. Rounding is needed because a decimal times 1000 can land just under the
    // whole number, and a plain cast would then lose a thousandth.
    thousandths = static_cast<int>(std::lround(value * 1000.0));
    return std::nullopt;
}

std::optional<Failure> Count(const Arguments& args, const std::string& name, int& value) {
    // As in Rate, an absent option returns success before CountOption is asked, and `value` keeps
    // its default.
    if (!Has(args, name.c_str())) return std::nullopt;
    return CountOption(args, name, value);
}

// The option a refusal of the core points at, by the control it names.
std::string OptionOf(int control, const ArmTerms& terms) {
    switch (control) {
        case arm::kFirstChange:
            return "--first-change";
        case arm::kEvery:
            return "--every";
        case arm::kMargin:
            return "--margin";
        case arm::kFirstCap:
            return "--initial-cap";
        case arm::kFirstMin:
            return "--first-min";
        case arm::kFirstMax:
            return "--first-max";
        case arm::kPeriodicCap:
            return "--periodic-cap";
        case arm::kLifetimeCap:
            return "--lifetime-cap";
        case arm::kLifetimeMax:
            return "--lifetime-max";
        case arm::kFloor:
            // With no floor in the terms there is no --floor to point at, so the refusal names
            // --margin, which ArmCommand insists on.
            return terms.Floor ? "--floor" : "--margin";
        case arm::kIndexValue:
            return "--index";
        case arm::kIndexFile:
            return "--index-file";
        case arm::kLookBack:
            return "--lookback";
        default:
            // A control without an option of its own puts the command's name before the message
            // instead.
            return "arm";
    }
}

// Rates are held as whole thousandths of a percent, so 6125 is written as 6.125.
std::string JsonRate(int thousandths) {
    return JsonNumber(thousandths / 1000.0);
}

// Index values are finer than rates, 100,000 units to one percent: 512345 is written as 5.12345.
// No value becomes a JSON null, which is not the same as an index of 0.
std::string JsonIndex(const std::optional<long long>& units) {
    return units ? JsonNumber(static_cast<double>(*units) / 100000.0) : std::string("null");
}

std::string CsvIndex(const std::optional<long long>& units) {
    // A missing value is an empty cell, so the row keeps its number of columns.
    if (!units) return std::string();
    std::string text = FormatIndexValue(*units);
    text.pop_back();  // the "%"
    return text;
}

// Day 0 stands for no date and must not reach FormatDate.
std::string DateOrEmpty(DayNumber date) {
    return date != 0 ? FormatDate(date) : std::string();
}

}  // namespace

// Checks the words and which options go together, loads the mortgage, lays the given options over
// the default terms, computes, and writes the result in the chosen format. The first failure is
// returned at once, and `out` is written only after the computation has succeeded.
std::optional<Failure> ArmCommand(Arguments& args, std::string& out) {
    if (auto failure = CheckWords(args, kRules)) return failure;
    if (args.positional.size() > 1) return Failure{kUsageError, "unexpected argument " + args.positional[1]};
    if (auto failure = ReadFormat(args)) return failure;
    // The first missing option in this order is the one named: with only --every given, the
    // message asks for --first-change.
    for (const char* name : {"--first-change", "--every", "--margin", "--periodic-cap"})
        if (!Has(args, name)) return Failure{kUsageError, std::string("arm needs ") + name};
    // Tested before the pair check below, so --initial-cap with a lone --first-min is told that
    // the two forms exclude each other, not that --first-max is missing.
    if (Has(args, "--initial-cap") && (Has(args, "--first-min") || Has(args, "--first-max")))
        return Failure{kUsageError, "give --initial-cap or --first-min and --first-max, not both"};
    // Unequal means exactly one of the two was given; both or neither passes.
    if (Has(args, "--first-min") != Has(args, "--first-max"))
        return Failure{kUsageError, "--first-min and --first-max go together"};
    if (Has(args, "--lifetime-cap") && Has(args, "--lifetime-max"))
        return Failure{kUsageError, "give --lifetime-cap or --lifetime-max, not both"};
    // Each option present adds one, so a sum above 1 is a conflict. A sum of 0 is allowed and
    // leaves the default mode and index value.
    const int modes = static_cast<int>(Has(args, "--index")) + static_cast<int>(Has(args, "--index-file")) +
                      static_cast<int>(Has(args, "--worst")) + static_cast<int>(Has(args, "--best"));
    if (modes > 1) return Failure{kUsageError, "give one of --index, --index-file, --worst and --best"};
    if (Has(args, "--lookback") && !Has(args, "--index-file"))
        return Failure{kUsageError, "--lookback goes with --index-file"};

    Mortgage mortgage;
    if (auto failure = LoadMortgage(args.positional, mortgage)) return failure;
    // The defaults depend on the mortgage, so it has to be loaded first. Each reading below
    // overwrites its field only when its option was given.
    ArmTerms terms = DefaultArmTerms(mortgage);
    if (auto failure = Count(args, "--first-change", terms.FirstChange)) return failure;
    if (auto failure = Count(args, "--every", terms.Every)) return failure;
    if (auto failure = Rate(args, "--margin", terms.Margin)) return failure;
    if (auto failure = Rate(args, "--initial-cap", terms.FirstCap)) return failure;
    // Looking at --first-min alone is enough, since the pair check has made sure that --first-max
    // comes with it.
    terms.FirstAsBounds = Has(args, "--first-min");
    if (auto failure = Rate(args, "--first-min", terms.FirstMin)) return failure;
    if (auto failure = Rate(args, "--first-max", terms.FirstMax)) return failure;
    if (auto failure = Rate(args, "--periodic-cap", terms.PeriodicCap)) return failure;
    if (auto failure = Rate(args, "--lifetime-cap", terms.LifetimeCap)) return failure;
    // Says which of LifetimeCap and LifetimeMax counts; the other keeps its default.
    terms.LifetimeAsMax = Has(args, "--lifetime-max");
    if (auto failure = Rate(args, "--lifetime-max", terms.LifetimeMax)) return failure;
    if (Has(args, "--floor")) {
        // Floor is optional, and a floor of 0 differs from none, so the value is read into a local
        // and stored only once it is valid.
        int floor = 0;
        if (auto failure = Rate(args, "--floor", floor)) return failure;
        terms.Floor = floor;
    }
    if (Has(args, "--round")) {
        const std::string& round = args.options.at("--round");
        if (round == "nearest")
            terms.Rounding = ArmRounding::Nearest;
        else if (round == "up")
            terms.Rounding = ArmRounding::Up;
        else if (round == "down")
            terms.Rounding = ArmRounding::Down;
        else if (round == "none")
            terms.Rounding = ArmRounding::None;
        else
            return Failure{kUsageError, "--round " + round + ": use nearest, up, down or none"};
    }
    if (Has(args, "--index")) {
        int index = 0;
        if (auto failure = Rate(args, "--index", index)) return failure;
        // The option is read to the thousandth like the other rates, then scaled to the finer
        // units of IndexValue. The mode is not touched here.
        terms.IndexValue = static_cast<long long>(index) * kIndexUnitsPerThousandth;
    }
    // At most one of --worst, --best and --index-file can be present by now, so the order of these
    // three tests does not matter.
    if (Has(args, "--worst")) terms.Mode = ArmIndexMode::Worst;
    if (Has(args, "--best")) terms.Mode = ArmIndexMode::Best;
    if (Has(args, "--index-file")) {
        terms.Mode = ArmIndexMode::History;
        if (auto failure = Count(args, "--lookback", terms.LookBackDays)) return failure;
        const IndexHistory history = LoadIndexHistory(args.options.at("--index-file"));
        // The loader's message goes out as it is, with no option name in front, and Points is
        // taken only when there is no problem.
        if (history.Problem) return Failure{kBadInput, *history.Problem};
        terms.History = history.Points;
    }

    const AdjustableRateResult result = ComputeAdjustableRate(mortgage, terms);
    // The core names a control of the dialog; OptionOf turns it into what was typed, so a refusal
    // about arm::kEvery begins with "--every: ".
    if (result.Problem)
        return Failure{kBadInput, OptionOf(result.Problem->Control, terms) + ": " + result.Problem->Message.text};

    // The case for the chosen mode supplies the changes and main totals. The worst and best cases'
    // interest is reported beside it whatever the mode.
    const ArmCase& c = result.Chosen;
    if (args.format == Format::Json) {
        std::string changes = "[";
        for (std::size_t k = 0; k < c.Changes.size(); ++k) {
            const ArmChange& change = c.Changes[k];
            // The separator goes before each entry, a comma from the second on, so no comma trails
            // after the last.
            changes += std::string(k == 0 ? "\n" : ",\n") + "    {\"payment\": " + JsonNumber(change.Payment) +
                       ", \"date\": " + JsonString(FormatDate(change.ChangeDate)) + ", \"index_date\": " +
                       (change.IndexDate != 0 ? JsonString(FormatDate(change.IndexDate)) : std::string("null")) +
                       ", \"index\": " + JsonIndex(change.Index) +
                       ", \"fully_indexed\": " + JsonIndex(change.FullyIndexed) +
                       ", \"rate\": " + JsonRate(change.Rate) + ", \"payment_amount\": " +
                       (change.PaymentAmount > 0.0 ? JsonMoney(change.PaymentAmount) : std::string("null")) + "}";
        }
        // With no changes this gives "[]" on one line; otherwise the bracket closes on a line of
        // its own.
        changes += c.Changes.empty() ? "]" : "\n  ]";
        std::string ranges = "[";
        for (std::size_t k = 0; k < result.Ranges.size(); ++k) {
            const ArmRange& r = result.Ranges[k];
            ranges += std::string(k == 0 ? "\n" : ",\n") + "    {\"from_year\": " + JsonNumber(r.FromYear) +
                      ", \"to_year\": " + JsonNumber(r.ToYear) + ", \"lowest\": " + JsonMoney(r.Lowest) +
                      ", \"highest\": " + JsonMoney(r.Highest) + "}";
        }
        ranges += result.Ranges.empty() ? "]" : "\n  ]";
        out = JsonObject({{"changes", changes},
                          {"highest_payment", JsonMoney(c.HighestPayment)},
                          {"highest_payment_from", JsonNumber(c.HighestFrom)},
                          {"total_interest", JsonMoney(c.TotalInterest)},
                          {"paid_off_with", c.PaidOffWith > 0 ? JsonNumber(c.PaidOffWith) : std::string("null")},
                          {"worst_case_total_interest", JsonMoney(result.Worst.TotalInterest)},
                          {"best_case_total_interest", JsonMoney(result.Best.TotalInterest)},
                          {"ranges", ranges}}) +
              "\n";
    } else if (args.format == Format::Csv) {
        // Three tables, an empty line apart: the changes, the ranges and the totals.
        out = CsvLine({"payment", "date", "index_date", "index", "fully_indexed", "rate", "payment_amount"});
        for (const ArmChange& change : c.Changes) {
            std::string rate = FormatArmRate(change.Rate);
            // Drops the percent sign, as CsvIndex does, so that the cell is a plain number.
            rate.pop_back();
            out += CsvLine({FormatCount(change.Payment), FormatDate(change.ChangeDate), DateOrEmpty(change.IndexDate),
                            CsvIndex(change.Index), CsvIndex(change.FullyIndexed), rate,
                            change.PaymentAmount > 0.0 ? CsvMoney(change.PaymentAmount) : std::string()});
        }
        out += "\n" + CsvLine({"from_year", "to_year", "lowest", "highest"});
        for (const ArmRange& r : result.Ranges)
            out += CsvLine({FormatCount(r.FromYear), FormatCount(r.ToYear), CsvMoney(r.Lowest), CsvMoney(r.Highest)});
        out += "\n" + CsvLine({"highest_payment", "highest_payment_from", "total_interest", "paid_off_with",
                               "worst_case_total_interest", "best_case_total_interest"});
        // A single row of totals. With no payoff payment the fourth cell is empty, which keeps the
        // later totals under their headings.
        out += CsvLine({CsvMoney(c.HighestPayment), FormatCount(c.HighestFrom), CsvMoney(c.TotalInterest),
                        c.PaidOffWith > 0 ? FormatCount(c.PaidOffWith) : std::string(),
                        CsvMoney(result.Worst.TotalInterest), CsvMoney(result.Best.TotalInterest)});
    } else {
        // The report is appended line by line, so whatever the caller left in `out` must go first;
        // the other two formats assign to it instead.
        out.clear();
        for (const std::string& line : AdjustableRateReportLines(result)) out += line + "\n";
    }
    return std::nullopt;
}

}  // namespace qm::cli
