#include "cli/piti_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "cli/cli.h"
#include "core/calculators/piti.h"
#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "core/files/mortgage_file.h"

namespace qm::cli {

namespace {

constexpr const char* kUsageLine = "usage: quillmont-cli COMMAND [ARGS] [--format text|csv|json] (see --help)\n";
constexpr double kMaxCost = 999999999.99;

const std::vector<std::string> kOptions{"--taxes",        "--insurance", "--taxes-in",
                                        "--insurance-in", "--value",     "--format"};

struct Failure {
    int code;
    std::string message;
};

struct Command {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
};

bool IsOption(const std::string& arg) {
    return arg.size() > 2 && arg.compare(0, 2, "--") == 0;
}

std::optional<Failure> Parse(const std::vector<std::string>& args, Command& command) {
    bool named = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!IsOption(arg)) {
            if (named)
                command.positional.push_back(arg);
            else
                named = true;  // "piti" itself
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        if (const auto equals = arg.find('='); equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        if (std::find(kOptions.begin(), kOptions.end(), name) == kOptions.end())
            return Failure{kUsageError, "option " + name + " does not apply to piti"};
        if (!value) {
            if (i + 1 >= args.size()) return Failure{kUsageError, "option " + name + " needs a value"};
            value = args[++i];
        }
        command.options[name] = *value;
    }
    if (command.positional.size() > 1) return Failure{kUsageError, "unexpected argument " + command.positional[1]};
    return std::nullopt;
}

// A plain decimal number, the whole text of it, within low .. high.
std::optional<Failure> Number(const Command& command, const std::string& name, double low, double high, double& value) {
    const auto found = command.options.find(name);
    if (found == command.options.end()) return std::nullopt;
    const std::string& text = found->second;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    double number = 0.0;
    const auto result = std::from_chars(first, last, number, std::chars_format::fixed);
    if (first == last || result.ec != std::errc() || result.ptr != last || !std::isfinite(number))
        return Failure{kBadInput, name + " " + text + ": not a number"};
    if (number < low || number > high)
        return Failure{kBadInput, name + " " + text + ": use " + FormatFixed(low, 2) + " to " + FormatFixed(high, 2)};
    value = number == 0.0 ? 0.0 : number;  // "-0" is no cost, not a negative one
    return std::nullopt;
}

std::optional<Failure> Mode(const Command& command, const std::string& name, CostMode& mode) {
    const auto found = command.options.find(name);
    if (found == command.options.end()) return std::nullopt;
    if (found->second == "percent")
        mode = CostMode::PercentPerYear;
    else if (found->second == "dollars")
        mode = CostMode::DollarsPerYear;
    else
        return Failure{kUsageError, name + " " + found->second + ": use percent or dollars"};
    return std::nullopt;
}

std::optional<Failure> LoadMortgage(const Command& command, Mortgage& mortgage) {
    SetNewMortgage(mortgage);
    if (!command.positional.empty()) {
        const std::string& path = command.positional[0];
        std::string error;
        switch (ReadMortgageFile("", path, mortgage, &error)) {
            case ReadOutcome::Success:
                break;
            case ReadOutcome::MissingFile:
                return Failure{kBadInput, path + ": cannot open the mortgage file"};
            case ReadOutcome::Unreadable:
                return Failure{kBadInput, path + ": cannot open the mortgage file: " + error};
            case ReadOutcome::NotAMortgage:
                return Failure{kBadInput, path + ": " + kNotAMortgageText};
            case ReadOutcome::BadStartDate:
                return Failure{kBadInput, path + ": " + kBadDateInFileCaption + " " + kBadDateInFileText};
        }
    }
    ComputeSchedule(mortgage);
    return std::nullopt;
}

// Cents as the shortest text that reads back as the same double.
std::string JsonCents(double value) {
    const double cents = RoundToCents(value);
    if (cents == 0.0) return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, cents);
    return std::string(buffer, result.ptr);
}

std::string CsvCents(double value) {
    const double cents = RoundToCents(value);
    return FormatFixed(cents == 0.0 ? 0.0 : cents, 2);
}

std::optional<Failure> Piti(const std::vector<std::string>& args, std::string& out) {
    Command command;
    if (auto failure = Parse(args, command)) return failure;
    std::string format = "text";
    if (const auto found = command.options.find("--format"); found != command.options.end()) format = found->second;
    if (format != "text" && format != "csv" && format != "json")
        return Failure{kUsageError, "unknown format " + format};

    Mortgage mortgage;
    if (auto failure = LoadMortgage(command, mortgage)) return failure;
    PitiValues values = PitiFromMortgage(mortgage);
    if (auto failure = Number(command, "--taxes", 0.0, kMaxCost, values.Taxes)) return failure;
    if (auto failure = Number(command, "--insurance", 0.0, kMaxCost, values.Insurance)) return failure;
    if (auto failure = Mode(command, "--taxes-in", values.TaxesMode)) return failure;
    if (auto failure = Mode(command, "--insurance-in", values.InsuranceMode)) return failure;
    if (auto failure = Number(command, "--value", kMinPrincipal, kMaxPrincipal, values.TaxableValue)) return failure;
    // The taxable value counts in whole cents, as the dialog's field shows it.
    values.TaxableValue = RoundToCents(values.TaxableValue);

    const PitiSummary summary = ComputePitiSummary(values);
    if (format == "json") {
        out = "{\n  \"principal_and_interest\": " + JsonCents(summary.PrincipalAndInterest) +
              ",\n  \"taxes\": " + JsonCents(summary.Taxes) + ",\n  \"insurance\": " + JsonCents(summary.Insurance) +
              ",\n  \"total\": " + JsonCents(summary.Total) + "\n}\n";
    } else if (format == "csv") {
        out = "principal_and_interest,taxes,insurance,total\n" + CsvCents(summary.PrincipalAndInterest) + "," +
              CsvCents(summary.Taxes) + "," + CsvCents(summary.Insurance) + "," + CsvCents(summary.Total) + "\n";
    } else {
        // The summary's own texts, under its heading.
        const std::pair<int, const char*> labels[] = {
            {7049, "Principal and Interest:"}, {7050, "Taxes:"}, {7051, "Insurance:"}, {7052, "Total PITI:"}};
        const Figures figures = PitiSummaryFigures(values, summary);
        out.clear();
        for (const Figure& figure : figures) {
            if (figure.control == 7141) {
                out += figure.text + "\n";
                continue;
            }
            for (const auto& [control, label] : labels) {
                if (control != figure.control) continue;
                const std::string text = label;
                out += text + std::string(24 - text.size(), ' ') + figure.text + "\n";
            }
        }
    }
    return std::nullopt;
}

}  // namespace

bool IsPitiCommand(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!IsOption(args[i])) return args[i] == "piti";
        if (args[i].find('=') == std::string::npos) ++i;  // the option's value
    }
    return false;
}

int RunPiti(const std::vector<std::string>& args, std::string& out, std::string& err) {
    out.clear();
    err.clear();
    if (auto failure = Piti(args, out)) {
        out.clear();
        err = "quillmont-cli: " + failure->message + "\n";
        if (failure->code == kUsageError) err += kUsageLine;
        return failure->code;
    }
    return kSuccess;
}

}  // namespace qm::cli
