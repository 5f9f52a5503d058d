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

const OptionRules kRules{{"--after", "--rate", "--frequency", "--payments", "--costs", "--points", "--rolled-in",
                          "--cash-out", "--keep-payment", "--years", "--discount", "--format"},
                         "refinance-cost",
                         false,
                         1};

// A whole number when given; the range is the core's to check.
std::optional<Failure> Count(const Arguments& args, const std::string& name, std::optional<int>& value) {
    if (!args.options.contains(name)) return std::nullopt;
    int number = 0;
    if (auto failure = CountOption(args, name, number)) return failure;
    value = number;
    return std::nullopt;
}

std::optional<Failure> AmountOption(const Arguments& args, const std::string& name, double& value) {
    if (!args.options.contains(name)) return std::nullopt;
    // Read as the dialog's fields read theirs: "$1,200" is 1200, "-0" is 0, "4,5" is refused.
    return FieldOption(args, name, value);
}

std::string BreakEvenDate(int payment, DayNumber date) {
    return payment > 0 ? FormatDate(date) : std::string();
}

}  // namespace

const char* const kRefinanceCostUsageLine =
    "usage: quillmont-cli refinance-cost [FILE] --after P --rate R [--frequency K] [--payments N] [--costs C] "
    "[--points PCT] [--rolled-in] [--cash-out X] [--keep-payment] [--years H] [--discount D] "
    "[--format text|csv|json]\n";

std::optional<Failure> RefinanceCostCommand(Arguments& args, std::string& out) {
    if (auto failure = CheckWords(args, kRules)) return failure;
    if (auto failure = ReadFormat(args)) return failure;
    if (!args.options.contains("--after")) return Failure{kUsageError, "refinance-cost needs --after"};
    if (!args.options.contains("--rate")) return Failure{kUsageError, "refinance-cost needs --rate"};

    RefinanceCostInputs in;
    double rate = 0.0;
    if (auto failure = AmountOption(args, "--rate", rate)) return failure;
    in.ratePercent = rate;
    if (auto failure = Count(args, "--after", in.afterPayment)) return failure;
    if (auto failure = Count(args, "--frequency", in.paymentsPerYear)) return failure;
    if (auto failure = Count(args, "--payments", in.numberPayments)) return failure;
    if (auto failure = Count(args, "--years", in.horizonYears)) return failure;
    if (auto failure = AmountOption(args, "--costs", in.closingCosts)) return failure;
    if (auto failure = AmountOption(args, "--points", in.pointsPercent)) return failure;
    if (auto failure = AmountOption(args, "--cash-out", in.cashOut)) return failure;
    if (auto failure = AmountOption(args, "--discount", in.discountPercent)) return failure;
    in.rolledIn = args.options.contains("--rolled-in");
    in.keepPayment = args.options.contains("--keep-payment");

    Mortgage mortgage;
    if (auto failure = LoadMortgage(args.positional, mortgage)) return failure;
    // --after is required, so the date of today is never consulted.
    const RefinanceCost r = ComputeRefinanceCost(mortgage, in, 0);
    if (r.error) return Failure{kBadInput, r.error->caption + " " + r.error->text};

    const std::string trueDate = BreakEvenDate(r.trueBreakEven, r.trueBreakEvenDate);
    if (args.format == Format::Json) {
        const auto loan = [](const LoanCostFigures& f) {
            return JsonObject({{"cost", JsonMoney(f.cost)},
                               {"interest", JsonMoney(f.interest)},
                               {"balance_left", JsonMoney(f.balanceLeft)}},
                              "  ");
        };
        out = JsonObject({{"balance", JsonMoney(r.balance)},
                          {"refinance_date", JsonString(FormatDate(r.refinanceDate))},
                          {"new_principal", JsonMoney(r.newPrincipal)},
                          {"points", JsonMoney(r.points)},
                          {"cash_costs", JsonMoney(r.cashAtClosing)},
                          {"current_payment", JsonMoney(r.current.payment)},
                          {"new_payment", JsonMoney(r.next.payment)},
                          {"horizon_date", JsonString(FormatDate(r.horizonDate))},
                          {"current", loan(r.current)},
                          {"new", loan(r.next)},
                          {"advantage", JsonMoney(r.advantage)},
                          {"cash_break_even_payment", FormatCount(r.cashBreakEven)},
                          {"true_break_even_payment", FormatCount(r.trueBreakEven)},
                          {"true_break_even_date", JsonString(trueDate)}}) +
              "\n";
    } else if (args.format == Format::Csv) {
        out = CsvLine({"balance", "refinance_date", "new_principal", "points", "cash_costs", "current_payment",
                       "new_payment", "horizon_date", "current_cost", "current_interest", "current_balance_left",
                       "new_cost", "new_interest", "new_balance_left", "advantage", "cash_break_even_payment",
                       "true_break_even_payment", "true_break_even_date"}) +
              CsvLine({CsvMoney(r.balance), FormatDate(r.refinanceDate), CsvMoney(r.newPrincipal), CsvMoney(r.points),
                       CsvMoney(r.cashAtClosing), CsvMoney(r.current.payment), CsvMoney(r.next.payment),
                       FormatDate(r.horizonDate), CsvMoney(r.current.cost), CsvMoney(r.current.interest),
                       CsvMoney(r.current.balanceLeft), CsvMoney(r.next.cost), CsvMoney(r.next.interest),
                       CsvMoney(r.next.balanceLeft), CsvMoney(r.advantage), FormatCount(r.cashBreakEven),
                       FormatCount(r.trueBreakEven), trueDate});
    } else {
        for (const std::string& line : r.reportLines) out += line + "\n";
    }
    return std::nullopt;
}

}  // namespace qm::cli
