// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/reconcile_command.h"

#include "core/engine/mortgage.h"
#include "core/engine/text_forms.h"
#include "core/files/profile.h"
#include "core/files/statement_lines.h"
#include "core/output/report_text.h"
#include "core/reports/statement_match.h"

namespace qm::cli {

namespace {

// Checks the command's words against these rules, loads the mortgage, gathers the statement lines
// and hands both to MatchStatements, whose result is then written as JSON, CSV or report text. The
// mortgage is loaded before the lines are read, because ReadLines falls back on the statements it
// keeps when no option gives one. Each step returns its Failure at once, so the output is filled
// only after the match has succeeded.
const OptionRules kRules{{"--statement", "--statements", "--format"}, "reconcile"};

// Quotes a field only when it holds a comma, a double quote or a line feed, and doubles the quotes
// inside: say "a", b becomes "say ""a"", b". The explanation text is the one field passed through
// here.
std::string Csv(std::string_view text) {
    if (text.find_first_of(",\"\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// An option's value as an error line repeats it: a whole statement line, but no more than its first
// 40 characters, so that a huge value does not make a huge message.
std::string Shortened(const std::string& value) {
    // A value within the limit comes back at its full size and is repeated unchanged. Only a
    // shorter prefix, meaning something was cut, gets the dots.
    const std::string_view start = Utf8PrefixBytes(value, 40);
    return start.size() < value.size() ? std::string(start) + "..." : value;
}

// The lines of the command line and of the CSV file, numbered as the command's help says.
std::optional<Failure> ReadLines(const Arguments& args, const Mortgage& mortgage, std::vector<StatementLine>& lines) {
    // Every line carries its row number until OrderStatementLines has run; the row counts on
    // through all options and files.
    std::vector<NumberedLine> numbered;
    int row = 0;
    bool given = false;
    // The words are walked, not the options by name, because --statement may be repeated and the
    // order given decides the row numbers.
    for (const Word& word : args.words) {
        if (!word.option || word.text != "--statement") continue;
        given = true;
        ++row;
        const std::string value = word.value.value_or("");
        const StatementRow read = ReadStatementFields(SplitStatementRow(value), row);
        if (!read.error.empty()) return Failure{kBadInput, "--statement " + Shortened(value) + ": " + read.error};
        // Neither an error nor a line means the value held no fields, which an option may not do,
        // so it is refused with its row number.
        if (!read.line)
            return Failure{kBadInput, "--statement " + Shortened(value) + ": Row " + FormatCount(row) + " is empty."};
        numbered.push_back({row, *read.line});
    }
    // A second pass, so that rows from files come after all --statement rows, even where
    // --statements stands first on the command line.
    for (const Word& word : args.words) {
        if (!word.option || word.text != "--statements") continue;
        given = true;
        const std::string path = word.value.value_or("");
        const ReadResult file = ReadFileContents(path);
        if (file.status != ReadResult::Ok)
            return Failure{kBadInput,
                           path + ": cannot open the statement file" + (file.error.empty() ? "" : ": " + file.error)};
        const StatementLines read = ParseStatementText(file.contents);
        if (!read.error.empty()) return Failure{kBadInput, path + ": " + read.error};
        if (read.lines.empty()) return Failure{kBadInput, path + ": holds no statement lines"};
        // The offset stays fixed for the whole file while row moves on. After two --statement
        // options first is 2, so the file's row 3 becomes row 5, and a following file starts from
        // the highest row reached.
        const int first = row;
        for (std::size_t k = 0; k < read.lines.size(); ++k) {
            numbered.push_back({first + read.rows[k], read.lines[k]});
            row = std::max(row, first + read.rows[k]);
        }
    }
    // The mortgage's own statements serve only when neither option was given; they are never mixed
    // with lines from the command line. They are used in the order they are stored, without the
    // ordering step below.
    if (!given) {
        lines = mortgage.Statements;
        if (lines.empty())
            return Failure{kBadInput,
                           "no statement lines: give --statement or --statements, or a FILE that keeps some"};
        return std::nullopt;
    }
    // Lines from options and files are ordered together as one list. It cannot be empty here,
    // since an empty option or file has already returned a failure.
    StatementLines ordered = OrderStatementLines(std::move(numbered));
    if (!ordered.error.empty()) return Failure{kBadInput, ordered.error};
    lines = std::move(ordered.lines);
    return std::nullopt;
}

// Builds one object with two arrays, the matched lines and the explanations. The brackets and
// commas between items are written by hand here, while JsonObject writes each item.
std::string JsonOutput(const StatementMatchResult& match) {
    // A figure the statement did not give is written as null, so it cannot be mistaken for an
    // amount of 0.
    const auto optional = [](const std::optional<double>& value) {
        return value ? JsonMoney(*value) : std::string("null");
    };
    std::string out = "{\n  \"lines\": [";
    for (std::size_t k = 0; k < match.Lines.size(); ++k) {
        const MatchedLine& line = match.Lines[k];
        // The separator goes before each item, so no comma is left hanging after the last one.
        out += k == 0 ? "\n    " : ",\n    ";
        out += JsonObject({{"date", JsonString(FormatDate(line.statement.date))},
                           {"payment", FormatCount(line.payment)},
                           {"schedule_balance", JsonMoney(line.scheduleBalance)},
                           {"statement_balance", JsonMoney(line.statement.balance)},
                           {"drift", JsonMoney(line.drift)},
                           {"schedule_interest", JsonMoney(line.scheduleInterest)},
                           {"statement_interest", optional(line.statement.interest)},
                           {"interest_drift", optional(line.interestDrift)},
                           {"schedule_principal", JsonMoney(line.schedulePrincipal)},
                           {"statement_principal", optional(line.statement.principal)},
                           {"principal_drift", optional(line.principalDrift)}},
                          "    ");
    }
    // An empty array closes on the line it was opened on, as []; otherwise the bracket gets a line
    // of its own.
    out += match.Lines.empty() ? "],\n  \"explanations\": [" : "\n  ],\n  \"explanations\": [";
    for (std::size_t k = 0; k < match.Explanations.size(); ++k) {
        const Explanation& e = match.Explanations[k];
        // The kind decides which fields carry a value: extras have a payment and an amount, a rate
        // has a payment and a rate, and other kinds have a rule. Fields that do not apply are
        // still written, as null, so every explanation has the same keys.
        const bool extra = e.kind == ExplanationKind::Extra || e.kind == ExplanationKind::RecurringExtra;
        const bool rate = e.kind == ExplanationKind::Rate;
        out += k == 0 ? "\n    " : ",\n    ";
        out += JsonObject({{"kind", JsonString(ExplanationKindName(e.kind))},
                           {"payment", extra || rate ? FormatCount(e.payment) : "null"},
                           {"amount", extra ? JsonMoney(e.amount) : "null"},
                           {"rate", rate ? JsonNumber(e.rate) : "null"},
                           {"rule", extra || rate ? "null" : JsonString(ExplanationRuleName(e))},
                           {"largest_drift", JsonMoney(e.largestDrift)},
                           {"text", JsonString(e.text)}},
                          "    ");
    }
    out += match.Explanations.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

// Writes two tables with a blank line between them, each under its own header. The second header
// is written even when there are no explanations. The interest and principal figures of the lines
// appear only in the JSON form.
std::string CsvOutput(const StatementMatchResult& match) {
    std::string out = "date,payment,schedule_balance,statement_balance,drift\n";
    for (const MatchedLine& line : match.Lines)
        out += CsvLine({FormatDate(line.statement.date), FormatCount(line.payment), CsvMoney(line.scheduleBalance),
                        CsvMoney(line.statement.balance), CsvMoney(line.drift)});
    out += "\nkind,payment,amount,rate,rule,largest_drift,text\n";
    for (const Explanation& e : match.Explanations) {
        const bool extra = e.kind == ExplanationKind::Extra || e.kind == ExplanationKind::RecurringExtra;
        const bool rate = e.kind == ExplanationKind::Rate;
        // Fields that do not apply to the kind are left empty, which keeps all seven columns in
        // place.
        out += CsvLine({ExplanationKindName(e.kind), extra || rate ? FormatCount(e.payment) : "",
                        extra ? CsvMoney(e.amount) : "", rate ? CsvRate(e.rate) : "", ExplanationRuleName(e),
                        CsvMoney(e.largestDrift), Csv(e.text)});
    }
    return out;
}

}  // namespace

std::optional<Failure> ReconcileCommand(Arguments& args, std::string& out) {
    if (auto failure = CheckWords(args, kRules)) return failure;
    // One positional word is allowed, the FILE; the message names the second one.
    if (args.positional.size() > 1) return Failure{kUsageError, "unexpected argument " + args.positional[1]};
    if (auto failure = ReadFormat(args)) return failure;

    Mortgage mortgage;
    if (auto failure = LoadMortgage(args.positional, mortgage)) return failure;
    std::vector<StatementLine> lines;
    if (auto failure = ReadLines(args, mortgage, lines)) return failure;
    const StatementMatchResult match = MatchStatements(mortgage, lines);
    // Lines that were read correctly can still be refused by the match; that is bad input, not a
    // usage error.
    if (match.Problem) return Failure{kBadInput, match.Problem->Message.text};

    if (args.format == Format::Json) {
        out = JsonOutput(match);
    } else if (args.format == Format::Csv) {
        out = CsvOutput(match);
    } else {
        // The report lines are appended, unlike the other forms, which assign, so earlier content
        // has to go first.
        out.clear();
        for (const std::string& line : StatementMatchReportLines(match)) out += line + "\n";
    }
    return std::nullopt;
}

}  // namespace qm::cli
