#include "cli/cli.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

#include "cli/break_even_command.h"
#include "cli/piti_command.h"
#include "cli/report_commands.h"
#include "core/calculators/rate_conversion.h"
#include "core/calculators/what_if.h"
#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "core/files/mortgage_file.h"
#include "core/output/report_text.h"
#include "core/reports/amortization_table.h"
#include "core/reports/details_cost.h"

#ifndef QM_VERSION
#define QM_VERSION "0"
#endif

namespace qm::cli {

namespace {

constexpr const char* kUsage =
    "usage: quillmont-cli COMMAND [ARGS] [--format text|csv|json]\n"
    "commands:\n"
    "  schedule [FILE]      every scheduled payment of a mortgage\n"
    "  details [FILE]       the mortgage's main figures\n"
    "  yearly [FILE]        principal and interest by calendar year\n"
    "  solve payment|term|principal|rate --principal P --rate R --frequency M --payments N\n"
    "                       --payment A [--extra E]\n"
    "                       the missing variable from the other three\n"
    "  convert-rate --rate R --from M --to K\n"
    "                       a rate compounded M times a year as one compounded K times\n"
    "  piti [FILE] [--taxes T] [--insurance I] [--taxes-in percent|dollars]\n"
    "       [--insurance-in percent|dollars] [--value V]\n"
    "                       principal, interest, taxes and insurance per payment; the\n"
    "                       yearly taxes and insurance default to 1 % each of V, the\n"
    "                       taxable value, which defaults to the amount borrowed\n"
    "  breakeven --current P,R,M,N,MM/DD/YYYY --new P,R,M,N,MM/DD/YYYY [--further-reduce]\n"
    "                       when refinancing pays off: principal, rate, payments a year,\n"
    "                       number of payments and start date of each loan\n"
    "  report amortization [FILE]\n"
    "                       the amortization schedule as report lines ended by CR LF,\n"
    "                       exactly as the program writes them to a file\n"
    "  report compare [FILE] [--start-principal P] [--principal-steps N] [--principal-step D]\n"
    "                 [--start-rate R] [--rate-steps N] [--rate-step D]\n"
    "                       payments for a range of principals against a range of rates\n"
    "  report yearly|tax-savings|tax-payments [FILE] [--brackets B1,B2,B3]\n"
    "                       yearly principal and interest, tax savings, tax adjusted payments\n"
    "  balance --payment P [FILE]\n"
    "                       the balance and the equity after payment P\n"
    "FILE is a .MOR mortgage file; without it the built-in new mortgage is used.\n"
    "Rates are annual percent (9.5 means 9.5 %); frequencies are payments a year\n"
    "(1, 2, 4, 12, 24 or 26).\n";

constexpr const char* kUsageLine = "usage: quillmont-cli COMMAND [ARGS] [--format text|csv|json] (see --help)\n";

enum class Format { Text, Csv, Json };

struct Failure {
    int code;
    std::string message;
};

// Money as the cent-rounded value with two decimals; never "-0.00".
std::string CsvMoney(double value) {
    const double rounded = RoundToCents(value);
    return FormatFixed(rounded == 0.0 ? 0.0 : rounded, 2);
}

std::string CsvRate(double percent) {
    const double rounded = RoundToThousandths(percent);
    return FormatFixed(rounded == 0.0 ? 0.0 : rounded, 3);
}

// Shortest text that reads back as the same double; null for values JSON cannot hold.
std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    if (value == 0.0) return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string JsonMoney(double value) {
    return JsonNumber(RoundToCents(value));
}

std::string JsonString(std::string_view text) {
    std::string result = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') result += '\\';
        result += c;
    }
    return result + "\"";
}

// A JSON object of already formatted values, keys in the order given.
std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& fields, std::string_view indent = "") {
    std::string text = "{";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        text += i == 0 ? "\n" : ",\n";
        text += std::string(indent) + "  " + JsonString(fields[i].first) + ": " + fields[i].second;
    }
    return text + "\n" + std::string(indent) + "}";
}

std::string CsvLine(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += ',';
        line += cells[i];
    }
    return line + "\n";
}

