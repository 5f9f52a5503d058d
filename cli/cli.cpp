// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "cli/arm_command.h"
#include "cli/break_even_command.h"
#include "cli/command_line.h"
#include "cli/export_command.h"
#include "cli/extra_command.h"
#include "cli/piti_command.h"
#include "cli/reconcile_command.h"
#include "cli/refinance_cost_command.h"
#include "cli/report_commands.h"
#include "core/calculators/rate_conversion.h"
#include "core/calculators/what_if.h"
#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "core/reports/amortization_table.h"
#include "core/reports/details_cost.h"

#ifndef QM_VERSION
// Carries one quillmont-cli call from its words to its output text, error text and exit code. Run
// answers help and version first, parses the words into Arguments and passes them to one command
// function, which returns nothing on success or a Failure whose code becomes the exit code. The
// commands defined here check their words, read a mortgage or the given values, and leave the
// writing to the chosen format's branch. Output is gathered in a string that is emptied on
// failure, so partial results do not reach the caller.
#define QM_VERSION "0"
#endif

namespace qm::cli {

namespace {

// Printed for --help and -h; a usage error prints a shorter usage line instead. The text is not
// derived from the option lists in the code, so a new or changed option has to be entered here by
// hand.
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
    "  refinance-cost [FILE] --after P --rate R [--frequency K] [--payments N] [--costs C]\n"
    "                 [--points PCT] [--rolled-in] [--cash-out X] [--keep-payment]\n"
    "                 [--years H] [--discount D]\n"
    "                       does refinancing after payment P pay over H years: both loans'\n"
    "                       cost with closing costs C and points, and both break-evens\n"
    "  extra [FILE] [--amount X] [--from F] [--to L] [--every N] [--lump X@K]...\n"
    "        [--recast] [--two-weekly] [--value V --insurance P]\n"
    "                       what paying extra buys: X more with payments F to L, every\n"
    "                       Nth, lump sums X at payment K (kept, or --recast), or half\n"
    "                       the payment every two weeks; insurance on a home of value V\n"
    "                       at P % a year of the amount borrowed\n"
    "  arm [FILE] --first-change F --every M --margin X [--initial-cap C1 |\n"
    "      --first-min R --first-max R] --periodic-cap C2 [--lifetime-cap C3 |\n"
    "      --lifetime-max R] [--floor R] [--round nearest|up|down|none]\n"
    "      [--index V | --index-file CSV [--lookback DAYS] | --worst | --best]\n"
    "                       an adjustable rate from the terms of its note: the rate and\n"
    "                       payment from payment F and every M payments after it, the\n"
    "                       payment ranges by loan year and the highest payment\n"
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
    "  reconcile [FILE] [--statement MM/DD/YYYY,BALANCE[,INTEREST,PRINCIPAL]]...\n"
    "            [--statements CSV]\n"
    "                       the schedule beside the lender's statements (else the lines\n"
    "                       FILE keeps), the drifts and what explains them\n"
    "  export [FILE] --as qif|csv|ledger|beancount [--from MM/DD/YYYY]\n"
    "         [--through MM/DD/YYYY | --paid] [--loan-account A] [--interest-account A]\n"
    "         [--from-account A] [--escrow X] [--escrow-account A] [--payee TEXT]\n"
    "         [--opening[=ACCOUNT]]\n"
    "                       the payments as transactions for your books, each split into\n"
    "                       principal, extra, interest and escrow; --paid: due by today\n"
    "  -h, --help           this text;  -v, --version   the version\n"
    "FILE is a .MOR mortgage file; without it the built-in new mortgage is used.\n"
    "Rates are annual percent (9.5 means 9.5 %); frequencies are payments a year\n"
    "(1, 2, 4, 12, 24 or 26).\n";

// Writes the first UsablePayments(m) entries of the per-payment arrays. The arrays count from zero
// and the printed payment numbers from one, hence i + 1 in both loops.
std::string ScheduleOutput(const Mortgage& m, Format format) {
    const int n = UsablePayments(m);
    std::string out;
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    if (format == Format::Csv) {
        // An estimate of 64 bytes a row plus the heading, which saves repeated growth: 360
        // payments reserve 23,104 bytes. A longer row is still correct, since the string grows
        // when it must.
        out.reserve(static_cast<std::size_t>(n) * 64 + 64);
        out += "payment,date,principal,extra_principal,interest,rate,balance\n";
        // Each row is written into one buffer and appended whole: a string for every cell
        // was most of the command's time.
        char row[kCountRoom + kDateRoom + 5 * kFixedRoom + 8];
        for (int i = 0; i < n; ++i) {
            // Each Write function returns the position just after its text, where the separator
            // goes. The buffer has room for one count, one date, five money or rate cells and
            // eight more bytes, of which six commas and the line feed take seven. A new column
            // needs room in the buffer as well as a name in the heading line.
            char* end = WriteCount(row, i + 1);
            *end++ = ',';
            end = WriteDate(end, m.DateByPayment[at(i)]);
            *end++ = ',';
            end = WriteCsvMoney(end, m.PrincipalByPayment[at(i)]);
            *end++ = ',';
            end = WriteCsvMoney(end, m.ExtraPrincipalByPayment[at(i)]);
            *end++ = ',';
            end = WriteCsvMoney(end, m.InterestByPayment[at(i)]);
            *end++ = ',';
            end = WriteCsvRate(end, m.RateByPayment[at(i)]);
            *end++ = ',';
            end = WriteCsvMoney(end, m.BalanceByPayment[at(i)]);
            *end++ = '\n';
            // The length is passed explicitly because no terminating null is written into the row.
            out.append(row, static_cast<std::size_t>(end - row));
        }
    } else if (format == Format::Json) {
        out += "[";
        for (int i = 0; i < n; ++i) {
            // The comma goes in front of every row but the first, so none trails the last one.
            // With no payments the result is an opening bracket, a line break and a closing
            // bracket, which is still a valid empty array.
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
    // Text takes its labels and values from MortgageDetailsLines and returns before the average
    // rate is worked out, which the two data formats need.
    if (format == Format::Text) return LabelledLines(MortgageDetailsLines(m));
    const double rate = AverageRate(m, false);
    if (format == Format::Csv) {
        // The headings and the values are two separate lists matched by position, thirteen in
        // each. A field added to one must be added at the same place in the other, or the later
        // columns shift under wrong names.
        return CsvLine({"principal", "average_rate", "locked", "payments_per_year", "number_payments", "start_date",
                        "payment", "last_payment", "total_interest", "total_extra_principal", "payoff_date",
                        "first_year", "last_year"}) +
               CsvLine({CsvMoney(m.Principal), CsvRate(rate), locked ? "1" : "0", FormatCount(m.PaymentsPerYear),
                        FormatCount(m.NumberPayments), FormatDate(m.StartDate), CsvMoney(m.Payment),
                        CsvMoney(m.LastPayment), CsvMoney(m.TotalInterest), CsvMoney(TotalExtraPrincipal(m)),
                        FormatDate(m.PayoffDate), FormatCount(m.FirstYear), FormatCount(m.LastYear)});
    }
    // The values are passed already written as JSON: dates go through JsonString to get their
    // quotes, while numbers and the words true and false stay bare. The CSV form writes the same
    // flag as 1 or 0.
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
    // Both end years count, so 2020 to 2049 gives 30 rows. The cap keeps the index into the yearly
    // arrays below kComputedYears, and if the last year lies before the first the loop does not
    // run.
    const int years = std::min<int>(m.LastYear - m.FirstYear + 1, kComputedYears);
    std::string out;
    std::vector<std::vector<std::string>> rows;
    // One loop serves all three formats. CSV and JSON grow the output row by row, between the
    // opening written here and the closing after the loop.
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
            // Text rows are collected instead of written, because AlignedTable takes them all at
            // once after the loop.
            rows.push_back({year, count, FormatMoney(m.YearlyPrincipal[s]), FormatMoney(m.YearlyExtraPrincipal[s]),
                            FormatMoney(m.YearlyInterest[s]), FormatRate(m.YearlyAverageRate[s])});
        }
    }
    if (format == Format::Json) out += "\n]\n";
    if (format == Format::Text)
        out = AlignedTable({"Year", "Payments", "Principal", "Extra Principal", "Interest", "Average Rate"}, rows);
    return out;
}

std::optional<Failure> MortgageCommand(const Arguments& args, std::string& out) {
    // A copy, because args is const and the kind of report is removed from the list below.
    // LoadMortgage then sees the same list, an optional FILE, for every command handled here.
    std::vector<std::string> positional = args.positional;
    if (args.command == "report") {
        // "report amortization [FILE]": the kind of report comes first.
        if (positional.empty())
            return Failure{kUsageError,
                           "report needs a kind: amortization, compare, yearly, tax-savings or tax-payments"};
        // Run tests IsReportGridKind first and sends the kinds it accepts to ReportCommand, so
        // amortization is the one kind taken here.
        if (positional[0] != "amortization") return Failure{kUsageError, "unknown report " + positional[0]};
        if (args.format != Format::Text) return Failure{kUsageError, "report writes text only"};
        positional.erase(positional.begin());
    }
    // The check looks at args, where the kind of report is still in place, so report may have two
    // positional words and the others one. It comes after the report tests, so an unknown kind is
    // named before a surplus word or option is.
    if (auto failure = CheckWords(args, {{"--format"}, args.command, false, args.command == "report" ? 2u : 1u}))
        return failure;
    Mortgage mortgage;
    if (auto failure = LoadMortgage(positional, mortgage)) return failure;
    // The last branch stands for yearly, since Run lets just schedule, details, yearly and report
    // through. Another command sent here needs its own branch, or it would print the yearly table.
    if (args.command == "report")
        out = ReportLinesOutput(AmortizationGrid(mortgage), mortgage);
    else if (args.command == "schedule")
        out = ScheduleOutput(mortgage, args.format);
    else if (args.command == "details")
        out = DetailsOutput(mortgage, args.format);
    else
        out = YearlyOutput(mortgage, args.format);
    return std::nullopt;
}

// What `solve WHAT` looks for and the options it needs.
std::optional<Failure> SolveTarget(const std::string& what, SolveFor& solveFor, std::vector<std::string>& needed) {
    // Each list leaves out the quantity sought and names the four values it is found from. --extra
    // is in none of them, so it is optional for every target.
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
    return std::nullopt;
}

// Reads and checks the given values as the missing-variable dialog reads its fields.
std::optional<Failure> ReadSolveValues(const Arguments& args, WhatIfValues& values) {
    auto has = [&](const char* name) { return args.options.contains(name); };
    // A missing option reads as an empty text. The test comes first because at() throws when the
    // key is absent.
    const auto text = [&](const char* name) { return has(name) ? args.options.at(name) : std::string(); };
    int frequency = 12;
    if (auto failure = FrequencyOption(args, "--frequency", frequency)) return failure;
    for (const char* name : {"--principal", "--rate", "--payment", "--extra"}) {
        // The inner parentheses matter: name is a plain character pointer, and adding the literal
        // " " to it directly would not compile. Joining the space to the string first makes the
        // whole expression a string. Options that were not given are skipped, so the quantity
        // sought is not refused for being empty.
        if (has(name))
            if (auto failure = CheckFieldText(name + (" " + text(name)), text(name))) return failure;
    }
    if (has("--payments"))
        if (auto failure = CheckCountText("--payments " + text("--payments"), text("--payments"))) return failure;
    // Read as the missing-variable dialog reads its fields: money to the cent, the rate to the
    // thousandth, the count as its leading whole number.
    WhatIfFields fields;
    fields.principal = text("--principal");
    fields.rate = text("--rate");
    fields.numberPayments = text("--payments");
    fields.payment = text("--payment");
    fields.extra = text("--extra");
    fields.paymentsPerYear = frequency;
    const WhatIfReading reading = ReadWhatIfFields(fields, WhatIfValues{});
    values = reading.values;
    // CSV and JSON print both counts whatever was solved for, so the adjusted one starts out equal
    // to the count as read.
    values.AdjustedNumberPayments = values.NumberPayments;
    // The range checks run just for options that were given. Solving for the principal, for
    // example, leaves --principal out, and its placeholder value must not be judged as input.
    if (has("--principal")) {
        if (auto message = CheckPrincipal(values.Principal))
            return Failure{kBadInput, message->caption + " " + message->text};
    }
    if (has("--rate")) {
        if (auto message = CheckRate(values.RatePercent, 0.0, kMaxRate))
            return Failure{kBadInput, message->caption + " " + message->text};
    }
    // The message in the reading serves here as a sign that the count was refused. The text is
    // read again to tell which end was passed: 0 is below 1 and gets the too-few message, and any
    // other refused count gets the longest term for this frequency.
    if (has("--payments") && reading.countMessage) {
        const long longest = LongestTerm(frequency);
        if (ReadCountField(text("--payments")) < 1) {
            const auto message = TooFewPaymentsMessage();
            return Failure{kBadInput, message.caption + " " + message.text};
        }
        const auto message = TooManyPaymentsMessage();
        return Failure{kBadInput, message.caption + " The maximum term is " + FormatCount(longest) + " payments at " +
                                      FormatCount(frequency) + " a year (50 years)."};
    }
    // Both amounts share the limit set for a principal. The first pair is spelled out because it
    // fixes the element type for the braces that follow it.
    for (const auto& [name, amount] : {std::pair{"--payment", values.Payment}, {"--extra", values.ExtraToPrincipal}}) {
        if (amount > kMaxPrincipal)
            return Failure{kBadInput, std::string(name) + " " + text(name) + ": use " + FormatMoney(0.0) + " to " +
                                          FormatMoney(kMaxPrincipal)};
    }

    return std::nullopt;
}

std::string SolveOutput(const WhatIfValues& values, SolveFor solveFor, Format format) {
    std::string out;
    std::string frequencyName;
    FrequencyName(values.PaymentsPerYear, frequencyName);
    if (format == Format::Text) {
        std::string term = FormatCount(values.NumberPayments);
        // The adjusted term is added to the count when the term was solved for and
        // AdjustedTermText has something to say. The data formats give the adjusted count a field
        // of its own for every target.
        if (const std::string adjusted = AdjustedTermText(values); solveFor == SolveFor::Term && !adjusted.empty())
            term += " " + adjusted;
        out = LabelledLines({{"Amount Borrowed (Principal)", FormatMoney(values.Principal)},
                             {"Interest Rate", FormatRate(values.RatePercent)},
                             {"Payment Frequency", frequencyName},
                             {"Num Pymts", term},
                             {"Payment", FormatMoney(values.Payment)},
                             {"+ Extra to Principal", FormatMoney(values.ExtraToPrincipal)}});
    } else if (format == Format::Csv) {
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
    return out;
}

std::optional<Failure> Solve(const Arguments& args, std::string& out) {
    // Exactly one word is wanted. When the list is not empty here it holds at least two, so
    // reading the second for the message stays within bounds.
    if (args.positional.size() != 1)
        return Failure{kUsageError, args.positional.empty() ? "solve needs payment, term, principal or rate"
                                                            : "unexpected argument " + args.positional[1]};
    const std::string& what = args.positional[0];
    // Has no value until SolveTarget sets it, which it does on each path that succeeds; its
    // failure returns from here before the value is used.
    SolveFor solveFor;
    std::vector<std::string> needed;
    if (auto failure = SolveTarget(what, solveFor, needed)) return failure;
    // Every value option is accepted for every target, so a value for the quantity sought is no
    // usage error, though it is read and checked like the others.
    if (auto failure = CheckWords(
            args, {{"--principal", "--rate", "--frequency", "--payments", "--payment", "--extra", "--format"},
                   "solve",
                   false,
                   1}))
        return failure;
    // The first missing option in the order of the list is the one named. This runs before any
    // value is read, so a missing option is reported ahead of a wrong number.
    for (const auto& name : needed) {
        if (!args.options.contains(name)) return Failure{kUsageError, "solve " + what + " needs " + name};
    }

    WhatIfValues values;
    if (auto failure = ReadSolveValues(args, values)) return failure;
    // Works on values in place: the quantity found joins the given ones there, and SolveOutput
    // prints them together.
    CalculateWhatIf(values, solveFor);
    out = SolveOutput(values, solveFor, args.format);
    return std::nullopt;
}

std::optional<Failure> ConvertRateCommand(const Arguments& args, std::string& out) {
    // The zero allows no positional words, so a FILE is refused: the conversion uses no mortgage.
    if (auto failure = CheckWords(args, {{"--rate", "--from", "--to", "--format"}, "convert-rate", false, 0}))
        return failure;
    for (const char* name : {"--rate", "--from", "--to"}) {
        if (!args.options.contains(name)) return Failure{kUsageError, std::string("convert-rate needs ") + name};
    }
    // These starting values do not act as defaults for the user, since the loop above has already
    // refused a call that lacks one of the three options.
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

// `text` with its control characters written as escapes, so that an argument echoed in an
// error line can neither split the line nor send commands to the terminal.
std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A plain char may be signed, which would make bytes from 0x80 up negative and fail the
        // comparison with 0x20. The unsigned value keeps the tests right.
        const auto byte = static_cast<unsigned char>(text[i]);
        // C1 controls come as two bytes in UTF-8 (U+0080 .. U+009F).
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        // Bytes from 0x80 up pass unless they form a C1 control, so accented letters survive: the
        // bytes C3 A9 are copied as they are. 0x7F is the delete character and is escaped with the
        // other controls.
        if (byte >= 0x20 && byte != 0x7F && !c1) {
            shown += text[i];
            continue;
        }
        if (byte == '\n') {
            shown += "\\n";
        } else if (byte == '\r') {
            shown += "\\r";
        } else if (byte == '\t') {
            shown += "\\t";
        } else {
            // Both bytes of a C1 control are escaped, so C2 9B becomes the eight characters
            // \xc2\x9b.
            const std::size_t count = c1 ? 2 : 1;
            for (std::size_t k = 0; k < count; ++k) {
                const auto b = static_cast<unsigned char>(text[i + k]);
                shown += "\\x";
                // The upper four bits give the first digit and the lower four the second: 0x1B is
                // written as 1 and then b.
                shown += kHex[b >> 4];
                shown += kHex[b & 0xF];
            }
            // The loop's own step passes the first byte; this passes the second byte of a C1 pair
            // and adds nothing for a single one.
            i += count - 1;
        }
    }
    return shown;
}

}  // namespace

int Run(const std::vector<std::string>& argv, std::string& out, std::string& err) {
    out.clear();
    err.clear();
    // Searched before parsing, so these words win wherever they stand, even where another option
    // expects its value. If both are given, the earlier one decides.
    for (const std::string& arg : argv) {
        if (arg == "--help" || arg == "-h") {
            out = kUsage;
            return kSuccess;
        }
        if (arg == "--version" || arg == "-v") {
            out = std::string("quillmont-cli ") + QM_VERSION + "\n";
            return kSuccess;
        }
    }
    Arguments args = ParseArguments(argv);
    // The general line, used unless a branch below picks the command's own. That choice precedes
    // the call, so it is in place whatever way the command fails.
    const char* usageLine = kUsageLine;
    std::optional<Failure> failure;
    // These branches skip the common check further down. A command reached from them has to check
    // its words and read the format itself, as BreakEvenCommand does, which is why args is not
    // const.
    if (args.command == "piti") {
        failure = PitiCommand(args, out);
    } else if (args.command == "arm") {
        failure = ArmCommand(args, out);
    } else if (args.command == "extra") {
        failure = ExtraCommand(args, out);
    } else if (args.command == "reconcile") {
        failure = ReconcileCommand(args, out);
    } else if (args.command == "export") {
        usageLine = kExportUsageLine;
        failure = ExportCommand(args, out);
    } else if (args.command == "breakeven") {
        usageLine = kBreakEvenUsageLine;
        failure = BreakEvenCommand(args, out);
    } else if (args.command == "refinance-cost") {
        usageLine = kRefinanceCostUsageLine;
        failure = RefinanceCostCommand(args, out);
    } else if (args.command == "balance" || IsReportGridKind(args)) {
        failure = ReportCommand(args, out);
    } else if (!(failure = CheckWords(args, {CommonOptions(), ""})) && !(failure = ReadFormat(args))) {
        // The condition above assigns as it tests: the format is read if the words pass, and a
        // failure of either skips this block and is reported below. MortgageCommand, Solve and
        // ConvertRateCommand then check again against their own narrower lists. An unknown command
        // is noticed last, after its options have passed the common check.
        if (args.command == "schedule" || args.command == "details" || args.command == "yearly" ||
            args.command == "report")
            failure = MortgageCommand(args, out);
        else if (args.command == "solve")
            failure = Solve(args, out);
        else if (args.command == "convert-rate")
            failure = ConvertRateCommand(args, out);
        else
            failure =
                Failure{kUsageError, args.command.empty() ? "no command given" : "unknown command " + args.command};
    }
    if (failure) {
        // A command may have written something before it failed, so the output is dropped.
        out.clear();
        // The line feed is added after Printable, which would otherwise turn it into a visible
        // escape.
        err = "quillmont-cli: " + Printable(failure->message) + "\n";
        // The usage line follows wrong usage; a refused value gets its message alone, since the
        // form of the command was right.
        if (failure->code == kUsageError) err += usageLine;
        return failure->code;
    }
    return kSuccess;
}

}  // namespace qm::cli
