// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The text forms of money, rates, counts, dates and terms, the input filters, and the shared
// validation limits and messages. Nothing here depends on the process locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/engine/calendar.h"

namespace qm {

/// The value with a fixed number of decimals, as "%0.<decimals>f" writes it in the C locale.
std::string FormatFixed(double value, int decimals);

/// An integer as "%d" writes it.
std::string FormatCount(long long value);

// The same texts written at `out`, for output built a row at a time without a string for each
// cell; each returns the end of what it wrote.
inline constexpr std::size_t kFixedRoom = 400;  // FormatFixed's longest text (1e308 with decimals)
inline constexpr std::size_t kCountRoom = 20;
inline constexpr std::size_t kDateRoom = 36;
char* WriteFixed(char* out, double value, int decimals);
char* WriteCount(char* out, long long value);
char* WriteDate(char* out, DayNumber date);

/// "$80,000.00", "$-1,234.56", "$0.00": the cent-rounded value with thousands separators; a
/// negative amount that rounds to zero keeps its sign ("$-0.00").
std::string FormatMoney(double value);

/// "-$2,379.19": money as the newer calculators write it, the minus sign before the dollar
/// sign; an amount that rounds to zero is "$0.00". (The older reports keep FormatMoney's form.)
std::string FormatSignedMoney(double value);

/// FormatMoney for a worked-out balance, drift or difference in the newer reports' text: a
/// value that rounds to zero reads "$0.00" whatever its sign (never "$-0.00").
std::string FormatMoneyFigure(double value);

/// A rate in percent as "%0.3f%%": "9.500%".
std::string FormatRate(double percent);

/// "MM/DD/YYYY" as "%02ld/%02ld/%04ld" writes month, day and year.
std::string FormatDate(std::int32_t month, std::int32_t day, std::int32_t year);
std::string FormatDate(DayNumber date);

/// "YYYY-MM-DD" (ISO 8601), the form ledgers and importers read without a question of order.
std::string FormatIsoDate(DayNumber date);

/// The term by frequency: "360 months", "26 half years", "52 two weeks" …
std::string FormatTerm(int numberPayments, int paymentsPerYear);

/// "(30.00 years)": the payments divided by the frequency as a floating division.
std::string FormatTermYears(int numberPayments, int paymentsPerYear);

/// A typed or pasted text in double quotes for a message, a NUL in it written "\0" so the
/// message is not cut short where it stands.
std::string QuoteTyped(std::string_view text);

/// Removes every character that is not a digit or "." ("$-1,234.50%" gives "1234.50").
void KeepDigitsAndPoint(std::string& text);

/// Removes every character that is not a digit or "/".
void KeepDigitsAndSlash(std::string& text);

/// Removes leading and trailing space characters (only the space counts).
void TrimBlanks(std::string& text);

/// Puts enough spaces before the text to centre it in a line of `width` characters: it ends
/// up right-aligned in a field of length/2 + width/2 characters.
void CenterText(std::string& text, int width);

/// Reads "MM/DD/YYYY" after trimming blanks: month 1 .. 12 and day 1 .. 31 of at most two
/// characters each, each followed by "/", and a year 1900 .. 2100 of at most four characters
/// (anything after those is ignored). On failure the outputs are left unchanged.
bool ParseDate(std::string_view text, std::int32_t& month, std::int32_t& day, std::int32_t& year);

/// The leading number of a text as the C library's text-to-double conversion reads it in the
/// C locale: blanks skipped, 0 when nothing can be used, the conversion stopping at the first
/// character it cannot use.
double TextToDouble(std::string_view text);

/// The leading whole number of a text, as the C library's text-to-integer conversion reads
/// it; values beyond the range of `long` are held at its limits.
long TextToInteger(std::string_view text);

/// A money or rate field as typed: only digits and "." kept, then converted (never negative;
/// a field without digits reads 0).
double ReadNumberField(std::string text);

/// A count field as typed: only digits and "." kept, then the leading whole number.
long ReadCountField(std::string text);

/// A money field as the program shows it once read: ReadNumberField to the cent.
double ReadMoneyField(std::string text);

/// A rate field as the program shows it once read: ReadNumberField to the thousandth.
double ReadRateField(std::string text);

/// A number as a cell or a statement writes it, the whole text of it: digits, optionally
/// grouped by thousands separators (a first group of one to three digits, then groups of
/// exactly three: "1,234,567"), then optionally a point and decimals ("1,234.5", ".5", "12.").
/// No sign, blank or "$" (the callers take those off). Nothing for "", ".", ",123", "1,23",
/// "12,3456" and for more than `maxWholeDigits` digits before the point.
std::optional<double> ReadGroupedNumber(std::string_view text,
                                        std::size_t maxWholeDigits = static_cast<std::size_t>(-1));

/// True for a number written with a decimal comma: its last separator ("," or ".") is a comma
/// followed by one or two final digits ("4,5", "7,25", "1.234,56", blanks and a final "%"
/// aside). No US amount takes that form, and the digits-and-point rule would read it as a
/// different number ("4,5" as 45), so the fields refuse it. "1,234" and "$80,000.00" pass.
bool HasDecimalComma(std::string_view text);

/// What the newer calculators' amount fields and every command-line option accept as a number:
/// digits with at most one point, commas only where they group thousands ("1,234,567.89"), a
/// "$" before it, a "%" after it and blanks around it. `Negative`: the text is such a number
/// with a minus sign ("-5", "$-5", "-$5"; "-0" is zero and passes); `NotANumber`: anything else ("1e3", "+5", "4,5",
/// "12,34", "", "x").
enum class NumberTextFault { None, Negative, NotANumber };
NumberTextFault CheckNumberText(std::string_view text);

// Shared validation limits.
inline constexpr double kMinPrincipal = 100.00;
inline constexpr double kMaxPrincipal = 999999999.99;
inline constexpr double kMinRate = 0.1;
inline constexpr double kMaxRate = 50.0;
inline constexpr int kMinYear = 1900;
inline constexpr int kMaxYear = 2100;

enum class MessageIcon { Stop, Exclamation, Information, Question };

/// A validation failure as the dialogs report it: a beep, then a box with this caption, text
/// and icon.
struct ValidationMessage {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::Stop;
};

/// Why a calculation refused its inputs: the message and the control number of the input at
/// fault (0 when no one input is). Every calculation's result carries it as
/// `std::optional<InputProblem> Problem`.
struct InputProblem {
    ValidationMessage Message;
    int Control = 0;
};

/// Principal outside 100.00 .. 999,999,999.99 (0 included): "Bad Number!".
std::optional<ValidationMessage> CheckPrincipal(double value);

/// Rate in percent outside low .. high: "Invalid Interest Rate!". The dialogs use 0.1 .. 50.
std::optional<ValidationMessage> CheckRate(double percent, double low = kMinRate, double high = kMaxRate);

/// The field's message for a text it refuses to read (see HasDecimalComma): `outOfRange`, the
/// field's message for a value outside its range, naming the text as typed in place of a value.
ValidationMessage RefusedTextMessage(ValidationMessage outOfRange, std::string_view typed);

/// How a newer calculator's amount field refuses what was typed in it (CheckNumberText): none
/// when it reads (an empty field reads as 0); for a negative, the field's caption and "The
/// value typed, -5, must not be negative."; for anything else the field's message naming the
/// text (RefusedTextMessage).
std::optional<ValidationMessage> RefuseNumberText(const ValidationMessage& fieldMessage, std::string_view typed);

/// "Bad Number!" for a field without a range message of its own: "Error in <what> ()." with
/// the hint to write decimals after a point; RefusedTextMessage puts the text in the brackets.
ValidationMessage BadNumberMessage(std::string_view what);

/// "Bad Number!" for a count field ("Error in <what> ().  Write a whole number (45)."), whose
/// text RefusedTextMessage puts in the brackets: "4,5" in a count is refused, never read as 45.
ValidationMessage BadCountMessage(std::string_view what);

/// The message for a date ParseDate refused: "Invalid Date!".
ValidationMessage InvalidDateMessage();

/// More than 50 years of payments: "Too Many Payments!" (the field is then set to the maximum).
ValidationMessage TooManyPaymentsMessage();

/// Fewer than one payment: "Too Few Payments!" (the field is then set to 1).
ValidationMessage TooFewPaymentsMessage();

/// The most payments a mortgage may have: 50 years of them at `paymentsPerYear`.
long LongestTerm(int paymentsPerYear);

/// A number of payments brought within 1 .. LongestTerm(paymentsPerYear), with the warning to
/// show when it had to be changed (`tooMany` above the limit, "Too Few Payments!" below 1).
struct PaymentCountCheck {
    int count = 1;
    std::optional<ValidationMessage> message;
};
PaymentCountCheck CheckPaymentCount(long count, int paymentsPerYear,
                                    const ValidationMessage& tooMany = TooManyPaymentsMessage());

/// The text of the date messages.
inline constexpr const char* kDateFormatText = "Error in the date!  Please format as MM/DD/YYYY (ex: 01/25/1995).";

}  // namespace qm