// Columns right-aligned under their headings, two blanks apart.
std::string AlignedTable(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths(headings.size());
    for (std::size_t c = 0; c < headings.size(); ++c) widths[c] = headings[c].size();
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    }
    std::string text;
    auto emit = [&](const std::vector<std::string>& cells) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) line += "  ";
            line.append(widths[c] - cells[c].size(), ' ');
            line += cells[c];
        }
        text += line + "\n";
    };
    emit(headings);
    for (const auto& row : rows) emit(row);
    return text;
}

std::string LabelledLines(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::size_t width = 0;
    for (const auto& [label, value] : lines) width = std::max(width, label.size());
    std::string text;
    for (const auto& [label, value] : lines)
        text += label + ":" + std::string(width - label.size() + 1, ' ') + value + "\n";
    return text;
}

struct Arguments {
    std::string command;
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    Format format = Format::Text;
};

// Options every command knows, and those that take a value.
const std::vector<std::string> kValueOptions{"--format",  "--principal", "--rate", "--frequency", "--payments",
                                             "--payment", "--extra",     "--from", "--to"};

std::optional<Failure> ParseArguments(const std::vector<std::string>& args, Arguments& parsed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            std::string name = arg;
            std::optional<std::string> value;
            if (const auto equals = arg.find('='); equals != std::string::npos) {
                name = arg.substr(0, equals);
                value = arg.substr(equals + 1);
            }
            if (std::find(kValueOptions.begin(), kValueOptions.end(), name) == kValueOptions.end())
                return Failure{kUsageError, "unknown option " + name};
            if (!value) {
                if (i + 1 >= args.size()) return Failure{kUsageError, "option " + name + " needs a value"};
                value = args[++i];
            }
            parsed.options[name] = *value;
        } else if (parsed.command.empty()) {
            parsed.command = arg;
        } else {
            parsed.positional.push_back(arg);
        }
    }
    if (const auto found = parsed.options.find("--format"); found != parsed.options.end()) {
        if (found->second == "text")
            parsed.format = Format::Text;
        else if (found->second == "csv")
            parsed.format = Format::Csv;
        else if (found->second == "json")
            parsed.format = Format::Json;
        else
            return Failure{kUsageError, "unknown format " + found->second};
    }
    return std::nullopt;
}

std::optional<Failure> AllowOnly(const Arguments& args, const std::vector<std::string>& allowed,
                                 std::size_t maxPositional) {
    for (const auto& [name, value] : args.options) {
        if (name != "--format" && std::find(allowed.begin(), allowed.end(), name) == allowed.end())
            return Failure{kUsageError, "option " + name + " does not apply to " + args.command};
    }
    if (args.positional.size() > maxPositional)
        return Failure{kUsageError, "unexpected argument " + args.positional[maxPositional]};
    return std::nullopt;
}

