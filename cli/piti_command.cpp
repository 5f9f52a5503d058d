// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/piti_command.h"

#include <optional>
#include <utility>

#include "core/calculators/piti.h"
#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm::cli {

namespace {

// Builds the PITI estimate by laying the command line over the values that PitiFromMortgage
// derives from the loaded mortgage. Number and Mode write to their target only when the option is
// present and valid, so an omitted option keeps the derived value. The summary is computed once,
// after the overrides and the rounding of the taxable value, and all three formats print from it.
// The first failure ends the command before out is touched.
constexpr double kMaxCost = 999999999.99;

const OptionRules kRules{{"--taxes", "--insurance", "--taxes-in", "--insurance-in", "--value", "--format"}, "piti"};

// A value read as the PITI dialog's field reads it ("1,200", "$120,000"), within low .. high.
std::optional<Failure> Number(const Arguments& args, const std::string& name, double low, double high, double& value) {
    if (!args.options.contains(name)) return std::nullopt;
    double number = 0.0;
    if (auto failure = FieldOption(args, name, number)) return failure;
    // Both limits are included: for --taxes, 0 and 999999999.99 pass and 1000000000 is refused.
    // The caller's value is set only after this test, so a refused number never reaches it.
    if (number < low || number > high)
        return Failure{kBadInput, name + " " + args.options.at(name) + ": use " + FormatFixed(low, 2) + " to " +
                                      FormatFixed(high, 2)};
    value = number;
    return std::nullopt;
}

std::optional<Failure> Mode(const Arguments& args, const std::string& name, CostMode& mode) {
    const auto found = args.options.find(name);
    if (found == args.options.end()) return std::nullopt;
    // The words are matched exactly, so "Percent" or "%" is a usage error and the mode stays as it
    // was.
    if (found->second == "percent")
        mode = CostMode::PercentPerYear;
    else if (found->second == "dollars")
        mode = CostMode::DollarsPerYear;
    else
        return Failure{kUsageError, name + " " + found->second + ": use percent or dollars"};
    return std::nullopt;
}

}  // namespace

std::optional<Failure> PitiCommand(Arguments& args, std::string& out) {
    if (auto failure = CheckWords(args, kRules)) return failure;
    if (args.positional.size() > 1) return Failure{kUsageError, "unexpected argument " + args.positional[1]};
    if (auto failure = ReadFormat(args)) return failure;

    Mortgage mortgage;
    if (auto failure = LoadMortgage(args.positional, mortgage)) return failure;
    PitiValues values = PitiFromMortgage(mortgage);
    if (auto failure = Number(args, "--taxes", 0.0, kMaxCost, values.Taxes)) return failure;
    if (auto failure = Number(args, "--insurance", 0.0, kMaxCost, values.Insurance)) return failure;
    // The mode only says how the figure is read; nothing is converted here. Given without --taxes,
    // it puts the starting figure itself under the other unit.
    if (auto failure = Mode(args, "--taxes-in", values.TaxesMode)) return failure;
    if (auto failure = Mode(args, "--insurance-in", values.InsuranceMode)) return failure;
    if (auto failure = Number(args, "--value", kMinPrincipal, kMaxPrincipal, values.TaxableValue)) return failure;
    // The taxable value counts in whole cents, as the dialog's field shows it.
    values.TaxableValue = RoundToCents(values.TaxableValue);

    const PitiSummary summary = ComputePitiSummary(values);
    if (args.format == Format::Json) {
        out = "{\n  \"principal_and_interest\": " + JsonMoney(summary.PrincipalAndInterest) +
              ",\n  \"taxes\": " + JsonMoney(summary.Taxes) + ",\n  \"insurance\": " + JsonMoney(summary.Insurance) +
              ",\n  \"total\": " + JsonMoney(summary.Total) + "\n}\n";
    } else if (args.format == Format::Csv) {
        out = "principal_and_interest,taxes,insurance,total\n" + CsvMoney(summary.PrincipalAndInterest) + "," +
              CsvMoney(summary.Taxes) + "," + CsvMoney(summary.Insurance) + "," + CsvMoney(summary.Total) + "\n";
    } else {
        // The summary's own texts, under its heading.
        const std::pair<int, const char*> labels[] = {
            {7049, "Principal and Interest:"}, {7050, "Taxes:"}, {7051, "Insurance:"}, {7052, "Total PITI:"}};
        const Figures figures = PitiSummaryFigures(values, summary);
        out.clear();
        // The order of the printed lines comes from figures, not from the labels table. Control
        // 7141 holds the heading and is printed without a label; a figure whose control is in
        // neither place is left out.
        for (const Figure& figure : figures) {
            if (figure.control == 7141) {
                out += figure.text + "\n";
                continue;
            }
            for (const auto& [control, label] : labels) {
                if (control != figure.control) continue;
                const std::string text = label;
                // Pads the label to 24 characters: "Taxes:" has 6 and gets 18 spaces, "Principal
                // and Interest:" has 23 and gets one. A label must not exceed 24, because the
                // unsigned subtraction would wrap to a huge count.
                out += text + std::string(24 - text.size(), ' ') + figure.text + "\n";
            }
        }
    }
    return std::nullopt;
}

}  // namespace qm::cli
