#include "cli/break_even_command.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <tuple>

#include "cli/cli.h"
#include "core/calculators/break_even.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm::cli {

namespace {

constexpr const char* kUsageLine =
    "usage: quillmont-cli breakeven --current P,R,M,N,MM/DD/YYYY --new P,R,M,N,MM/DD/YYYY [--further-reduce] "
    "[--format text|csv|json]\n";

struct Failure {
    int code;
    std::string message;
};

std::optional<double> StrictNumber(std::string_view text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    if (first == last) return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    if (value == 0.0) return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string CsvMoney(double value) {
    const double rounded = RoundToCents(value);
    return FormatFixed(rounded == 0.0 ? 0.0 : rounded, 2);
}

std::optional<Failure> Refused(const ValidationMessage& message) {
    return Failure{kBadInput, message.caption + " " + message.text};
}

// "P,R,M,N,MM/DD/YYYY", checked with the refinance dialog's ranges and messages.
std::optional<Failure> ParseLoan(const std::string& option, const std::string& text, RefinanceSide side,
                                 RefinanceLoan& loan) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 5)
        return Failure{kBadInput, option + " " + text +
                                      ": give principal, rate, payments a year, number of "
                                      "payments and start date as P,R,M,N,MM/DD/YYYY"};
    const auto number = [&](std::size_t i, double& value) -> std::optional<Failure> {
        const auto parsed = StrictNumber(parts[i]);
        if (!parsed) return Failure{kBadInput, option + " " + text + ": " + parts[i] + " is not a number"};
        value = *parsed;
        return std::nullopt;
    };
    double principal = 0.0, rate = 0.0, frequency = 0.0, count = 0.0;
    if (auto failure = number(0, principal)) return failure;
    if (auto message = CheckRefinancePrincipal(side, principal)) return Refused(*message);
    if (auto failure = number(1, rate)) return failure;
    if (auto message = CheckRefinanceRate(side, rate)) return Refused(*message);
    if (auto failure = number(2, frequency)) return failure;
    if (frequency != std::floor(frequency) || frequency < 1 || frequency > 26 ||
        !IsValidFrequency(static_cast<int>(frequency)))
        return Failure{kBadInput, option + " " + text + ": the payment frequency must be one of 1, 2, 4, 12, 24 or 26"};
    if (auto failure = number(3, count)) return failure;
    if (count != std::floor(count))
        return Failure{kBadInput, option + " " + text + ": " + parts[3] + " is not a whole number"};
    const int perYear = static_cast<int>(frequency);
    const long clamped = count > 1e6 ? 1000000L : (count < -1e6 ? -1000000L : static_cast<long>(count));
    if (const PaymentCountCheck check = CheckRefinancePaymentCount(side, clamped, perYear); check.message)
        return Refused(*check.message);
    std::int32_t month = 0, day = 0, year = 0;
    std::string date = parts[4];
    if (!ParseDate(date, month, day, year)) return Refused(InvalidDateMessage());
    loan.Principal = principal;
    loan.RatePercent = rate;
    loan.PaymentsPerYear = static_cast<std::int16_t>(perYear);
    loan.NumberPayments = static_cast<std::int16_t>(clamped);
    loan.StartDate = DateToDayNumber(year, month, day);
    return std::nullopt;
}

std::string WithLineFeeds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != '\r') result += c;
    return result;
}

}  // namespace

bool IsBreakEvenCommand(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) == 0) {
            // An option's separate value is not the command.
            if (arg.find('=') == std::string::npos && arg != "--further-reduce") ++i;
            continue;
        }
        return arg == "breakeven";
    }
    return false;
}

int RunBreakEven(const std::vector<std::string>& args, std::string& out, std::string& err) {
    out.clear();
    err.clear();
    std::optional<std::string> current, next;
    std::string format = "text";
    bool furtherReduce = false;
    bool command = false;
    const auto usage = [&](const std::string& message) {
        err = "quillmont-cli: " + message + "\n" + kUsageLine;
        return kUsageError;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "--further-reduce") {
            furtherReduce = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            if (command || arg != "breakeven") return usage("unexpected argument " + arg);
            command = true;
            continue;
        }
        std::optional<std::string> value;
        if (const auto equals = arg.find('='); equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg.resize(equals);
        }
        if (arg != "--current" && arg != "--new" && arg != "--format")
            return usage("option " + arg + " does not apply to breakeven");
        if (!value) {
            if (i + 1 >= args.size()) return usage("option " + arg + " needs a value");
            value = args[++i];
        }
        if (arg == "--current")
            current = *value;
        else if (arg == "--new")
            next = *value;
        else
            format = *value;
    }
    if (format != "text" && format != "csv" && format != "json") return usage("unknown format " + format);
    if (!current) return usage("breakeven needs --current");
    if (!next) return usage("breakeven needs --new");

    RefinanceLoan currentLoan, newLoan;
    for (const auto& [option, text, side, loan] :
         {std::tuple{"--current", *current, RefinanceSide::Current, &currentLoan},
          std::tuple{"--new", *next, RefinanceSide::New, &newLoan}}) {
        if (auto failure = ParseLoan(option, text, side, *loan)) {
            err = "quillmont-cli: " + failure->message + "\n";
            return failure->code;
        }
    }

    const BreakEvenAnalysis analysis = AnalyzeBreakEven(currentLoan, newLoan, furtherReduce);
    const int payment = analysis.breakEven + 1;
    const std::string date = analysis.breakEven >= 0
                                 ? FormatDate(analysis.next.DateByPayment[static_cast<std::size_t>(analysis.breakEven)])
                                 : std::string();
    if (format == "json") {
        out = "{\n  \"break_even_payment\": " + FormatCount(payment) + ",\n  \"break_even_date\": \"" + date +
              "\",\n  \"current_payment\": " + JsonNumber(RoundToCents(analysis.current.Payment)) +
              ",\n  \"new_payment\": " + JsonNumber(RoundToCents(analysis.next.Payment)) +
              ",\n  \"difference_applied\": " + JsonNumber(RoundToCents(analysis.differenceApplied)) + "\n}\n";
    } else if (format == "csv") {
        out = "break_even_payment,break_even_date,current_payment,new_payment,difference_applied\n" +
              FormatCount(payment) + "," + date + "," + CsvMoney(analysis.current.Payment) + "," +
              CsvMoney(analysis.next.Payment) + "," + CsvMoney(analysis.differenceApplied) + "\n";
    } else {
        for (const Figure& figure : BreakEvenFigures(analysis)) out += figure.text + "\n";
        out += "\n" + WithLineFeeds(analysis.currentList) + "\n" + WithLineFeeds(analysis.newList);
    }
    return kSuccess;
}

}  // namespace qm::cli
