// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/break_even_command.h"

#include <cmath>
#include <optional>
#include <tuple>

#include "core/calculators/break_even.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm::cli {

namespace {

// Turns two loans written as comma-separated text into a refinance break-even report.
// BreakEvenCommand checks the words and the format, has ParseLoan read each loan, hands both to
// AnalyzeBreakEven and writes the analysis as JSON, CSV or text. Refusals come back as a Failure
// whose code separates a wrong value from wrong usage. Output starts after both loans have been
// accepted, so a refused loan adds nothing to it.
const OptionRules kRules{{"--current", "--new", "--format", "--further-reduce"}, "breakeven", true};

std::optional<Failure> Refused(const ValidationMessage& message) {
    return Failure{kBadInput, message.caption + " " + message.text};
}

// "P,R,M,N,MM/DD/YYYY", checked with the refinance dialog's ranges and messages.
std::optional<Failure> ParseLoan(const std::string& option, const std::string& text, RefinanceSide side,
                                 RefinanceLoan& loan) {
    // Splits at every comma and keeps empty pieces, so "1,,3" gives three parts. An amount
    // therefore cannot carry thousands separators: "100,000,7,12,360,01/01/2020" makes six parts
    // and is refused by the count below.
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
    // Amount, rate and count as the refinance dialog's fields read them (the amount to the
    // cent, the rate to the thousandth); the frequency is a choice among the six.
    const std::string shown = option + " " + text + ": ";
    for (std::size_t i : {0u, 1u})
        if (auto failure = CheckFieldText(shown + parts[i], parts[i], true)) return failure;
    if (auto failure = CheckCountText(shown + parts[3], parts[3], true)) return failure;
    const double principal = ReadMoneyField(parts[0]);
    if (auto message = CheckRefinancePrincipal(side, principal)) return Refused(*message);
    const double rate = ReadRateField(parts[1]);
    if (auto message = CheckRefinanceRate(side, rate)) return Refused(*message);
    if (auto failure = CheckNotNegative(shown + parts[2], parts[2], true)) return failure;
    const auto frequency = StrictNumber(parts[2]);
    if (!frequency) return Failure{kBadInput, option + " " + text + ": " + parts[2] + " is not a number"};
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined. 12.5 differs from its floor and is refused instead of being cut to 12, and a NaN
    // fails the same comparison.
    if (*frequency != std::floor(*frequency) || *frequency < 1 || *frequency > 26 ||
        !IsValidFrequency(static_cast<int>(*frequency)))
        return Failure{kBadInput, option + " " + text + ": the payment frequency must be one of 1, 2, 4, 12, 24 or 26"};
    const int perYear = static_cast<int>(*frequency);
    const long clamped = ReadCountField(parts[3]);
    // The limit on the count is checked together with the payments a year, so the frequency has to
    // be read first.
    if (const PaymentCountCheck check = CheckRefinancePaymentCount(side, clamped, perYear); check.message)
        return Refused(*check.message);
    std::int32_t month = 0, day = 0, year = 0;
    std::string date = parts[4];
    if (!ParseDate(date, month, day, year)) return Refused(InvalidDateMessage());
    // The loan is filled once all five parts have passed, so a refusal leaves it unchanged.
    loan.Principal = principal;
    loan.RatePercent = rate;
    loan.PaymentsPerYear = static_cast<std::int16_t>(perYear);
    loan.NumberPayments = static_cast<std::int16_t>(clamped);
    loan.StartDate = DateToDayNumber(year, month, day);
    return std::nullopt;
}

// Drops each carriage return, so lines ending in CR LF come out ending in LF like the other text
// lines.
std::string WithLineFeeds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != '\r') result += c;
    return result;
}

}  // namespace

const char* const kBreakEvenUsageLine =
    "usage: quillmont-cli breakeven --current P,R,M,N,MM/DD/YYYY --new P,R,M,N,MM/DD/YYYY [--further-reduce] "
    "[--format text|csv|json]\n";

std::optional<Failure> BreakEvenCommand(Arguments& args, std::string& out) {
    if (auto failure = CheckWords(args, kRules)) return failure;
    if (auto failure = ReadFormat(args)) return failure;
    const auto current = args.options.find("--current");
    const auto next = args.options.find("--new");
    if (current == args.options.end()) return Failure{kUsageError, "breakeven needs --current"};
    if (next == args.options.end()) return Failure{kUsageError, "breakeven needs --new"};
    const bool furtherReduce = args.options.contains("--further-reduce");

    RefinanceLoan currentLoan, newLoan;
    // The tuples carry pointers because a braced list copies its elements; through them ParseLoan
    // fills currentLoan and newLoan themselves. The current loan is read first, so its message is
    // the one shown when both are wrong.
    for (const auto& [option, text, side, loan] :
         {std::tuple{"--current", current->second, RefinanceSide::Current, &currentLoan},
          std::tuple{"--new", next->second, RefinanceSide::New, &newLoan}}) {
        if (auto failure = ParseLoan(option, text, side, *loan)) return failure;
    }

    const BreakEvenAnalysis analysis = AnalyzeBreakEven(currentLoan, newLoan, furtherReduce);
    // breakEven is a zero-based index into DateByPayment: index 35 is payment 36. A negative index
    // means there is no such payment; the date then stays empty, and -1 gives payment 0.
    const int payment = analysis.breakEven + 1;
    const std::string date = analysis.breakEven >= 0
                                 ? FormatDate(analysis.next.DateByPayment[static_cast<std::size_t>(analysis.breakEven)])
                                 : std::string();
    if (args.format == Format::Json) {
        // Without a break-even the date key remains and holds an empty string, not null.
        out = "{\n  \"break_even_payment\": " + FormatCount(payment) + ",\n  \"break_even_date\": \"" + date +
              "\",\n  \"current_payment\": " + JsonNumber(RoundToCents(analysis.current.Payment)) +
              ",\n  \"new_payment\": " + JsonNumber(RoundToCents(analysis.next.Payment)) +
              ",\n  \"difference_applied\": " + JsonNumber(RoundToCents(analysis.differenceApplied)) + "\n}\n";
    } else if (args.format == Format::Csv) {
        out = "break_even_payment,break_even_date,current_payment,new_payment,difference_applied\n" +
              FormatCount(payment) + "," + date + "," + CsvMoney(analysis.current.Payment) + "," +
              CsvMoney(analysis.next.Payment) + "," + CsvMoney(analysis.differenceApplied) + "\n";
    } else {
        // This branch appends where the other two assign, so it relies on an empty string on
        // entry, which Run provides.
        for (const Figure& figure : BreakEvenFigures(analysis)) out += figure.text + "\n";
        out += "\n" + WithLineFeeds(analysis.currentList) + "\n" + WithLineFeeds(analysis.newList);
    }
    return std::nullopt;
}

}  // namespace qm::cli
