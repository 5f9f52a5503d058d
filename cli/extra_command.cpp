// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/extra_command.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/calculators/extra_payments.h"
#include "core/engine/text_forms.h"

namespace qm::cli {

namespace {

// Works out what extra payments do to a mortgage and writes the comparison as text, CSV or JSON.
// ExtraCommand checks the words and the format, loads the mortgage, has ReadScenario lay the
// options over that mortgage's default scenario, and gives both to ComputeExtraPayments. The
// result then goes to JsonText, CsvText or PlainText. The JSON and CSV forms carry the same
// figures, so a figure added to one belongs in the other as well.
const OptionRules kRules{{"--amount", "--from", "--to", "--every", "--lump", "--recast", "--two-weekly", "--biweekly",
                          "--value", "--insurance", "--format"},
                         "extra",
                         false,
                         1};

// An amount or percent read as the dialog's field reads it (see CheckFieldText): "$1,200" is
// 1200, "-0" is 0 and a decimal comma is refused. `read` rounds as the field shows it.
std::optional<Failure> Money(const Arguments& args, const std::string& name, double& value,
                             double (*read)(std::string) = ReadMoneyField) {
    // A missing option leaves the value alone, so the scenario's default stands.
    const auto found = args.options.find(name);
    if (found == args.options.end()) return std::nullopt;
    if (auto failure = CheckFieldText(name + " " + found->second, found->second)) return failure;
    value = read(found->second);
    return std::nullopt;
}

// Tests for the option first because CountOption throws when the name is missing.
std::optional<Failure> Count(const Arguments& args, const std::string& name, int& value) {
    if (!args.options.contains(name)) return std::nullopt;
    return CountOption(args, name, value);
}

std::string Column(const ScheduleFigures& f, std::string_view indent) {
    return JsonObject({{"payment", JsonMoney(f.Payment)},
                       {"payoff_payment", JsonNumber(f.PayoffPayment)},
                       {"payoff_date", JsonString(FormatDate(f.PayoffDate))},
                       {"total_interest", JsonMoney(f.TotalInterest)},
                       {"total_extra", JsonMoney(f.TotalExtra)},
                       {"total_paid", JsonMoney(f.TotalPaid)}},
                      indent);
}

// A payment number of 0 means there is no such payment, so its date would mean nothing and is left
// empty.
std::string DateOrEmpty(int payment, DayNumber date) {
    return payment > 0 ? FormatDate(date) : std::string();
}

std::string InsuranceJson(const InsuranceFigures& f, std::string_view indent) {
    return JsonObject({{"premium", JsonMoney(f.Premium)},
                       {"ask_after_payment", JsonNumber(f.AskAfter)},
                       {"ask_after_date", JsonString(DateOrEmpty(f.AskAfter, f.AskDate))},
                       {"ends_after_payment", JsonNumber(f.EndsAfter)},
                       {"ends_after_date", JsonString(DateOrEmpty(f.EndsAfter, f.EndsDate))},
                       {"premiums_paid", JsonMoney(f.PremiumsPaid)}},
                      indent);
}

// The scenario the options give, from the mortgage's defaults.
std::optional<Failure> ReadScenario(const Arguments& args, const Mortgage& mortgage, ExtraScenario& scenario) {
    const bool value = args.options.count("--value") > 0;
    // Must come before the readers below: each one overwrites only what its option names, and an
    // assignment after them would undo their work.
    scenario = DefaultScenario(mortgage);
    if (auto failure = Money(args, "--amount", scenario.Amount)) return failure;
    if (auto failure = Count(args, "--from", scenario.FromPayment)) return failure;
    if (auto failure = Count(args, "--to", scenario.ToPayment)) return failure;
    if (auto failure = Count(args, "--every", scenario.Every)) return failure;
    // Goes through the words and not the map, because --lump may be repeated and the map keeps
    // only the last one. Lump sums are added in the order written.
    for (const Word& word : args.words) {
        if (!word.option || word.text != "--lump") continue;
        // CheckWords has already refused a --lump without a value, so there is one to read here.
        const std::string& text = *word.value;
        const auto at = text.find('@');
        if (at == std::string::npos) return Failure{kBadInput, "--lump " + text + ": use AMOUNT@PAYMENT, as 10000@12"};
        // "10000@12" splits into the amount "10000" and the payment "12". Each part is checked on
        // its own, but the message shows the whole option as typed.
        const std::string amount = text.substr(0, at);
        const std::string payment = text.substr(at + 1);
        if (auto failure = CheckFieldText("--lump " + text, amount)) return failure;
        if (auto failure = CheckCountText("--lump " + text, payment)) return failure;
        scenario.LumpSums.push_back(
            {ReadMoneyField(amount), static_cast<int>(std::min<long>(ReadCountField(payment), kMaxCountOption))});
    }
    scenario.Recast = args.options.count("--recast") > 0;
    // "--biweekly" is the older spelling.
    scenario.TwoWeekly = args.options.contains("--two-weekly") || args.options.contains("--biweekly");
    if (value) {
        scenario.Insurance = true;
        if (auto failure = Money(args, "--value", scenario.HomeValue)) return failure;
        // The premium is a percent, so it is read with ReadNumberField in place of the default
        // money reader. ExtraCommand has already made sure that --value and --insurance come
        // together.
        if (auto failure = Money(args, "--insurance", scenario.PremiumPercent, ReadNumberField)) return failure;
    }
    return std::nullopt;
}

std::string JsonText(const ExtraPaymentsResult& result, const ExtraScenario& scenario) {
    std::vector<std::pair<std::string, std::string>> fields{{"as_is", Column(result.AsIs, "  ")},
                                                            {"with_extra", Column(result.WithExtra, "  ")},
                                                            {"interest_saved", JsonMoney(result.InterestSaved)},
                                                            {"payments_saved", JsonNumber(result.PaymentsSaved)}};
    // The key appears whenever a recast was asked for, so scripts can count on it; it is null when
    // RecastFrom is 0, as there is then no recast payment to show.
    if (scenario.Recast)
        fields.push_back({"payment_after_recast", result.WithExtra.RecastFrom > 0
                                                      ? JsonMoney(result.WithExtra.PaymentAfterRecast)
                                                      : std::string("null")});
    // Testing one of the two figures stands for both: ComputeExtraPayments has to set them
    // together, since the second is read without a test of its own.
    if (result.InsuranceAsIs)
        fields.push_back({"insurance", JsonObject({{"as_is", InsuranceJson(*result.InsuranceAsIs, "    ")},
                                                   {"with_extra", InsuranceJson(*result.InsuranceWithExtra, "    ")}},
                                                  "  ")});
    return JsonObject(fields) + "\n";
}

// Writes one line of names and one of values. The two lists grow side by side and match by
// position only, so every name added needs its cell at the same place. The recast and insurance
// columns appear only when the scenario has them.
std::string CsvText(const ExtraPaymentsResult& result, const ExtraScenario& scenario) {
    std::vector<std::string> names, cells;
    // The pairs hold pointers so that the same code serves both schedules without copying their
    // figures; the prefix keeps the names apart, as in "as_is_payment" and "with_extra_payment".
    for (const auto& [prefix, f] : {std::pair<std::string, const ScheduleFigures*>{"as_is_", &result.AsIs},
                                    std::pair<std::string, const ScheduleFigures*>{"with_extra_", &result.WithExtra}}) {
        for (const char* name :
             {"payment", "payoff_payment", "payoff_date", "total_interest", "total_extra", "total_paid"})
            names.push_back(prefix + name);
        cells.insert(cells.end(), {CsvMoney(f->Payment), FormatCount(f->PayoffPayment), FormatDate(f->PayoffDate),
                                   CsvMoney(f->TotalInterest), CsvMoney(f->TotalExtra), CsvMoney(f->TotalPaid)});
    }
    names.insert(names.end(), {"interest_saved", "payments_saved"});
    cells.insert(cells.end(), {CsvMoney(result.InterestSaved), FormatCount(result.PaymentsSaved)});
    if (scenario.Recast) {
        names.push_back("payment_after_recast");
        // An empty cell plays the part that null has in the JSON form.
        cells.push_back(result.WithExtra.RecastFrom > 0 ? CsvMoney(result.WithExtra.PaymentAfterRecast) : "");
    }
    if (result.InsuranceAsIs) {
        for (const auto& [prefix, f] :
             {std::pair<std::string, const InsuranceFigures*>{"insurance_as_is_", &*result.InsuranceAsIs},
              std::pair<std::string, const InsuranceFigures*>{"insurance_with_extra_", &*result.InsuranceWithExtra}}) {
            for (const char* name : {"premium", "ask_after_payment", "ask_after_date", "ends_after_payment",
                                     "ends_after_date", "premiums_paid"})
                names.push_back(prefix + name);
            cells.insert(cells.end(), {CsvMoney(f->Premium), FormatCount(f->AskAfter),
                                       DateOrEmpty(f->AskAfter, f->AskDate), FormatCount(f->EndsAfter),
                                       DateOrEmpty(f->EndsAfter, f->EndsDate), CsvMoney(f->PremiumsPaid)});
        }
    }
    return CsvLine(names) + CsvLine(cells);
}

// The report's results, without the balance of every payment.
std::string PlainText(const ExtraPaymentsResult& result) {
    std::string out;
    for (const std::string& line : ExtraPaymentsReportLines(result)) {
        // rfind with position 0 tests only the start of the line. The words must match the
        // report's own heading; if that heading changes, the loop no longer stops and the balances
        // are printed too.
        if (line.rfind("Balance after each payment", 0) == 0) break;
        out += line + "\n";
    }
    while (out.size() >= 2 && out[out.size() - 2] == '\n') out.pop_back();
    return out;
}

}  // namespace

std::optional<Failure> ExtraCommand(Arguments& args, std::string& out) {
    if (auto failure = CheckWords(args, kRules)) return failure;
    if (auto failure = ReadFormat(args)) return failure;
    // Comparing the two tests for inequality catches either option given alone, while both or
    // neither pass.
    if ((args.options.count("--value") > 0) != (args.options.count("--insurance") > 0))
        return Failure{kUsageError, "--value and --insurance go together"};
    Mortgage mortgage;
    if (auto failure = LoadMortgage(args.positional, mortgage)) return failure;
    ExtraScenario scenario;
    // Needs the loaded mortgage, because the scenario's defaults come from it.
    if (auto failure = ReadScenario(args, mortgage, scenario)) return failure;

    const ExtraPaymentsResult result = ComputeExtraPayments(mortgage, scenario);
    // A scenario the calculation refuses is bad input and not a usage error, and nothing has been
    // written to the output by then.
    if (result.Problem) return Failure{kBadInput, result.Problem->Message.text};
    out = args.format == Format::Json  ? JsonText(result, scenario)
          : args.format == Format::Csv ? CsvText(result, scenario)
                                       : PlainText(result);
    return std::nullopt;
}

}  // namespace qm::cli
