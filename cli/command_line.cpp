// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "core/files/mortgage_file.h"
#include "core/output/report_text.h"

namespace qm::cli {

namespace {

// Options that take no value.
const std::vector<std::string> kFlags{"--further-reduce", "--recast", "--two-weekly", "--biweekly", "--rolled-in",
                                      "--keep-payment",   "--worst",  "--best",       "--paid",     "--opening"};

// A linear search is enough for a list this short. ParseArguments relies on the answer to decide
// whether the next argument is a value, so a new flag missing from kFlags would swallow the
// operand after it.
bool IsFlag(const std::string& name) {
    return std::find(kFlags.begin(), kFlags.end(), name) != kFlags.end();
}

// A bare "--" is too short to count, and one dash is not enough, so "--" and "-5" are both
// operands.
bool IsOption(const std::string& arg) {
    return arg.size() > 2 && arg.compare(0, 2, "--") == 0;
}

// FormatFixed of the value rounded to `decimals` (2 or 3), a zero without its sign. Below
// 10^12 the rounded value's text is its whole count of hundredths (thousandths) written out,
// the digits FormatFixed gives it, without dividing the count back into a double and out
// again; larger and non-finite values take that longer way.
char* WriteRounded(char* out, double value, int decimals) {
    constexpr long long kLimit = 100'000'000'000'000LL;  // 10^12 in hundredths
    long long count = 0;
    // The limit grows tenfold for thousandths so that both forms change over at the same value,
    // 10^12.
    const long long limit = decimals == 2 ? kLimit : kLimit * 10;
    if (RoundToWholeCount(value, decimals, count) && count < limit && count > -limit) {
        // The sign comes from the rounded count and not from the value: -0.001 as money has a
        // count of 0 and gets no minus.
        if (count < 0) *out++ = '-';
        auto digits = static_cast<unsigned long long>(count < 0 ? -count : count);
        const unsigned unit = decimals == 2 ? 100 : 1000;
        out = WriteCount(out, static_cast<long long>(digits / unit));
        *out++ = '.';
        digits %= unit;
        // The decimals are filled from the last to the first, which keeps leading zeros. 1234.05
        // has the count 123405; after "1234." the remainder is 5, so out[1] becomes '5' and out[0]
        // becomes '0'.
        for (int d = decimals - 1; d >= 0; --d) {
            out[d] = static_cast<char>('0' + digits % 10);
            digits /= 10;
        }
        return out + decimals;
    }
    const double rounded = decimals == 2 ? RoundToCents(value) : RoundToThousandths(value);
    // The comparison is also true for -0.0, which is replaced here by a plain zero.
    return WriteFixed(out, rounded == 0.0 ? 0.0 : rounded, decimals);
}

}  // namespace

// Returns the end of the text, and callers must take the length from it as CsvMoney does; the
// short way through WriteRounded writes no terminating null.
char* WriteCsvMoney(char* out, double value) {
    return WriteRounded(out, value, 2);
}

char* WriteCsvRate(char* out, double percent) {
    return WriteRounded(out, percent, 3);
}

std::string CsvMoney(double value) {
    char buffer[kFixedRoom];
    return std::string(buffer, WriteCsvMoney(buffer, value));
}

std::string CsvRate(double percent) {
    char buffer[kFixedRoom];
    return std::string(buffer, WriteCsvRate(buffer, percent));
}

std::string JsonNumber(double value) {
    // JSON has no way to write a NaN or an infinity.
    if (!std::isfinite(value)) return "null";
    // This also catches -0.0, which to_chars would write as "-0".
    if (value == 0.0) return "0";
    // Plain decimal text (300000, not 3e+05), still the shortest that reads back the same.
    char buffer[400];
    // Called without a precision, to_chars picks the fewest digits that read back the same. The
    // longest fixed texts belong to the tiniest numbers, with over 300 zeros after the point, and
    // stay below 330 characters, so the buffer holds every finite double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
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

// Values go in as they are, so text must have passed through JsonString first. The indent applies
// to the field lines and the closing brace but not to the opening one, which follows its key when
// objects are nested; the caller passes the indent of the line holding that key. No line break
// follows the closing brace.
std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& fields, std::string_view indent) {
    std::string text = "{";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        text += i == 0 ? "\n" : ",\n";
        text += std::string(indent) + "  " + JsonString(fields[i].first) + ": " + fields[i].second;
    }
    return text + "\n" + std::string(indent) + "}";
}

// Cells are joined without quoting, so callers must pass cells that hold no comma, quote or line
// break.
std::string CsvLine(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += ',';
        line += cells[i];
    }
    return line + "\n";
}

// Works in two passes, since the first line can be padded only once the widest cell of each column
// is known. Widths count bytes. A row may be shorter than the headings but must not be longer,
// because emit looks up a width for every cell.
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
            // The subtraction is unsigned and relies on the widths covering every cell: under the
            // heading "Balance" (7), "12.00" (5) gets 2 blanks before it.
            line.append(widths[c] - cells[c].size(), ' ');
            line += cells[c];
        }
        text += line + "\n";
    };
    emit(headings);
    for (const auto& row : rows) emit(row);
    return text;
}

