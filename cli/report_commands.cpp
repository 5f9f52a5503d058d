#include "cli/report_commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "cli/cli.h"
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

constexpr const char* kUsageLine = "usage: quillmont-cli COMMAND [ARGS] [--format text|csv|json] (see --help)\n";

struct Parsed {
    std::string command;
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
};

// Every option of the command line takes a value, "--name value" or "--name=value".
bool Parse(const std::vector<std::string>& args, Parsed& parsed, std::string& problem) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            const auto equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            if (equals != std::string::npos) {
                parsed.options[name] = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                parsed.options[name] = args[++i];
            } else {
                problem = "option " + name + " needs a value";
                return false;
            }
        } else if (parsed.command.empty()) {
            parsed.command = arg;
        } else {
            parsed.positional.push_back(arg);
        }
    }
    return true;
}

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    if (value == 0.0) return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The report lines of a grid as the program writes the whole Output Contents text to a file.
std::string ReportOutput(const GridSource& grid, const Mortgage& m) {
    const std::vector<std::string> lines = SplitReportText(JoinLinesCrLf(GridReportLines(grid, m)));
    return ExportedText(lines, 1, static_cast<long>(lines.size()));
}

// A plain decimal number with an optional "%" after it.
std::optional<double> Percent(std::string text) {
    if (!text.empty() && text.back() == '%') text.pop_back();
    double value = 0.0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first == last) return std::nullopt;
    const auto result = std::from_chars(first, last, value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

class ReportCommand {
  public:
    ReportCommand(Parsed parsed, std::string& out, std::string& err) : args_(std::move(parsed)), out_(out), err_(err) {}

    int Run() {
        std::string kind;
        if (args_.command == "report") {
            kind = args_.positional.front();
            args_.positional.erase(args_.positional.begin());
        }
        std::string format = "text";
        if (const auto found = args_.options.find("--format"); found != args_.options.end()) format = found->second;
        if (format != "text" && format != "csv" && format != "json") return Usage("unknown format " + format);
        if (args_.command == "report" && format != "text") return Usage("report writes text only");

        std::vector<std::string> allowed{"--format"};
        if (kind == "compare")
            allowed.insert(allowed.end(), {"--start-principal", "--principal-steps", "--principal-step", "--start-rate",
                                           "--rate-steps", "--rate-step"});
        else if (kind == "tax-savings" || kind == "tax-payments")
            allowed.push_back("--brackets");
        else if (args_.command == "balance")
            allowed.push_back("--payment");
        for (const auto& [name, value] : args_.options) {
            if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
                return Usage("option " + name + " does not apply to " +
                             (kind.empty() ? args_.command : "report " + kind));
        }
        if (args_.positional.size() > 1) return Usage("unexpected argument " + args_.positional[1]);
        if (args_.command == "balance" && !args_.options.contains("--payment")) return Usage("balance needs --payment");

        TaxBrackets brackets = BracketsOf(Preferences());
        if (args_.options.contains("--brackets") && !ReadBrackets(args_.options.at("--brackets"), brackets))
            return kBadInput;

        Mortgage m;
        if (!Load(m)) return kBadInput;

        if (kind == "compare") {
            out_ = ReportOutput(Compare(m), m);
        } else if (kind == "yearly") {
            out_ = ReportOutput(YearlyPIGrid(m), m);
        } else if (kind == "tax-savings") {
            out_ = ReportOutput(YearlyTaxSavingsGrid(m, brackets), m);
        } else if (kind == "tax-payments") {
            out_ = ReportOutput(TaxAdjustedPaymentsGrid(m, brackets), m);
        } else {
            out_ = Balance(m, format);
        }
        return kSuccess;
    }

  private:
    int Usage(const std::string& message) {
        err_ = "quillmont-cli: " + message + "\n" + kUsageLine;
        return kUsageError;
    }

    bool Fail(const std::string& message) {
        err_ = "quillmont-cli: " + message + "\n";
        return false;
    }

    bool Load(Mortgage& m) {
        if (auto message = LoadCommandMortgage(args_.positional, m)) return Fail(*message);
        return true;
    }

    bool ReadBrackets(const std::string& text, TaxBrackets& brackets) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = text.find(',', start);
            parts.push_back(text.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (parts.size() != 3) return Fail("--brackets " + text + ": give three brackets, as 15,28,31");
        for (std::size_t i = 0; i < 3; ++i) {
            const auto value = Percent(parts[i]);
            if (!value) return Fail("--brackets " + text + ": " + parts[i] + " is not a number");
            if (auto message = CheckTaxBracket(static_cast<int>(i), *value))
                return Fail("--brackets " + text + ": " + *message);
            brackets[i] = *value;
        }
        return true;
    }

    // The options as the dialog's fields: what is left out keeps its first text.
    CompareGrid Compare(const Mortgage& m) const {
        using namespace compare_ctl;
        const std::pair<int, const char*> fields[] = {
            {kStartPrincipal, "--start-principal"}, {kPrincipalSteps, "--principal-steps"},
            {kPrincipalStep, "--principal-step"},   {kStartRate, "--start-rate"},
            {kRateSteps, "--rate-steps"},           {kRateStep, "--rate-step"},
        };
        std::map<int, std::string> texts;
        for (const Figure& figure : InitialCompareTexts(m)) texts[figure.control] = figure.text;
        for (const auto& [control, option] : fields) {
            if (const auto found = args_.options.find(option); found != args_.options.end())
                texts[control] = found->second;
        }
        const CompareInputs inputs =
            ReadCompareInputs(texts[kStartPrincipal], texts[kPrincipalSteps], texts[kPrincipalStep], texts[kStartRate],
                              texts[kRateSteps], texts[kRateStep]);
        return CompareGrid(inputs, m.PaymentsPerYear, m.NumberPayments);
    }

    std::string Balance(const Mortgage& m, const std::string& format) const {
        const int p = ReadPaymentNumber(args_.options.at("--payment"), m.NumberPayments);
        const std::size_t at = static_cast<std::size_t>(std::min(p, std::max(UsablePayments(m), 1)) - 1);
        const std::string date = at < m.DateByPayment.size() ? FormatDate(m.DateByPayment[at]) : std::string();
        const double balance = BalanceAfterPayment(m, p);
        const EquityShare equity = EquityAfterPayment(m, p);
        if (format == "text") return BalanceText(m, p) + "\n" + EquityText(m, p) + "\n";
        const std::string percent = FormatFixed(RoundToThousandths(equity.percent), 3);
        if (format == "csv")
            return "payment,date,balance,equity,equity_percent\n" + FormatCount(p) + "," + date + "," +
                   FormatFixed(RoundToCents(balance), 2) + "," + FormatFixed(RoundToCents(equity.amount), 2) + "," +
                   percent + "\n";
        return "{\n  \"payment\": " + FormatCount(p) + ",\n  \"date\": \"" + date +
               "\",\n  \"balance\": " + JsonNumber(RoundToCents(balance)) +
               ",\n  \"equity\": " + JsonNumber(RoundToCents(equity.amount)) +
               ",\n  \"equity_percent\": " + JsonNumber(RoundToThousandths(equity.percent)) + "\n}\n";
    }

    Parsed args_;
    std::string& out_;
    std::string& err_;
};

}  // namespace

std::optional<int> RunReportCommand(const std::vector<std::string>& args, std::string& out, std::string& err) {
    Parsed parsed;
    std::string problem;
    const bool parsedAll = Parse(args, parsed, problem);
    const bool report = parsed.command == "report" && !parsed.positional.empty() &&
                        (parsed.positional[0] == "compare" || parsed.positional[0] == "yearly" ||
                         parsed.positional[0] == "tax-savings" || parsed.positional[0] == "tax-payments");
    if (!report && parsed.command != "balance") return std::nullopt;
    if (!parsedAll) {
        err = "quillmont-cli: " + problem + "\n" + kUsageLine;
        return kUsageError;
    }
    return ReportCommand(std::move(parsed), out, err).Run();
}

}  // namespace qm::cli
