// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/statement_lines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>

#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "core/files/profile.h"
#include "core/output/report_text.h"

namespace qm {

namespace {

// Compares against the ASCII range directly, so the answer does not depend on the locale and no
// byte of a multi-byte character counts as a digit. The date check, the test for thousands groups
// and the search for a heading row share it.
bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// Strips blanks, tabs and carriage returns from both ends, but not a line feed. The result is a
// view into the caller's text, so that text must outlive it. Text made of blanks alone comes back
// empty, which callers take as "nothing given".
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// A value in a message, quoted by its first characters only, as the grids' paste quotes it: a
// long paste neither floods the message nor takes long to show.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kQuoted = 15;
    const std::string_view start = Utf8PrefixBytes(text, kQuoted);
    std::string quoted = QuoteTyped(start);
    // A shorter prefix means something was cut off. The dots go in before the last character, the
    // closing quote, so they stand inside the quotation.
    if (start.size() < text.size()) quoted.insert(quoted.size() - 1, "...");
    return quoted;
}

// An amount marked "CR": the lender owes it, it is not owed.
bool IsCredit(std::string_view text) {
    // Only the last two characters decide, in either case and after trimming, so "500.00 CR" and
    // "500.00cr" both count. What stands before the mark is not looked at here; NotAnAmountText
    // checks that it is an amount.
    text = Trimmed(text);
    if (text.size() < 2) return false;
    const char c = text[text.size() - 2];
    const char r = text.back();
    return (c == 'C' || c == 'c') && (r == 'R' || r == 'r');
}

// Trims `a` but not `b`, so the heading from the file goes first and the plain name second. Case
// is ignored for the letters A to Z; other bytes must match exactly.
bool SameHeading(std::string_view a, std::string_view b) {
    a = Trimmed(a);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The column whose heading is the first of `names` found; -1 when none is.
int ColumnNamed(const std::vector<std::string>& headings, std::initializer_list<std::string_view> names) {
    // The outer loop runs over the names, so their order sets the preference and not the order of
    // the columns. With the headings "Due Date,Date" and the names Date, Posting Date, Due Date,
    // the answer is column 1, because "Date" is tried first.
    for (const std::string_view name : names)
        for (std::size_t c = 0; c < headings.size(); ++c)
            if (SameHeading(headings[c], name)) return static_cast<int>(c);
    return -1;
}

std::string RowText(int row) {
    return "Row " + FormatCount(row);
}

}  // namespace

std::optional<double> ParseStatementAmount(std::string_view text) {
    text = Trimmed(text);
    // The text is trimmed again after the "$", so "$ 79.00" reads like "$79.00". A single "$" is
    // taken off; a second one stays in the text handed to ReadGroupedNumber.
    if (!text.empty() && text.front() == '$') text = Trimmed(text.substr(1));
    std::optional<double> read = ReadGroupedNumber(text, 12);
    if (!read) return std::nullopt;
    double value = *read;
    // Rounding comes before the limit check, so the value compared with kMaxStatementAmount is the
    // very value returned.
    value = RoundToCents(value);
    if (value > kMaxStatementAmount) return std::nullopt;
    return value;
}

std::optional<DayNumber> ParseStatementDate(std::string_view text) {
    text = Trimmed(text);
    // Exactly M/D/YYYY with one or two digits for month and day and four for the year.
    const std::size_t first = text.find('/');
    // When there is no first slash, `second` takes over npos, so the one test below covers both a
    // missing first and a missing second slash.
    const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view m = text.substr(0, first);
    const std::string_view d = text.substr(first + 1, second - first - 1);
    const std::string_view y = text.substr(second + 1);
    const auto digitsOnly = [](std::string_view part, std::size_t low, std::size_t high) {
        return part.size() >= low && part.size() <= high && std::all_of(part.begin(), part.end(), IsDigitChar);
    };
    // The lengths and digits are checked before ParseDate sees the text, so a form such as
    // "1/5/96" is refused here whatever ParseDate would accept. A third slash would land in the
    // year part and fail the digit test.
    if (!digitsOnly(m, 1, 2) || !digitsOnly(d, 1, 2) || !digitsOnly(y, 4, 4)) return std::nullopt;
    std::int32_t month = 0, day = 0, year = 0;
    if (!ParseDate(text, month, day, year)) return std::nullopt;
    const DayNumber date = DateToDayNumber(year, month, day);
    // The day number is turned back into a date and compared with what was typed. A day the
    // calendar does not have, such as 02/30/1996, cannot come back unchanged and is refused
    // instead of becoming some other day.
    const CalendarDate back = DayNumberToDate(date);
    if (back.month != month || back.day != day || back.year != year) return std::nullopt;
    return date;
}

namespace {

// `quoted` tells ReadStatementRow that a comma cannot have split this field, which exempts it from
// the search for broken amounts. SplitStatementRow drops the flag and keeps the text.
struct RowField {
    std::string text;
    bool quoted = false;
};

std::vector<RowField> SplitRowFields(std::string_view row) {
    while (!row.empty() && (row.back() == '\r' || row.back() == '\n')) row.remove_suffix(1);
    std::vector<RowField> fields;
    // A single tab anywhere makes the whole row tab-separated, and commas and double quotes are
    // then ordinary characters. That lets a spreadsheet copy hold "$79,506.73" without quotes.
    if (row.find('\t') != std::string_view::npos) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = row.find('\t', start);
            fields.push_back(
                {std::string(Trimmed(row.substr(start, tab == std::string_view::npos ? tab : tab - start))),
                 true});  // a tab never stands inside an amount
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        return fields;
    }
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        // Inside quotes a doubled quote adds one quote character and skips its partner; a lone
        // quote ends the quoting. Commas are kept as text meanwhile. A quote that is never closed
        // makes the rest of the row part of the same field.
        if (quoted) {
            if (c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
            wasQuoted = true;
        } else if (c == ',') {
            fields.push_back({std::string(Trimmed(field)), wasQuoted});
            field.clear();
            // `wasQuoted` outlives the closing quote, because the field ends later, at its comma,
            // and has to be cleared for the next field.
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    // The last field has no comma after it, so it is added here. A row ending in a comma therefore
    // yields an empty last field, and an empty row yields one empty field.
    fields.push_back({std::string(Trimmed(field)), wasQuoted});
    return fields;
}

// "$79" then "506.73": the comma of an unquoted "$79,506.73" split one amount in two, which
// would read as a balance of $79.00 and an interest of $506.73.
bool StartsAGroupedAmount(const RowField& field) {
    if (field.quoted) return false;
    std::string_view text = field.text;
    if (!text.empty() && text.front() == '$') text = Trimmed(text.substr(1));
    // One to three digits and nothing else can stand before the first thousands separator. "79"
    // and "$79" qualify; "1500" and "79.00" do not.
    return !text.empty() && text.size() <= 3 && std::all_of(text.begin(), text.end(), IsDigitChar);
}

// Exactly three digits, then optionally a point and digits, as in "506" or "506.73". Without a
// point, `substr(0, npos)` takes the whole text as the group and `decimals` stays empty, which
// passes the digit test.
bool IsThousandsGroup(const RowField& field) {
    if (field.quoted) return false;
    const std::string_view text = field.text;
    const std::size_t point = text.find('.');
    const std::string_view group = text.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    return group.size() == 3 && std::all_of(group.begin(), group.end(), IsDigitChar) &&
           std::all_of(decimals.begin(), decimals.end(), IsDigitChar);
}

}  // namespace

std::vector<std::string> SplitStatementRow(std::string_view row) {
    std::vector<std::string> fields;
    for (RowField& field : SplitRowFields(row)) fields.push_back(std::move(field.text));
    return fields;
}

StatementRow ReadStatementRow(std::string_view row, int number) {
    const std::vector<RowField> fields = SplitRowFields(row);
    // The date comes first; an amount may start at the second field.
    for (std::size_t k = 1; k + 1 < fields.size(); ++k) {
        // The decision rests on the shape of two neighbouring fields. In "2/1/1996,$79,506.73" the
        // fields "$79" and "506.73" match and the row is refused. "500.00,250.00" passes, since
        // "500.00" is too long to start a group.
        if (!StartsAGroupedAmount(fields[k]) || !IsThousandsGroup(fields[k + 1])) continue;
        std::string amount = fields[k].text;
        // Puts the amount together again for the message. The fields "1", "234" and "567.89"
        // become "1,234,567.89"; a field with a decimal point ends the amount, so the next column
        // is not drawn in.
        for (std::size_t g = k + 1; g < fields.size() && IsThousandsGroup(fields[g]); ++g) {
            amount += "," + fields[g].text;
            if (fields[g].text.find('.') != std::string::npos) break;
        }
        StatementRow refused;
        refused.error = RowText(number) + ": the comma in " + Quoted(amount) +
                        " splits the amount in two.  Please write the amount in double quotes or without the comma.";
        return refused;
    }
    std::vector<std::string> texts;
    for (const RowField& field : fields) texts.push_back(field.text);
    return ReadStatementFields(texts, number);
}

std::string NotAnAmountText(int row, std::string_view what, std::string_view text) {
    // The credit wording is used only if the text is a valid amount once its last two characters
    // are taken off. Otherwise the general message below applies.
    if (IsCredit(text) && ParseStatementAmount(Trimmed(text).substr(0, Trimmed(text).size() - 2)))
        return RowText(row) + ": the " + std::string(what) + " " + Quoted(text) +
               " is marked CR, a credit: money paid beyond what was owed, not an amount owed.  Please give what the "
               "statement shows you owe.";
    return RowText(row) + ": the " + std::string(what) + " " + Quoted(text) +
           " is not an amount of money from $0.00 to $999,999,999.99.";
}

std::optional<std::string> StatementFieldProblem(int row, int field, std::string_view text) {
    // An empty field is no problem at this level, since interest and principal may be left out.
    // ReadStatementFields itself reports a missing date or balance.
    if (Trimmed(text).empty()) return std::nullopt;
    if (field == 0) {
        if (ParseStatementDate(text)) return std::nullopt;
        return RowText(row) + ": " + Quoted(Trimmed(text)) +
               " is not a date.  Please write dates as MM/DD/YYYY (ex: 01/25/1995).";
    }
    if (ParseStatementAmount(text)) return std::nullopt;
    const char* what = field == 1 ? "balance" : field == 2 ? "interest" : "principal";
    return NotAnAmountText(row, what, Trimmed(text));
}

// Checks the fields from left to right and stops at the first problem. Emptiness is tested without
// trimming, so the fields should come in already trimmed, as SplitRowFields leaves them. `line` is
// set only at the very end, so a refused row carries an error and no line.
StatementRow ReadStatementFields(const std::vector<std::string>& fields, int row) {
    StatementRow result;
    std::vector<std::string> values = fields;
    while (!values.empty() && values.back().empty()) values.pop_back();
    if (values.empty()) return result;
    // Trailing empty fields are gone by now, so a row padded with extra commas is not refused for
    // its width. Shorter rows are then filled up to four fields, which makes the fixed indexes
    // below valid.
    if (values.size() > 4) {
        result.error = RowText(row) + " holds more than a date, a balance, an interest and a principal.";
        return result;
    }
    values.resize(4);
    StatementLine line;
    if (values[0].empty()) {
        result.error = RowText(row) + " has no date.";
        return result;
    }
    const std::optional<DayNumber> date = ParseStatementDate(values[0]);
    if (!date) {
        result.error = *StatementFieldProblem(row, 0, values[0]);
        return result;
    }
    line.date = *date;
    if (values[1].empty()) {
        result.error = RowText(row) + " has no balance.";
        return result;
    }
    // An empty text succeeds and leaves `into` unset, which is how a missing interest or principal
    // stays apart from one of 0.00. The balance was checked for being empty above, so it holds a
    // value when this returns true.
    const auto amount = [&](const std::string& text, const char* what, std::optional<double>& into) {
        if (text.empty()) return true;
        into = ParseStatementAmount(text);
        if (into) return true;
        result.error = NotAnAmountText(row, what, text);
        return false;
    };
    std::optional<double> balance;
    if (!amount(values[1], "balance", balance)) return result;
    line.balance = *balance;
    if (!amount(values[2], "interest", line.interest)) return result;
    if (!amount(values[3], "principal", line.principal)) return result;
    result.line = line;
    return result;
}

StatementLines OrderStatementLines(std::vector<NumberedLine> lines) {
    StatementLines result;
    // After sorting, lines with the same date are neighbours, so comparing each line with the one
    // before it finds any duplicate.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const NumberedLine& a, const NumberedLine& b) { return a.line.date < b.line.date; });
    for (std::size_t k = 1; k < lines.size(); ++k) {
        if (lines[k].line.date != lines[k - 1].line.date) continue;
        // The sort leaves equal dates in the order they were passed in, which need not be the
        // order of their row numbers. The numbers are compared so that the message blames the
        // later row.
        const NumberedLine& earlier = lines[k - 1].row < lines[k].row ? lines[k - 1] : lines[k];
        const NumberedLine& later = lines[k - 1].row < lines[k].row ? lines[k] : lines[k - 1];
        result.error = RowText(later.row) + " has the same date as row " + FormatCount(earlier.row) + " (" +
                       FormatDate(later.line.date) + ").  Each statement line needs a date of its own.";
        return result;
    }
    if (lines.size() > static_cast<std::size_t>(kMaxStatementLines)) {
        // The first row beyond the limit, in the order the rows were given.
        std::vector<int> rows;
        for (const NumberedLine& line : lines) rows.push_back(line.row);
        std::sort(rows.begin(), rows.end());
        // `rows` is sorted and 0-based, so the index kMaxStatementLines is the first row that no
        // longer fits. Date order would name an arbitrary row instead.
        const int row = rows[static_cast<std::size_t>(kMaxStatementLines)];
        result.error = RowText(row) + ": at most " + FormatCount(kMaxStatementLines) +
                       " statement lines can be kept with a mortgage.";
        return result;
    }
    for (const NumberedLine& line : lines) {
        result.lines.push_back(line.line);
        result.rows.push_back(line.row);
    }
    return result;
}

// Decodes the text, cuts it into rows, settles the columns from the first row that is not empty,
// reads each further row and hands the lines to OrderStatementLines. Rows are cut before quotes
// are looked at, so a quoted field cannot run over a line end.
StatementLines ParseStatementText(std::string_view input) {
    const std::string decoded = PlainText(input);
    const std::string_view text = decoded;
    std::vector<NumberedLine> lines;
    // Where the headings name them, the columns of the date, the balance, the interest and the
    // principal; else the first four columns in that order.
    std::optional<std::array<int, 4>> picked;
    std::string note;
    int row = 0;
    bool seenRow = false;
    std::size_t start = 0;
    while (start < text.size()) {
        // Rows end in LF, CR LF or a CR alone.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view rowText = text.substr(start, end - start);
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
        // Counted before the empty rows are skipped, so the numbers in messages match the rows of
        // the text itself.
        ++row;
        if (Trimmed(rowText).empty()) continue;
        const bool firstRow = !seenRow;
        seenRow = true;
        std::vector<std::string> fields = SplitStatementRow(rowText);
        // A row of data needs digits for its date, so a first row with none must be headings.
        // Empty rows above it do not count as the first row.
        if (firstRow && std::none_of(rowText.begin(), rowText.end(), IsDigitChar)) {
            const int date = ColumnNamed(fields, {"Date", "Posting Date", "Due Date"});
            const int balance =
                ColumnNamed(fields, {"Balance", "Principal Balance", "Ending Balance", "Unpaid Principal"});
            // For "Due Date,Interest,Ending Balance" this picks {0, 2, 1, -1}, and the note names
            // "Due Date", "Ending Balance" and "Interest". With four headings or fewer and no
            // match, the row is skipped and the columns are read in their standard order.
            if (date >= 0 && balance >= 0) {
                picked = std::array<int, 4>{date, balance, ColumnNamed(fields, {"Interest"}),
                                            ColumnNamed(fields, {"Principal"})};
                std::vector<std::string> names;
                for (const int c : *picked)
                    if (c >= 0)
                        names.push_back("\"" +
                                        std::string(Utf8PrefixBytes(Trimmed(fields[static_cast<std::size_t>(c)]), 40)) +
                                        "\"");
                note = "Read the columns ";
                for (std::size_t k = 0; k < names.size(); ++k)
                    note += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
                note += ".";
            } else if (fields.size() > 4) {
                StatementLines refused;
                refused.error = RowText(row) +
                                " holds column headings, but none names the date (Date, Posting Date or Due Date) "
                                "or the balance (Balance, Principal Balance, Ending Balance or Unpaid Principal).";
                return refused;
            }
            continue;
        }
        if (picked) {
            std::vector<std::string> chosen;
            // Puts the picked columns into the order ReadStatementFields expects. A column that
            // was not found, or that a short row does not reach, becomes an empty field.
            for (const int c : *picked)
                chosen.push_back(c >= 0 && static_cast<std::size_t>(c) < fields.size()
                                     ? fields[static_cast<std::size_t>(c)]
                                     : std::string());
            fields = std::move(chosen);
        }
        // Columns picked by their headings; else the row as it stands, where a comma that
        // splits an unquoted amount is refused.
        const StatementRow read = picked ? ReadStatementFields(fields, row) : ReadStatementRow(rowText, row);
        if (!read.error.empty()) {
            StatementLines refused;
            refused.error = read.error;
            return refused;
        }
        // A row of nothing but separators has neither a line nor an error and adds nothing.
        if (read.line) lines.push_back({row, *read.line});
    }
    StatementLines result = OrderStatementLines(std::move(lines));
    if (result.error.empty()) result.note = note;
    return result;
}

std::string StatementLineText(const StatementLine& line) {
    std::string text = FormatDate(line.date) + "," + FormatFixed(line.balance, 2);
    // Both commas are written as soon as either value exists, so the position tells which one it
    // is: a principal without an interest gives "02/01/1996,79506.73,,42.88".
    if (line.interest || line.principal) {
        text += ",";
        if (line.interest) text += FormatFixed(*line.interest, 2);
        text += ",";
        if (line.principal) text += FormatFixed(*line.principal, 2);
    }
    return text;
}

}  // namespace qm