// Pads after the colon so that all values start in one column. With "Rate" and "Payment" the width
// is 7: "Rate:" gets 7 - 4 + 1 = 4 blanks and "Payment:" gets 1, and both values start after 9
// characters.
std::string LabelledLines(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::size_t width = 0;
    for (const auto& [label, value] : lines) width = std::max(width, label.size());
    std::string text;
    for (const auto& [label, value] : lines)
        text += label + ":" + std::string(width - label.size() + 1, ' ') + value + "\n";
    return text;
}

std::string ReportLinesOutput(const GridSource& grid, const Mortgage& mortgage) {
    // The Output Contents text ends with an empty line that its line count includes, so the
    // whole range written to a file ends with that empty line too.
    const std::vector<std::string> lines = SplitReportText(JoinLinesCrLf(GridReportLines(grid, mortgage)));
    return ExportedText(lines, 1, static_cast<long>(lines.size()));
}

// Reports no problems itself: it records what was written, and CheckWords judges it later against
// the rules of the command. The first operand is the command, even when options stand before it.
Arguments ParseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    bool named = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!IsOption(arg)) {
            if (!named) {
                parsed.command = arg;
                named = true;
            } else {
                parsed.positional.push_back(arg);
                parsed.words.push_back({arg, false, std::nullopt});
            }
            continue;
        }
        Word word{arg, true, std::nullopt};
        // Splits at the first "=", so the value may hold more of them. A flag written this way
        // keeps its value too, which lets CheckWords refuse it or a command make use of it.
        if (const auto equals = arg.find('='); equals != std::string::npos) {
            word.text = arg.substr(0, equals);
            word.value = arg.substr(equals + 1);
        } else if (!IsFlag(arg) && i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, so "--rate -5" hands "-5" to the
            // reader, which can then say that it must not be negative. Advancing i keeps the value
            // from being read again as an operand.
            word.value = args[++i];
        }
        // An option at the end of the line without its value is left out of the map but stays in
        // the words, where CheckWords finds it. When an option is repeated the map keeps the last
        // value, while the words keep each one.
        if (word.value || IsFlag(word.text)) parsed.options[word.text] = word.value.value_or("");
        parsed.words.push_back(std::move(word));
    }
    return parsed;
}

const std::vector<std::string>& CommonOptions() {
    static const std::vector<std::string> options{"--format",  "--principal", "--rate", "--frequency", "--payments",
                                                  "--payment", "--extra",     "--from", "--to"};
    return options;
}

// Walks the words in the order written, so the leftmost problem is the one reported. Once it
// passes, every option that is not a flag has a value, and later code may read that value without
// testing for it.
std::optional<Failure> CheckWords(const Arguments& args, const OptionRules& rules) {
    for (const Word& word : args.words) {
        if (!word.option) {
            if (rules.operandsInOrder) return Failure{kUsageError, "unexpected argument " + word.text};
            continue;
        }
        const bool flag = IsFlag(word.text);
        // An empty list lets every name through. With a list, a flag written with a value is
        // treated as if its name were not known.
        const bool known =
            rules.known.empty() || (std::find(rules.known.begin(), rules.known.end(), word.text) != rules.known.end() &&
                                    !(flag && word.value));
        if (!known)
            return Failure{kUsageError, rules.notKnown.empty()
                                            ? "unknown option " + word.text
                                            : "option " + word.text + " does not apply to " + rules.notKnown};
        if (!flag && !word.value) return Failure{kUsageError, "option " + word.text + " needs a value"};
    }
    // Surplus operands are reported only after all options have passed, and the first one over the
    // limit is named. The default limit is the largest size_t, which no count can exceed.
    if (args.positional.size() > rules.maxOperands)
        return Failure{kUsageError, "unexpected argument " + args.positional[rules.maxOperands]};
    return std::nullopt;
}

// Without --format the format already in the arguments stays, which is text by default. Names must
// match exactly, in lower case.
std::optional<Failure> ReadFormat(Arguments& args) {
    if (const auto found = args.options.find("--format"); found != args.options.end()) {
        if (found->second == "text")
            args.format = Format::Text;
        else if (found->second == "csv")
            args.format = Format::Csv;
        else if (found->second == "json")
            args.format = Format::Json;
        else
            return Failure{kUsageError, "unknown format " + found->second};
    }
    return std::nullopt;
}

std::optional<double> StrictNumber(std::string_view text) {
    double value = 0.0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars does not accept a leading "+", so it is skipped here; a "+" alone then leaves
    // nothing and is refused.
    if (first != last && *first == '+') ++first;
    if (first == last) return std::nullopt;
    const auto result = std::from_chars(first, last, value, std::chars_format::fixed);
    // All three tests are needed. In fixed form "8e4" reads as 8 and stops at the "e", which only
    // the end pointer shows, and from_chars accepts "inf" and "nan" as numbers.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Failure> CheckFieldText(const std::string& shown, const std::string& text, bool listPart) {
    const char* joint = listPart ? " " : ": ";
    switch (CheckNumberText(text)) {
        case NumberTextFault::None:
            return std::nullopt;
        case NumberTextFault::Negative:
            return Failure{kBadInput, shown + joint + "must not be negative"};
        case NumberTextFault::NotANumber:
            // Leaves the switch to find out below whether a decimal comma is the cause, which
            // earns a more helpful message.
            break;
    }
    if (HasDecimalComma(text)) return Failure{kBadInput, shown + ": write the decimals after a point (4.5, 1234.56)"};
    return Failure{kBadInput, shown + (listPart ? " is not a number" : ": not a number")};
}

