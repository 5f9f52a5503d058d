// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/export_command.h"

#include <ctime>

#include "core/engine/calendar.h"
#include "core/engine/mortgage.h"
#include "core/engine/text_forms.h"
#include "core/output/accounts_export.h"

namespace qm::cli {

namespace {

// Turns a mortgage's payments into a text that bookkeeping programs can import. ExportCommand
// gathers the options into one request, loads the mortgage and passes both to ExportToBooks, whose
// text becomes the output. The small readers above it change their target only when the option was
// given, so the request's defaults hold for the rest. All options are checked before the mortgage
// is loaded.
const OptionRules kRules{{"--as", "--from", "--through", "--paid", "--opening", "--loan-account", "--interest-account",
                          "--from-account", "--escrow", "--escrow-account", "--payee"},
                         "export"};

// The date of today on this computer's clock, in its time zone.
DayNumber TodayDayNumber() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The tm fields count years from 1900 and months from 0, so July 2025 arrives as 125 and 6.
    return DateToDayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// A missing option is no failure: the date stays empty, which leaves that end of the range open.
std::optional<Failure> DateOption(const Arguments& args, const std::string& name, std::optional<DayNumber>& date) {
    const auto found = args.options.find(name);
    if (found == args.options.end()) return std::nullopt;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t year = 0;
    if (!ParseDate(found->second, month, day, year))
        return Failure{kBadInput, name + " " + found->second + ": " + kDateFormatText};
    date = DateToDayNumber(year, month, day);
    return std::nullopt;
}

// An option given with an empty value still replaces the default.
void TextOption(const Arguments& args, const std::string& name, std::string& value) {
    if (const auto found = args.options.find(name); found != args.options.end()) value = found->second;
}

}  // namespace

std::optional<Failure> ExportCommand(Arguments& args, std::string& out) {
    // --opening is a flag that may name its account ("--opening=Equity:Start"); the shared
    // checks see it without its value.
    BooksRequest request;
    request.Settings.Opening = false;
    // The check runs on a copy because CheckWords refuses a flag that carries a value. The account
    // name is moved into the request first and then cleared from the copy only.
    Arguments checked = args;
    for (Word& word : checked.words) {
        if (!word.option || word.text != "--opening") continue;
        request.Settings.Opening = true;
        if (word.value) {
            request.Settings.OpeningAccount = *word.value;
            word.value.reset();
        }
    }
    if (auto failure = CheckWords(checked, kRules)) return failure;
    // kRules sets no limit on operands, so the one allowed file is enforced here.
    if (args.positional.size() > 1) return Failure{kUsageError, "unexpected argument " + args.positional[1]};

    const auto as = args.options.find("--as");
    if (as == args.options.end()) return Failure{kUsageError, "export needs --as qif|csv|ledger|beancount"};
    const std::optional<BooksFormat> format = BooksFormatFromName(as->second);
    if (!format) return Failure{kUsageError, "unknown export format " + as->second + " (qif, csv, ledger, beancount)"};
    request.Format = *format;

    if (auto failure = DateOption(args, "--from", request.From)) return failure;
    if (auto failure = DateOption(args, "--through", request.Through)) return failure;
    if (args.options.contains("--paid")) {
        // Both options set the same end date, so giving the two is refused instead of letting one
        // win.
        if (request.Through) return Failure{kUsageError, "give --through or --paid, not both"};
        request.Through = TodayDayNumber();
    }
    if (args.options.contains("--escrow")) {
        const std::string& text = args.options.at("--escrow");
        if (auto failure = CheckFieldText("--escrow " + text, text)) return failure;
        request.Settings.Escrow = ReadMoneyField(text);
    }
    TextOption(args, "--loan-account", request.Settings.LoanAccount);
    TextOption(args, "--interest-account", request.Settings.InterestAccount);
    TextOption(args, "--from-account", request.Settings.FromAccount);
    TextOption(args, "--escrow-account", request.Settings.EscrowAccount);
    TextOption(args, "--payee", request.Settings.Payee);

    Mortgage mortgage;
    // Loading after the option checks means a mistyped option is reported without opening the
    // file.
    if (auto failure = LoadMortgage(args.positional, mortgage)) return failure;
    BooksResult result = ExportToBooks(mortgage, request);
    // The output is left untouched on failure; only a finished export is moved into it.
    if (result.Problem) return Failure{kBadInput, result.Problem->Message.text};
    out = std::move(result.Text);
    return std::nullopt;
}

}  // namespace qm::cli
