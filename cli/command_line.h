// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line machinery every command of quillmont-cli shares: one parse of the
// arguments, the option and number readers, the mortgage loader and the output formats.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli.h"

namespace qm {
struct Mortgage;
class GridSource;
}  // namespace qm

namespace qm::cli {

inline constexpr const char* kUsageLine = "usage: quillmont-cli COMMAND [ARGS] [--format text|csv|json] (see --help)\n";

enum class Format { Text, Csv, Json };

struct Failure {
    int code;
    std::string message;
};

// Money as the cent-rounded value with two decimals; never "-0.00".
std::string CsvMoney(double value);
std::string CsvRate(double percent);
// The same written at `out` (room for kFixedRoom characters); the end of the text.
char* WriteCsvMoney(char* out, double value);
char* WriteCsvRate(char* out, double percent);
// Shortest text that reads back as the same double; null for values JSON cannot hold.
std::string JsonNumber(double value);
std::string JsonMoney(double value);
std::string JsonString(std::string_view text);
// A JSON object of already formatted values, keys in the order given.
std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& fields, std::string_view indent = "");
std::string CsvLine(const std::vector<std::string>& cells);
// Columns right-aligned under their headings, two blanks apart.
std::string AlignedTable(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows);
std::string LabelledLines(const std::vector<std::pair<std::string, std::string>>& lines);
// The report lines of a grid as the program writes the whole Output Contents text to a file.
std::string ReportLinesOutput(const GridSource& grid, const Mortgage& mortgage);

// One option or operand as written on the command line.
struct Word {
    std::string text;  // the option's name, or the operand
    bool option = false;
    std::optional<std::string> value;  // an option's value, when it has one
};

// The command line after one pass. Options take a value ("--name value" or "--name=value")
// unless they are flags; a flag is kept in `options` with an empty value.
struct Arguments {
    std::string command;
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    std::vector<Word> words;  // every option and operand after the command, in order
    Format format = Format::Text;
};

Arguments ParseArguments(const std::vector<std::string>& args);

// How a command checks the options as written.
struct OptionRules {
    std::vector<std::string> known;  // the options it reads; empty: any option passes here
    std::string notKnown;            // "": "unknown option X", else "option X does not apply to <notKnown>"
    bool operandsInOrder = false;    // an operand is refused where it stands
    std::size_t maxOperands = static_cast<std::size_t>(-1);  // more are refused after the options
};

// The options every command but piti, breakeven, the report grids and balance knows.
const std::vector<std::string>& CommonOptions();

// The first problem of the words under `rules`, then of the format.
std::optional<Failure> CheckWords(const Arguments& args, const OptionRules& rules);
std::optional<Failure> ReadFormat(Arguments& args);

// A plain decimal number, the whole text of it, with an optional "+" before it.
std::optional<double> StrictNumber(std::string_view text);

// Option values are read as the dialogs' fields read theirs (ReadNumberField and the readers
// beside it), after CheckNumberText (core/engine/text_forms.h) has passed the whole text: digits,
// one point, grouping commas, a "$" before and a "%" after, so "$1,200" is 1200. A script gets
// an error where a field would quietly read another number than the one meant: "must not be
// negative" for a minus sign (no option takes a negative), "not a number" for anything else
// ("x", "8e4", "+5"), and the hint to write decimals after a point for a decimal comma ("4,5").
// `shown` names the value in the message ("--rate x: not a number"; a part of a list:
// "--current 1,x,...: x is not a number").
std::optional<Failure> CheckFieldText(const std::string& shown, const std::string& text, bool listPart = false);
std::optional<Failure> FieldOption(const Arguments& args, const std::string& name, double& value);
// "must not be negative" for a number written with a minus sign; for the readers that take a
// plain decimal number (StrictNumber) only.
std::optional<Failure> CheckNotNegative(const std::string& shown, const std::string& text, bool listPart = false);
// The same for a count, which must be a whole number.
std::optional<Failure> CheckCountText(const std::string& shown, const std::string& text, bool listPart = false);
// The one reader of a whole-number option (a payment number, a count, a frequency, years):
// CheckCountText, then the count as its field reads it ("1,000" is 1000, "-5" refused), held at
// kMaxCountOption so that the core's range check names it. Every command reads them so.
inline constexpr long kMaxCountOption = 1'000'000;
std::optional<Failure> CountOption(const Arguments& args, const std::string& name, int& value);

// A plain decimal number (StrictNumber), the whole text of the option.
std::optional<Failure> NumberOption(const Arguments& args, const std::string& name, double& value);

// A frequency is a choice among the six, not a field: the whole text must be one of them.
std::optional<Failure> FrequencyOption(const Arguments& args, const std::string& name, int& frequency);
// A rate read as its field reads it, 0 to 50.
std::optional<Failure> RateOption(const Arguments& args, const std::string& name, double& rate);

// The mortgage named first in `positional`, else the built-in new one, with its schedule.
std::optional<Failure> LoadMortgage(const std::vector<std::string>& positional, Mortgage& mortgage);

}  // namespace qm::cli