// Needed because StrictNumber accepts a minus sign. Any other fault passes here and is left for
// StrictNumber to find.
std::optional<Failure> CheckNotNegative(const std::string& shown, const std::string& text, bool listPart) {
    if (CheckNumberText(text) != NumberTextFault::Negative) return std::nullopt;
    return Failure{kBadInput, shown + (listPart ? " " : ": ") + "must not be negative"};
}

std::optional<Failure> CheckCountText(const std::string& shown, const std::string& text, bool listPart) {
    if (auto failure = CheckFieldText(shown, text, listPart)) return failure;
    const double value = ReadNumberField(text);
    // Compares values and not spelling, so "12.0" is a whole number and "12.5" is not.
    if (value != std::floor(value))
        return Failure{kBadInput, shown + (listPart ? " is not a whole number" : ": not a whole number")};
    return std::nullopt;
}

// The option must be present, since at() throws for a missing name; callers look for it first. On
// failure the value keeps what it held.
std::optional<Failure> CountOption(const Arguments& args, const std::string& name, int& value) {
    const std::string& text = args.options.at(name);
    if (auto failure = CheckCountText(name + " " + text, text)) return failure;
    // The cap is applied while the count is still a long, so the cast cannot overflow an int:
    // 5000000 becomes 1000000.
    value = static_cast<int>(std::min<long>(ReadCountField(text), kMaxCountOption));
    return std::nullopt;
}

std::optional<Failure> FieldOption(const Arguments& args, const std::string& name, double& value) {
    const std::string& text = args.options.at(name);
    if (auto failure = CheckFieldText(name + " " + text, text)) return failure;
    value = ReadNumberField(text);
    return std::nullopt;
}

std::optional<Failure> NumberOption(const Arguments& args, const std::string& name, double& value) {
    const std::string& text = args.options.at(name);
    // Must come before StrictNumber, which would read "-5" as a good number.
    if (auto failure = CheckNotNegative(name + " " + text, text)) return failure;
    const auto number = StrictNumber(text);
    if (!number) return Failure{kBadInput, name + " " + text + ": not a number"};
    value = *number;
    return std::nullopt;
}

std::optional<Failure> FrequencyOption(const Arguments& args, const std::string& name, int& frequency) {
    const std::string& text = args.options.at(name);
    if (auto failure = CheckNotNegative(name + " " + text, text)) return failure;
    const auto number = StrictNumber(text);
    if (!number) return Failure{kBadInput, name + " " + text + ": not a number"};
    const double value = *number;
    // Checked as a double first: a value beyond the int range has no int to test.
    if (value != std::floor(value) || value < 1.0 || value > 26.0 || !IsValidFrequency(static_cast<int>(value)))
        return Failure{kBadInput, name + " " + args.options.at(name) +
                                      ": the payment frequency must be one of 1, 2, 4, 12, 24 or 26"};
    // Only whole numbers from 1 to 26 get this far, so the cast loses nothing: "12.0" gives 12.
    frequency = static_cast<int>(value);
    return std::nullopt;
}

// The rate is stored before its range is checked, so a refused rate may already be in the
// variable; callers must look at the result first.
std::optional<Failure> RateOption(const Arguments& args, const std::string& name, double& rate) {
    if (auto failure = FieldOption(args, name, rate)) return failure;
    // The calculators accept a rate of 0.
    if (auto message = CheckRate(rate, 0.0, kMaxRate))
        return Failure{kBadInput, message->caption + " " + message->text};
    return std::nullopt;
}

std::optional<Failure> LoadMortgage(const std::vector<std::string>& positional, Mortgage& mortgage) {
    // Comes first so that the built-in mortgage is in place when no file is named.
    SetNewMortgage(mortgage);
    if (!positional.empty()) {
        const std::string& path = positional[0];
        std::string error;
        switch (ReadMortgageFile("", path, mortgage, &error)) {
            case ReadOutcome::Success:
                break;
            case ReadOutcome::MissingFile:
            case ReadOutcome::Unreadable:
                return Failure{kBadInput,
                               path + ": cannot open the mortgage file" + (error.empty() ? "" : ": " + error)};
            case ReadOutcome::NotAMortgage:
                return Failure{kBadInput, path + ": " + kNotAMortgageText};
            case ReadOutcome::BadStartDate:
                return Failure{kBadInput, path + ": " + kBadDateInFileCaption + " " + kBadDateInFileText};
        }
    }
    // The file and the built-in mortgage meet here, so callers get a computed schedule either way.
    // A failed read returns earlier, without one.
    ComputeSchedule(mortgage);
    return std::nullopt;
}

}  // namespace qm::cli