// A plain decimal number, the whole text of it.
std::optional<double> StrictNumber(const std::string& text) {
    double value = 0.0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    if (first == last) return std::nullopt;
    const auto result = std::from_chars(first, last, value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Failure> NumberOption(const Arguments& args, const std::string& name, double& value) {
    const std::string& text = args.options.at(name);
    const auto number = StrictNumber(text);
    if (!number) return Failure{kBadInput, name + " " + text + ": not a number"};
    value = *number;
    return std::nullopt;
}

std::optional<Failure> FrequencyOption(const Arguments& args, const std::string& name, int& frequency) {
    double value = 0.0;
    if (auto failure = NumberOption(args, name, value)) return failure;
    // Checked as a double first: a value beyond the int range has no int to test.
    if (value != std::floor(value) || value < 1.0 || value > 26.0 || !IsValidFrequency(static_cast<int>(value)))
        return Failure{kBadInput, name + " " + args.options.at(name) +
                                      ": the payment frequency must be one of 1, 2, 4, 12, 24 or 26"};
    frequency = static_cast<int>(value);
    return std::nullopt;
}

std::optional<Failure> RateOption(const Arguments& args, const std::string& name, double& rate) {
    if (auto failure = NumberOption(args, name, rate)) return failure;
    if (rate == 0.0) rate = 0.0;  // "-0" is a rate of 0, not a negative one
    // The calculators accept a rate of 0.
    if (auto message = CheckRate(rate, 0.0, kMaxRate))
        return Failure{kBadInput, message->caption + " " + message->text};
    return std::nullopt;
}

std::optional<Failure> MoneyOption(const Arguments& args, const std::string& name, double& amount, double low) {
    if (auto failure = NumberOption(args, name, amount)) return failure;
    if (amount < low || amount > kMaxPrincipal)
        return Failure{kBadInput, name + " " + args.options.at(name) + ": use " + FormatMoney(low) + " to " +
                                      FormatMoney(kMaxPrincipal)};
    return std::nullopt;
}

std::optional<Failure> LoadMortgage(const Arguments& args, Mortgage& mortgage) {
    SetNewMortgage(mortgage);
    if (!args.positional.empty()) {
        const std::string& path = args.positional[0];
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

std::string ScheduleOutput(const Mortgage& m, Format format) {
    const int n = UsablePayments(m);
    std::string out;
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    if (format == Format::Csv) {
        out.reserve(static_cast<std::size_t>(n) * 64 + 64);
        out += "payment,date,principal,extra_principal,interest,rate,balance\n";
        for (int i = 0; i < n; ++i) {
            out += FormatCount(i + 1);
            out += ',';
            out += FormatDate(m.DateByPayment[at(i)]);
            out += ',';
            out += CsvMoney(m.PrincipalByPayment[at(i)]);
            out += ',';
            out += CsvMoney(m.ExtraPrincipalByPayment[at(i)]);
            out += ',';
            out += CsvMoney(m.InterestByPayment[at(i)]);
            out += ',';
            out += CsvRate(m.RateByPayment[at(i)]);
            out += ',';
            out += CsvMoney(m.BalanceByPayment[at(i)]);
            out += '\n';
        }
    } else if (format == Format::Json) {
        out += "[";
        for (int i = 0; i < n; ++i) {
            out += i == 0 ? "\n  " : ",\n  ";
            out += "{\"payment\": " + FormatCount(i + 1) +
                   ", \"date\": " + JsonString(FormatDate(m.DateByPayment[at(i)])) +
                   ", \"principal\": " + JsonMoney(m.PrincipalByPayment[at(i)]) +
                   ", \"extra_principal\": " + JsonMoney(m.ExtraPrincipalByPayment[at(i)]) +
                   ", \"interest\": " + JsonMoney(m.InterestByPayment[at(i)]) +
                   ", \"rate\": " + JsonNumber(m.RateByPayment[at(i)]) +
                   ", \"balance\": " + JsonMoney(m.BalanceByPayment[at(i)]) + "}";
        }
        out += "\n]\n";
    } else {
        // The same cells and headings as the program's amortization grid.
        const GridTable grid = AmortizationGrid(m);
        std::vector<std::string> headings;
        for (const GridColumn& column : grid.columns) headings.push_back(column.heading);
        out = AlignedTable(headings, grid.rows);
    }
    return out;
}

std::string DetailsOutput(const Mortgage& m, Format format) {
    const bool locked = m.LockedInterestRateActive != 0;
    if (format == Format::Text) return LabelledLines(MortgageDetailsLines(m));
    const double rate = AverageRate(m, false);
    if (format == Format::Csv) {
        return CsvLine({"principal", "average_rate", "locked", "payments_per_year", "number_payments", "start_date",
                        "payment", "last_payment", "total_interest", "total_extra_principal", "payoff_date",
                        "first_year", "last_year"}) +
               CsvLine({CsvMoney(m.Principal), CsvRate(rate), locked ? "1" : "0", FormatCount(m.PaymentsPerYear),
                        FormatCount(m.NumberPayments), FormatDate(m.StartDate), CsvMoney(m.Payment),
                        CsvMoney(m.LastPayment), CsvMoney(m.TotalInterest), CsvMoney(TotalExtraPrincipal(m)),
                        FormatDate(m.PayoffDate), FormatCount(m.FirstYear), FormatCount(m.LastYear)});
    }
    return JsonObject({
               {"principal", JsonMoney(m.Principal)},
               {"average_rate", JsonNumber(rate)},
               {"locked", locked ? "true" : "false"},
               {"payments_per_year", FormatCount(m.PaymentsPerYear)},
               {"number_payments", FormatCount(m.NumberPayments)},
               {"start_date", JsonString(FormatDate(m.StartDate))},
               {"payment", JsonMoney(m.Payment)},
               {"last_payment", JsonMoney(m.LastPayment)},
               {"total_interest", JsonMoney(m.TotalInterest)},
               {"total_extra_principal", JsonMoney(TotalExtraPrincipal(m))},
               {"payoff_date", JsonString(FormatDate(m.PayoffDate))},
               {"first_year", FormatCount(m.FirstYear)},
               {"last_year", FormatCount(m.LastYear)},
           }) +
           "\n";
}

std::string YearlyOutput(const Mortgage& m, Format format) {
    const int years = std::min<int>(m.LastYear - m.FirstYear + 1, kComputedYears);
    std::string out;
    std::vector<std::vector<std::string>> rows;
    if (format == Format::Csv) out += "year,payments,principal,extra_principal,interest,average_rate\n";
    if (format == Format::Json) out += "[";
    for (int k = 0; k < years; ++k) {
        const auto s = static_cast<std::size_t>(k);
        const std::string year = FormatCount(m.FirstYear + k);
        const std::string count = FormatCount(m.YearlyPaymentCount[s]);
        if (format == Format::Csv) {
            out += CsvLine({year, count, CsvMoney(m.YearlyPrincipal[s]), CsvMoney(m.YearlyExtraPrincipal[s]),
                            CsvMoney(m.YearlyInterest[s]), CsvRate(m.YearlyAverageRate[s])});
        } else if (format == Format::Json) {
            out += k == 0 ? "\n  " : ",\n  ";
            out += "{\"year\": " + year + ", \"payments\": " + count +
                   ", \"principal\": " + JsonMoney(m.YearlyPrincipal[s]) +
                   ", \"extra_principal\": " + JsonMoney(m.YearlyExtraPrincipal[s]) +
                   ", \"interest\": " + JsonMoney(m.YearlyInterest[s]) +
                   ", \"average_rate\": " + JsonNumber(m.YearlyAverageRate[s]) + "}";
        } else {
            rows.push_back({year, count, FormatMoney(m.YearlyPrincipal[s]), FormatMoney(m.YearlyExtraPrincipal[s]),
                            FormatMoney(m.YearlyInterest[s]), FormatRate(m.YearlyAverageRate[s])});
        }
    }
    if (format == Format::Json) out += "\n]\n";
    if (format == Format::Text)
        out = AlignedTable({"Year", "Payments", "Principal", "Extra Principal", "Interest", "Average Rate"}, rows);
    return out;
}

int MortgageCommand(const Arguments& args, std::string& out, std::string& err) {
    Arguments source = args;
    if (args.command == "report") {
        // "report amortization [FILE]": the kind of report comes first.
        if (args.positional.empty() || args.positional[0] != "amortization") {
            err = "quillmont-cli: " +
                  std::string(args.positional.empty()
                                  ? "report needs a kind: amortization, compare, yearly, tax-savings or tax-payments"
                                  : "unknown report " + args.positional[0]) +
                  "\n" + kUsageLine;
            return kUsageError;
        }
        if (args.format != Format::Text) {
            err = std::string("quillmont-cli: report writes text only\n") + kUsageLine;
            return kUsageError;
        }
        source.positional.erase(source.positional.begin());
    }
    if (auto failure = AllowOnly(source, {}, 1)) {
        err = "quillmont-cli: " + failure->message + "\n" + kUsageLine;
        return failure->code;
    }
    Mortgage mortgage;
    if (auto failure = LoadMortgage(source, mortgage)) {
        err = "quillmont-cli: " + failure->message + "\n";
        return failure->code;
    }
    if (args.command == "report") {
        // The Output Contents text ends with an empty line that its line count includes, so
        // the whole range written to a file ends with that empty line too.
        const std::vector<std::string> lines =
            SplitReportText(JoinLinesCrLf(GridReportLines(AmortizationGrid(mortgage), mortgage)));
        out = ExportedText(lines, 1, static_cast<long>(lines.size()));
    } else if (args.command == "schedule")
        out = ScheduleOutput(mortgage, args.format);
    else if (args.command == "details")
        out = DetailsOutput(mortgage, args.format);
    else
        out = YearlyOutput(mortgage, args.format);
    return kSuccess;
}

std::optional<Failure> Solve(const Arguments& args, std::string& out) {
    if (args.positional.size() != 1)
        return Failure{kUsageError, args.positional.empty() ? "solve needs payment, term, principal or rate"
                                                            : "unexpected argument " + args.positional[1]};
    const std::string& what = args.positional[0];
    SolveFor solveFor;
    std::vector<std::string> needed;
    if (what == "payment") {
        solveFor = SolveFor::Payment;
        needed = {"--principal", "--rate", "--frequency", "--payments"};
    } else if (what == "term") {
        solveFor = SolveFor::Term;
        needed = {"--principal", "--rate", "--frequency", "--payment"};
    } else if (what == "principal") {
        solveFor = SolveFor::Principal;
        needed = {"--payment", "--rate", "--frequency", "--payments"};
    } else if (what == "rate") {
        solveFor = SolveFor::Rate;
        needed = {"--principal", "--payment", "--frequency", "--payments"};
    } else {
        return Failure{kUsageError, "cannot solve for " + what + " (payment, term, principal or rate)"};
    }
    if (auto failure =
            AllowOnly(args, {"--principal", "--rate", "--frequency", "--payments", "--payment", "--extra"}, 1))
        return failure;
    for (const auto& name : needed) {
        if (!args.options.contains(name)) return Failure{kUsageError, "solve " + what + " needs " + name};
    }

    WhatIfValues values;
    auto has = [&](const char* name) { return args.options.contains(name); };
    int frequency = 12;
    if (auto failure = FrequencyOption(args, "--frequency", frequency)) return failure;
    values.PaymentsPerYear = static_cast<std::int16_t>(frequency);
    if (has("--principal")) {
        if (auto failure = NumberOption(args, "--principal", values.Principal)) return failure;
        if (auto message = CheckPrincipal(values.Principal))
            return Failure{kBadInput, message->caption + " " + message->text};
    }
    if (has("--rate")) {
        if (auto failure = RateOption(args, "--rate", values.RatePercent)) return failure;
    }
    if (has("--payments")) {
        double count = 0.0;
        if (auto failure = NumberOption(args, "--payments", count)) return failure;
        if (count != std::floor(count))
            return Failure{kBadInput, "--payments " + args.options.at("--payments") + ": not a whole number"};
        const int longest = kMaxTermYears * frequency;
        if (count < 1) {
            const auto message = TooFewPaymentsMessage();
            return Failure{kBadInput, message.caption + " " + message.text};
        }
        if (count > longest) {
            const auto message = TooManyPaymentsMessage();
            return Failure{kBadInput, message.caption + " The maximum term is " + FormatCount(longest) +
                                          " payments at " + FormatCount(frequency) + " a year (50 years)."};
        }
        values.NumberPayments = static_cast<std::int16_t>(count);
        values.AdjustedNumberPayments = values.NumberPayments;
    }
    if (has("--payment")) {
        if (auto failure = MoneyOption(args, "--payment", values.Payment, 0.0)) return failure;
    }
    if (has("--extra")) {
        if (auto failure = MoneyOption(args, "--extra", values.ExtraToPrincipal, 0.0)) return failure;
    }

    CalculateWhatIf(values, solveFor);

    std::string frequencyName;
    FrequencyName(values.PaymentsPerYear, frequencyName);
    if (args.format == Format::Text) {
        std::string term = FormatCount(values.NumberPayments);
        if (const std::string adjusted = AdjustedTermText(values); solveFor == SolveFor::Term && !adjusted.empty())
            term += " " + adjusted;
        out = LabelledLines({{"Amount Borrowed (Principal)", FormatMoney(values.Principal)},
                             {"Interest Rate", FormatRate(values.RatePercent)},
                             {"Payment Frequency", frequencyName},
                             {"Num Pymts", term},
                             {"Payment", FormatMoney(values.Payment)},
                             {"+ Extra to Principal", FormatMoney(values.ExtraToPrincipal)}});
    } else if (args.format == Format::Csv) {
        out = CsvLine({"principal", "rate", "payments_per_year", "number_payments", "adjusted_number_payments",
                       "payment", "extra"}) +
              CsvLine({CsvMoney(values.Principal), CsvRate(values.RatePercent), FormatCount(values.PaymentsPerYear),
                       FormatCount(values.NumberPayments), FormatCount(values.AdjustedNumberPayments),
                       CsvMoney(values.Payment), CsvMoney(values.ExtraToPrincipal)});
    } else {
        out = JsonObject({{"principal", JsonMoney(values.Principal)},
                          {"rate", JsonNumber(values.RatePercent)},
                          {"payments_per_year", FormatCount(values.PaymentsPerYear)},
                          {"number_payments", FormatCount(values.NumberPayments)},
                          {"adjusted_number_payments", FormatCount(values.AdjustedNumberPayments)},
                          {"payment", JsonMoney(values.Payment)},
                          {"extra", JsonMoney(values.ExtraToPrincipal)}}) +
              "\n";
    }
    return std::nullopt;
}

std::optional<Failure> ConvertRateCommand(const Arguments& args, std::string& out) {
    if (auto failure = AllowOnly(args, {"--rate", "--from", "--to"}, 0)) return failure;
    for (const char* name : {"--rate", "--from", "--to"}) {
        if (!args.options.contains(name)) return Failure{kUsageError, std::string("convert-rate needs ") + name};
    }
    double rate = 0.0;
    int from = 12;
    int to = 12;
    if (auto failure = RateOption(args, "--rate", rate)) return failure;
    if (auto failure = FrequencyOption(args, "--from", from)) return failure;
    if (auto failure = FrequencyOption(args, "--to", to)) return failure;
    const ConvertedRate result = ConvertRatePercent(rate, from, to);
    if (args.format == Format::Text) {
        out = LabelledLines({{"Converted Rate", FormatRate(result.converted)},
                             {"Effective Interest Rate", FormatRate(result.effective)}});
    } else if (args.format == Format::Csv) {
        out = CsvLine({"converted_rate", "effective_rate"}) +
              CsvLine({CsvRate(result.converted), CsvRate(result.effective)});
    } else {
        out = JsonObject({{"converted_rate", JsonNumber(result.converted)},
                          {"effective_rate", JsonNumber(result.effective)}}) +
              "\n";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LoadCommandMortgage(const std::vector<std::string>& positional, Mortgage& mortgage) {
    Arguments args;
    args.positional = positional;
    if (auto failure = LoadMortgage(args, mortgage)) return failure->message;
    return std::nullopt;
}

int Run(const std::vector<std::string>& argv, std::string& out, std::string& err) {
    out.clear();
    err.clear();
    for (const std::string& arg : argv) {
        if (arg == "--help" || arg == "-h") {
            out = kUsage;
            return kSuccess;
        }
        if (arg == "--version") {
            out = std::string("quillmont-cli ") + QM_VERSION + "\n";
            return kSuccess;
        }
    }
    if (IsPitiCommand(argv)) return RunPiti(argv, out, err);
    if (IsBreakEvenCommand(argv)) return RunBreakEven(argv, out, err);
    if (const auto code = RunReportCommand(argv, out, err)) return *code;
    Arguments args;
    if (auto failure = ParseArguments(argv, args)) {
        err = "quillmont-cli: " + failure->message + "\n" + kUsageLine;
        return failure->code;
    }
    if (args.command == "schedule" || args.command == "details" || args.command == "yearly" || args.command == "report")
        return MortgageCommand(args, out, err);

    std::optional<Failure> failure;
    if (args.command == "solve")
        failure = Solve(args, out);
    else if (args.command == "convert-rate")
        failure = ConvertRateCommand(args, out);
    else
        failure = Failure{kUsageError, args.command.empty() ? "no command given" : "unknown command " + args.command};
    if (failure) {
        out.clear();
        err = "quillmont-cli: " + failure->message + "\n";
        if (failure->code == kUsageError) err += kUsageLine;
        return failure->code;
    }
    return kSuccess;
}

}  // namespace qm::cli
