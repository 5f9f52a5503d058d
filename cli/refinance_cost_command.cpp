// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/refinance_cost_command.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/calculators/refinance_cost.h"
#include "core/engine/mortgage.h"
#include "core/engine/text_forms.h"

namespace qm::cli {

namespace {

// Turns the command's options into RefinanceCostInputs, has ComputeRefinanceCost work on them with
// the loaded mortgage, and writes the result as JSON, CSV or report lines. An option that is left
// out leaves its input as RefinanceCostInputs sets it, so the defaults belong to the core and not
// to this command. Option errors are found before the mortgage is loaded, and a refusal by the
// core comes back as bad input. An option added to these rules also has to be read in
// RefinanceCostCommand and named in the usage line.
const OptionRules kRules{{"--after", "--rate", "--frequency", "--payments", "--costs", "--points", "--rolled-in",
                          "--cash-out", "--keep-payment", "--years", "--discount", "--format"},
                         "refinance-cost",
                         false,
                         1};

// A whole number when given; the range is the core's to check.
std::optional<Failure> Count(const Arguments& args, const std::string& name, std::optional<int>& value) {
    // An option left out keeps the optional as it was, so the core can tell "not given" from any
    // number, 0 included.
    if (!args.options.contains(name)) return std::nullopt;
    // The number is read into a local first, so a refused value never reaches the caller's
    // optional.
    int number = 0;
    if (auto failure = CountOption(args, name, number)) return failure;
    value = number;
    return std::nullopt;
}

// Reads an amount or a percentage into value, which keeps its default when the option is absent.
std::optional<Failure> AmountOption(const Arguments& args, const std::string& name, double& value) {
    if (!args.options.contains(name)) return std::nullopt;
    // Read as the dialog's fields read theirs: "$1,200" is 1200, "-0" is 0, "4,5" is refused.
    return FieldOption(args, name, value);
}

// A payment number of 0 or less stands for no break-even, so there is no date to show. The result
// is then an empty string in JSON and an empty field in CSV, beside the payment number itself.
std::string BreakEvenDate(int payment, DayNumber date) {
    return payment > 0 ? FormatDate(date) : std::string();
}

}  // namespace

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header is what lets other files link to it.
const char* const kRefinanceCostUsageLine =
    "usage: quillmont-cli refinance-cost [FILE] --after P --rate R [--frequency K] [--payments N] [--costs C] "
    "[--points PCT] [--rolled-in] [--cash-out X] [--keep-payment] [--years H] [--discount D] "
    "[--format text|csv|json]\n";

std::optional<Failure> RefinanceCostCommand(Arguments& args, std::string& out) {
    if (auto failure = CheckWords(args, kRules)) return failure;
    if (auto failure = ReadFormat(args)) return failure;
    // The two required options are tested before any value is read, so leaving one out is a usage
    // error whatever the other options hold.
    if (!args.options.contains("--after")) return Failure{kUsageError, "refinance-cost needs --after"};
    if (!args.options.contains("--rate")) return Failure{kUsageError, "refinance-cost needs --rate"};

    RefinanceCostInputs in;
    // AmountOption fills a double, so the rate passes through a local one. The option is known to
    // be present by now, so the initial 0.0 never stands in for a missing rate.
    double rate = 0.0;
    if (auto failure = AmountOption(args, "--rate", rate)) return failure;
    in.RatePercent = rate;
    if (auto failure = Count(args, "--after", in.AfterPayment)) return failure;
    if (auto failure = Count(args, "--frequency", in.PaymentsPerYear)) return failure;
    if (auto failure = Count(args, "--payments", in.NumberPayments)) return failure;
    if (auto failure = Count(args, "--years", in.HorizonYears)) return failure;
    if (auto failure = AmountOption(args, "--costs", in.ClosingCosts)) return failure;
    if (auto failure = AmountOption(args, "--points", in.PointsPercent)) return failure;
    if (auto failure = AmountOption(args, "--cash-out", in.CashOut)) return failure;
    if (auto failure = AmountOption(args, "--discount", in.DiscountPercent)) return failure;
    // Switches count by their presence alone; no value is read for them.
    in.RolledIn = args.options.contains("--rolled-in");
    in.KeepPayment = args.options.contains("--keep-payment");

    Mortgage mortgage;
    if (auto failure = LoadMortgage(args.positional, mortgage)) return failure;
    // --after is required, so the date of today is never consulted.
    const RefinanceCostResult r = ComputeRefinanceCost(mortgage, in, 0);
    if (r.Problem) return Failure{kBadInput, r.Problem->Message.caption + " " + r.Problem->Message.text};

    // Worked out once because both JSON and CSV need it; the text report takes its lines straight
    // from the result.
    const std::string trueDate = BreakEvenDate(r.TrueBreakEven, r.TrueBreakEvenDate);
    if (args.format == Format::Json) {
        // Formats one loan's figures as a nested object, used for the current and the new loan
        // alike so that both have the same keys. The two spaces indent it inside the outer object.
        const auto loan = [](const LoanCostFigures& f) {
            return JsonObject({{"cost", JsonMoney(f.Cost)},
                               {"interest", JsonMoney(f.Interest)},
                               {"balance_left", JsonMoney(f.BalanceLeft)}},
                              "  ");
        };
        out = JsonObject({{"balance", JsonMoney(r.Balance)},
                          {"refinance_date", JsonString(FormatDate(r.RefinanceDate))},
                          {"new_principal", JsonMoney(r.NewPrincipal)},
                          {"points", JsonMoney(r.Points)},
                          {"cash_costs", JsonMoney(r.CashAtClosing)},
                          {"current_payment", JsonMoney(r.Current.Payment)},
                          {"new_payment", JsonMoney(r.Next.Payment)},
                          {"horizon_date", JsonString(FormatDate(r.HorizonDate))},
                          {"current", loan(r.Current)},
                          {"new", loan(r.Next)},
                          {"advantage", JsonMoney(r.Advantage)},
                          {"cash_break_even_payment", FormatCount(r.CashBreakEven)},
                          {"true_break_even_payment", FormatCount(r.TrueBreakEven)},
                          {"true_break_even_date", JsonString(trueDate)}}) +
              "\n";
    } else if (args.format == Format::Csv) {
        // The header and the row are separate lists matched by position, 18 fields each, so a
        // column has to be added at the same place in both. The nested JSON objects are flattened
        // here into current_ and new_ columns.
        out = CsvLine({"balance", "refinance_date", "new_principal", "points", "cash_costs", "current_payment",
                       "new_payment", "horizon_date", "current_cost", "current_interest", "current_balance_left",
                       "new_cost", "new_interest", "new_balance_left", "advantage", "cash_break_even_payment",
                       "true_break_even_payment", "true_break_even_date"}) +
              CsvLine({CsvMoney(r.Balance), FormatDate(r.RefinanceDate), CsvMoney(r.NewPrincipal), CsvMoney(r.Points),
                       CsvMoney(r.CashAtClosing), CsvMoney(r.Current.Payment), CsvMoney(r.Next.Payment),
                       FormatDate(r.HorizonDate), CsvMoney(r.Current.Cost), CsvMoney(r.Current.Interest),
                       CsvMoney(r.Current.BalanceLeft), CsvMoney(r.Next.Cost), CsvMoney(r.Next.Interest),
                       CsvMoney(r.Next.BalanceLeft), CsvMoney(r.Advantage), FormatCount(r.CashBreakEven),
                       FormatCount(r.TrueBreakEven), trueDate});
    } else {
        for (const std::string& line : RefinanceCostReportLines(r)) out += line + "\n";
    }
    return std::nullopt;
}

}  // namespace qm::cli
