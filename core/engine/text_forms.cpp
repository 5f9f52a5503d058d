// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/text_forms.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "core/engine/finance.h"

namespace qm {

namespace {

// Turns amounts, rates, counts and dates into text and reads typed text back, without regard to
// the process locale. The writers fill a caller's buffer and return its end, with no terminating
// zero; the Format functions wrap them into strings. On the way in, the check functions judge the
// text as typed, while the field readers first drop the characters they do not use, a minus sign
// among them. A sign or a stray letter can therefore be noticed only on the raw text. Refusals
// come back as messages for the caller to show.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The white space of the C locale, skipped before a number by TextToDouble and TextToInteger.
// TrimBlanks and CheckNumberText drop plain spaces only.
bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// "%0<width>ld": the sign first, then zeros up to the width.
char* WriteZeroPadded(char* out, long long value, int width) {
    // A month or a day: the two digits at once.
    if (width == 2 && value >= 0 && value < 100) {
        out[0] = static_cast<char>('0' + value / 10);
        out[1] = static_cast<char>('0' + value % 10);
        return out + 2;
    }
    char digits[kCountRoom];
    const bool negative = value < 0;
    // The negation is done in unsigned arithmetic because the lowest long long has no positive
    // counterpart; negating it as a signed value would overflow.
    const auto magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const int length = static_cast<int>(end - digits);
    if (negative) *out++ = '-';
    // The sign takes one place of the width: -5 at width 4 becomes "-005". A number longer than
    // the width is written whole, never cut.
    for (int room = width - length - (negative ? 1 : 0); room > 0; --room) *out++ = '0';
    return std::copy(digits, end, out);
}

// "MM/DD/YYYY".
char* WriteDateParts(char* out, std::int32_t month, std::int32_t day, std::int32_t year) {
    out = WriteZeroPadded(out, month, 2);
    *out++ = '/';
    out = WriteZeroPadded(out, day, 2);
    *out++ = '/';
    return WriteZeroPadded(out, year, 4);
}

// Writes "%0.<decimals>f" of `value` at `out` and returns the end (room for 400 characters).
// Amounts already rounded to cents (or rates to thousandths) are the nearest double to a whole
// count of hundredths: their text comes from that integer count, which gives the same digits
// as rounding the exact binary value and is several times faster. Anything else goes through
// to_chars.
char* FixedText(char* out, double value, int decimals) {
    static constexpr double kScales[] = {1.0, 10.0, 100.0, 1000.0};
    // Infinities and nan fail the magnitude test below and, like other counts of decimals, are
    // left to to_chars.
    if (decimals >= 2 && decimals <= 3) {
        const double scale = kScales[decimals];
        const double magnitude = std::fabs(value);
        // Below 1e12 a double's spacing is under a thousandth, so a count whose nearest double
        // is `magnitude` lies closer to it than half a unit of the last decimal: it is the
        // correctly rounded decimal.
        if (magnitude < 1e12) {
            // The candidate count needs no careful rounding: the test below takes only the one
            // whose nearest double is `magnitude`, and anything else goes to to_chars.
            const auto count = static_cast<unsigned long long>(magnitude * scale + 0.5);
            // 1234.5 with two decimals gives the count 123450, and 123450 / 100 is 1234.5 again,
            // so the text is built from the integer. 0.125 gives 13, but 0.13 is not 0.125, so
            // to_chars rounds it, to "0.12".
            if (static_cast<double>(count) / scale == magnitude) {
                // signbit also sees negative zero, so -0.0 becomes "-0.00" just as to_chars would
                // write it. FormatRate and the money forms rely on that exact text.
                if (std::signbit(value)) *out++ = '-';
                const unsigned long long unit = decimals == 2 ? 100 : 1000;
                out = std::to_chars(out, out + 24, count / unit).ptr;
                *out++ = '.';
                unsigned long long fraction = count % unit;
                // Filled from the last digit back, so leading zeros are kept: a fraction of 5
                // hundredths becomes "05".
                for (int d = decimals - 1; d >= 0; --d) {
                    out[d] = static_cast<char>('0' + fraction % 10);
                    fraction /= 10;
                }
                return out + decimals;
            }
        }
    }
    // The largest double has 309 digits before the point, so with a sign, the point and a few
    // decimals it still fits in 400 characters.
    return std::to_chars(out, out + 400, value, std::chars_format::fixed, decimals).ptr;
}

// Digits with at most one point and no exponent ("4.375", "450000.00", "12."), at most 19
// digits whose value is below 2^53 with at most 22 after the point: that whole number and the
// power of ten are both exact doubles, so their one division is the correctly rounded value,
// the one from_chars finds the long way. False for anything else.
bool PlainDecimal(const char* first, const char* last, double& value) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    unsigned long long whole = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    const char* c = first;
    for (; c != last; ++c) {
        if (IsDigit(*c)) {
            // Nineteen digits always fit in 64 unsigned bits, so the multiplication below cannot
            // wrap. Leading zeros count towards the nineteen.
            if (++digits > 19) return false;
            whole = whole * 10 + static_cast<unsigned long long>(*c - '0');
            if (point) ++decimals;
        } else if (*c == '.' && !point) {
            point = true;
        } else {
            // The number ends at the first character that cannot belong to it, so "12abc" reads as
            // 12 and "1.2.3" as 1.2.
            break;
        }
    }
    // An exponent, or a hexadecimal, infinity or nan form, is left to from_chars.
    if (digits == 0 || (c != last && (*c == 'e' || *c == 'E' || *c == 'x' || *c == 'X'))) return false;
    if (whole > (1ULL << 53) || decimals > 22) return false;
    // "4.375" arrives here as 4375 with 3 decimals and becomes 4375 / 1000. `value` is written
    // only on success, so the caller can go on to from_chars.
    value = static_cast<double>(whole) / kPowers[decimals];
    return true;
}

}  // namespace

char* WriteFixed(char* out, double value, int decimals) {
    return FixedText(out, value, decimals);
}

// The buffer must have room for kCountRoom characters, since that is the limit given to to_chars.
char* WriteCount(char* out, long long value) {
    return std::to_chars(out, out + kCountRoom, value).ptr;
}

char* WriteDate(char* out, DayNumber date) {
    const CalendarDate d = DayNumberToDate(date);
    return WriteDateParts(out, d.month, d.day, d.year);
}

std::string FormatFixed(double value, int decimals) {
    char buffer[kFixedRoom];
    return std::string(buffer, FixedText(buffer, value, decimals));
}

std::string FormatCount(long long value) {
    char buffer[kCountRoom];
    return std::string(buffer, WriteCount(buffer, value));
}

// The minus sign follows the dollar sign: -1234567.891 becomes "$-1,234,567.89". FormatSignedMoney
// and FormatMoneyFigure test for the sign in exactly that place.
std::string FormatMoney(double value) {
    char fixed[kFixedRoom];
    const char* end = FixedText(fixed, value, 2);
    const char* digits = fixed[0] == '-' ? fixed + 1 : fixed;
    // "inf" and "nan" have no point, so `point` is then the end of the text and the last append
    // adds nothing.
    const char* point = std::find(digits, end, '.');
    std::string text;
    text.reserve(static_cast<std::size_t>(end - fixed + (point - digits) / 3 + 1));
    text += '$';
    text.append(fixed, static_cast<std::size_t>(digits - fixed));
    // Only plain digit runs get separators; "inf" and "nan" stay as they are.
    const bool plain = std::all_of(digits, point, IsDigit);
    for (const char* c = digits; c < point; ++c) {
        // A comma goes in where the digits left before the point are a multiple of three, except
        // before the first digit: 123456 becomes 123,456 and not ,123,456.
        if (plain && c > digits && (point - c) % 3 == 0) text += ',';
        text += *c;
    }
    text.append(point, static_cast<std::size_t>(end - point));
    return text;
}

// Moves the sign in front of the dollar sign: "$-5.00" becomes "-$5.00". An amount such as -0.001,
// which rounds to zero, loses its sign altogether.
std::string FormatSignedMoney(double value) {
    std::string text = FormatMoney(value);
    if (text.size() < 2 || text[1] != '-') return text;
    text.erase(1, 1);
    return text == "$0.00" ? text : "-" + text;
}

// A zero character is shown as a backslash and a 0, because a raw one would end the message early
// wherever it is taken as a C string.
std::string QuoteTyped(std::string_view text) {
    std::string quoted = "\"";
    quoted.reserve(text.size() + 2);
    for (const char c : text) {
        if (c == '\0')
            quoted += "\\0";
        else
            quoted += c;
    }
    return quoted + "\"";
}

// Keeps FormatMoney's "$-5.00" form for negative amounts; just the "$-0.00" of a negative zero or
// a tiny negative amount loses its sign.
std::string FormatMoneyFigure(double value) {
    std::string text = FormatMoney(value);
    if (text == "$-0.00") text.erase(1, 1);
    return text;
}

std::string FormatRate(double percent) {
    std::string text = FormatFixed(percent, 3);
    // A rate that rounds to zero from below (or is -0) shows as 0.000%, not -0.000%.
    if (text == "-0.000") text.erase(0, 1);
    return text + "%";
}

// The parts are written as given, with no check that they form a date.
std::string FormatDate(std::int32_t month, std::int32_t day, std::int32_t year) {
    char buffer[kDateRoom];
    return std::string(buffer, WriteDateParts(buffer, month, day, year));
}

std::string FormatDate(DayNumber date) {
    char buffer[kDateRoom];
    return std::string(buffer, WriteDate(buffer, date));
}

// Year first and zero padding make these texts sort in date order for years of four digits.
std::string FormatIsoDate(DayNumber date) {
    const CalendarDate d = DayNumberToDate(date);
    char buffer[kDateRoom];
    char* out = WriteZeroPadded(buffer, d.year, 4);
    *out++ = '-';
    out = WriteZeroPadded(out, d.month, 2);
    *out++ = '-';
    out = WriteZeroPadded(out, d.day, 2);
    return std::string(buffer, out);
}

// The unit follows from the frequency alone: 360 at 12 a year is "360 months". A frequency without
// a case of its own is counted in "payments".
std::string FormatTerm(int numberPayments, int paymentsPerYear) {
    const char* unit = "payments";
    switch (paymentsPerYear) {
        case 1:
            unit = "years";
            break;
        case 2:
            unit = "half years";
            break;
        case 4:
            unit = "quarters";
            break;
        case 12:
            unit = "months";
            break;
        case 24:
            unit = "half months";
            break;
        case 26:
            unit = "two weeks";
            break;
        case 52:
            unit = "weeks";
            break;
        default:
            break;
    }
    return FormatCount(numberPayments) + " " + unit;
}

std::string FormatTermYears(int numberPayments, int paymentsPerYear) {
    // The cast makes this a floating-point division, so 100 payments at 12 a year show as 8.33
    // years and not 8.00.
    return "(" + FormatFixed(static_cast<double>(numberPayments) / paymentsPerYear, 2) + " years)";
}

// Drops currency signs, commas, blanks and minus signs alike: "$1,234.50" becomes "1234.50" and
// "-5" becomes "5". Repeated points all stay.
void KeepDigitsAndPoint(std::string& text) {
    std::erase_if(text, [](char c) { return !IsDigit(c) && c != '.'; });
}

void KeepDigitsAndSlash(std::string& text) {
    std::erase_if(text, [](char c) { return !IsDigit(c) && c != '/'; });
}

void TrimBlanks(std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // No character other than a blank was found, which covers the empty string too; the substring
    // arithmetic below needs a real position.
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    const std::size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

// Pads on the left only. Four characters in a width of 10 give a field of 2 + 5 = 7 and so 3
// blanks before the text. Text wider than the field gives no positive pad and stays as it is.
void CenterText(std::string& text, int width) {
    const long field = static_cast<long>(text.size()) / 2 + width / 2;
    const long pad = field - static_cast<long>(text.size());
    if (pad > 0) text.insert(0, static_cast<std::size_t>(pad), ' ');
}

// Reads the longest number at the start of the text, after white space and one sign, and ignores
// what follows it. Text with no number gives 0.0, so a caller that must tell "abc" from "0" has to
// check the text first.
double TextToDouble(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsCSpace(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // A second sign would be accepted by from_chars but not by the C library.
    if (pos >= text.size() || text[pos] == '+' || text[pos] == '-') return 0.0;
    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    double value = 0.0;
    // Ordinary amounts and rates end here; exponents, very long numbers and text without digits go
    // on to from_chars. The sign was taken off above and is put back on the result.
    if (PlainDecimal(first, last, value)) return negative ? -value : value;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) return 0.0;
    if (result.ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero, as the C library gives them.
        bool large = false;
        // from_chars leaves `value` untouched when out of range, so the text itself has to tell
        // which way it went: "1e999" is too large, "1e-999" too small.
        const char* e = std::find_if(first, result.ptr, [](char c) { return c == 'e' || c == 'E'; });
        if (e != result.ptr) {
            large = e + 1 < result.ptr && e[1] != '-';
        } else {
            const char* point = std::find(first, result.ptr, '.');
            // With no exponent, a digit other than zero before the point means the number was too
            // large; otherwise it is a fraction too small for a double.
            large = std::any_of(first, point, [](char c) { return c >= '1' && c <= '9'; });
        }
        value = large ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

// Reads leading digits after white space and one sign, stopping at the first other character:
// "12.7" gives 12, and text without digits gives 0. Numbers too large for a long are held at its
// limits.
long TextToInteger(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsCSpace(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    long value = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        const int digit = text[pos] - '0';
        if (negative) {
            // Tested before the multiplication, because signed overflow is undefined. Negative
            // numbers are built downwards, so LONG_MIN itself can be read; it has no positive
            // counterpart to negate.
            if (value < (LONG_MIN + digit) / 10) return LONG_MIN;
            value = value * 10 - digit;
        } else {
            if (value > (LONG_MAX - digit) / 10) return LONG_MAX;
            value = value * 10 + digit;
        }
    }
    return value;
}

// The result is never negative, since the minus sign is dropped with the other characters.
// RefuseNumberText on the raw text is what reports a sign.
double ReadNumberField(std::string text) {
    KeepDigitsAndPoint(text);
    return TextToDouble(text);
}

long ReadCountField(std::string text) {
    // The point is kept so that the integer reader stops at it: "45.9" gives 45, where dropping
    // the point would give 459. Commas go, so "1,200" gives 1200.
    KeepDigitsAndPoint(text);
    return TextToInteger(text);
}

double ReadMoneyField(std::string text) {
    // The rounding acts on the binary value: 2.675 lies just under the half-way point and becomes
    // 2.67.
    return RoundToCents(ReadNumberField(std::move(text)));
}

double ReadRateField(std::string text) {
    return RoundToThousandths(ReadNumberField(std::move(text)));
}

// A strict reader that takes the whole text or nothing: "1,234.5" gives 1234.5, while a sign, a
// blank, a currency sign or a misplaced comma gives nullopt.
std::optional<double> ReadGroupedNumber(std::string_view text, std::size_t maxWholeDigits) {
    std::string digits;
    std::size_t i = 0;
    std::size_t group = 0;
    bool grouped = false;
    for (; i < text.size() && (IsDigit(text[i]) || text[i] == ','); ++i) {
        if (text[i] == ',') {
            // A comma needs digits before it, one to three in the first group and exactly three in
            // later ones. "1234,567" fails on the first group, "1,23,456" on the second.
            if (group == 0 || (grouped && group != 3) || (!grouped && group > 3)) return std::nullopt;
            grouped = true;
            group = 0;
            continue;
        }
        digits += text[i];
        ++group;
    }
    // The last group has no comma after it to trigger the test above, so "1,23" is caught here.
    if (grouped && group != 3) return std::nullopt;
    // Counts the digits before the point, leading zeros included and commas not.
    if (digits.size() > maxWholeDigits) return std::nullopt;
    bool anyDigit = !digits.empty();
    if (i < text.size() && text[i] == '.') {
        digits += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            digits += text[i];
            anyDigit = true;
        }
    }
    // Anything left over refuses the text, and so does a lone point. ".5" and "12." both pass.
    if (i != text.size() || !anyDigit) return std::nullopt;
    return TextToDouble(digits);
}

// Recognises a comma used as the decimal sign: "4,5 %" and "1.234,56" give true. "1,234" gives
// false, since three digits after the comma make it a thousands separator.
bool HasDecimalComma(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '%')) text.remove_suffix(1);
    // Only the last separator counts, so "1,234.5" ends in a decimal point and gives false.
    const std::size_t separator = text.find_last_of(",.");
    if (separator == std::string_view::npos || text[separator] != ',') return false;
    const std::string_view tail = text.substr(separator + 1);
    return (tail.size() == 1 || tail.size() == 2) && std::all_of(tail.begin(), tail.end(), IsDigit);
}

namespace {

// Digits with at most one point, grouped by commas or not, a "$" before and a "%" after.
bool IsPlainNumber(std::string_view text) {
    if (!text.empty() && text.front() == '$') text.remove_prefix(1);
    if (!text.empty() && text.back() == '%') text.remove_suffix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    // A second point lands in the decimals and fails the digit test there.
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (!std::all_of(decimals.begin(), decimals.end(), IsDigit)) return false;
    // One side of the point may be empty, not both: ".5" and "12." pass, "." and "$" do not.
    if (whole.empty() && decimals.empty()) return false;
    if (whole.find(',') == std::string_view::npos) return std::all_of(whole.begin(), whole.end(), IsDigit);
    // Grouped: one to three digits, then groups of a comma and three digits.
    const std::size_t first = whole.find(',');
    if (first == 0 || first > 3) return false;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // In "1,234,567" the first comma is at index 1, so commas must stand at 1, 5 and so on,
        // with digits everywhere else.
        const bool comma = i >= first && (i - first) % 4 == 0;
        if (comma ? whole[i] != ',' : !IsDigit(whole[i])) return false;
    }
    // From the first comma on, the length must be whole groups of four characters: 8 for
    // "1,234,567", but 3 for "1,23", which is refused.
    return (whole.size() - first) % 4 == 0;
}

}  // namespace

// Blanks around the number are allowed. A text is Negative only if it would be a plain number
// without its minus sign; otherwise it is NotANumber, as is an empty text.
NumberTextFault CheckNumberText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const std::size_t minus = text.find('-');
    if (minus == std::string_view::npos)
        return IsPlainNumber(text) ? NumberTextFault::None : NumberTextFault::NotANumber;
    std::string rest(text);
    // The sign is taken out wherever it stands, so both "-$5.00" and FormatMoney's "$-5.00" are
    // recognised. A second minus sign stays in and fails the number test.
    rest.erase(minus, 1);
    if (!IsPlainNumber(rest)) return NumberTextFault::NotANumber;
    // "-0" and "-0.00" are zero, not a negative amount.
    const bool zero = std::none_of(rest.begin(), rest.end(), [](char c) { return c >= '1' && c <= '9'; });
    return zero ? NumberTextFault::None : NumberTextFault::Negative;
}

// Reads month, day and year with slashes, one or two digits for the first two: "1/5/2000" is as
// good as "01/05/2000". The day is held to 1 .. 31 whatever the month. The three results are
// written only when the whole date is accepted.
bool ParseDate(std::string_view input, std::int32_t& month, std::int32_t& day, std::int32_t& year) {
    std::string text(input);
    TrimBlanks(text);
    std::size_t pos = 0;
    // Up to `width` characters, stopping early at "/" or the end.
    auto take = [&](std::size_t width) {
        const std::size_t start = pos;
        while (pos < text.size() && pos - start < width && text[pos] != '/') ++pos;
        // The slash is not consumed, so the caller can check that it is there before stepping over
        // it. In "123/" the third character is not a slash and the date is refused.
        return text.substr(start, pos - start);
    };
    auto asNumber = [](const std::string& part) {
        const long v = TextToInteger(part);
        // Clamped before narrowing, so a number too large for 32 bits cannot wrap round into the
        // valid range.
        return static_cast<std::int32_t>(std::clamp<long>(v, INT32_MIN, INT32_MAX));
    };

    const std::int32_t m = asNumber(take(2));
    if (pos >= text.size() || text[pos] != '/' || m < 1 || m > 12) return false;
    ++pos;
    const std::int32_t d = asNumber(take(2));
    if (pos >= text.size() || text[pos] != '/' || d < 1 || d > 31) return false;
    ++pos;
    const std::int32_t y = asNumber(take(4));
    if (y < kMinYear || y > kMaxYear) return false;
    month = m;
    day = d;
    year = y;
    return true;
}

std::optional<ValidationMessage> CheckPrincipal(double value) {
    // Written as a test for being inside the range, so nan, which fails every comparison, gets the
    // message.
    if (value >= kMinPrincipal && value <= kMaxPrincipal) return std::nullopt;
    return ValidationMessage{"Bad Number!",
                             "Error in principal value (" + FormatFixed(value, 2) + ").  Use " +
                                 FormatMoney(kMinPrincipal) + " to " + FormatMoney(kMaxPrincipal) + ".",
                             MessageIcon::Stop};
}

// The limits come from the caller and appear in the message as FormatRate shows them, to three
// decimals.
std::optional<ValidationMessage> CheckRate(double percent, double low, double high) {
    if (percent >= low && percent <= high) return std::nullopt;
    return ValidationMessage{"Invalid Interest Rate!",
                             "Error in interest rate (" + FormatRate(percent) + ").  Use " + FormatRate(low) + " to " +
                                 FormatRate(high) + ".",
                             MessageIcon::Stop};
}

// Replaces what stands between the first pair of parentheses with the text as typed, so "(0.000%)"
// becomes "(abc)". A message without parentheses comes back unchanged.
ValidationMessage RefusedTextMessage(ValidationMessage outOfRange, std::string_view typed) {
    std::string& text = outOfRange.text;
    const std::size_t open = text.find('(');
    const std::size_t close = open == std::string::npos ? std::string::npos : text.find(')', open);
    if (close != std::string::npos) text.replace(open + 1, close - open - 1, typed);
    return outOfRange;
}

std::optional<ValidationMessage> RefuseNumberText(const ValidationMessage& fieldMessage, std::string_view typed) {
    // A blank field is not refused here; what it means is left to the caller.
    if (typed.find_first_not_of(' ') == std::string_view::npos) return std::nullopt;
    switch (CheckNumberText(typed)) {
        case NumberTextFault::None:
            return std::nullopt;
        case NumberTextFault::Negative:
            return ValidationMessage{fieldMessage.caption,
                                     "The value typed, " + std::string(typed) + ", must not be negative.",
                                     fieldMessage.icon};
        case NumberTextFault::NotANumber:
            break;
    }
    // Reached for NotANumber alone. The field's own message keeps its caption, range and icon and
    // shows the typed text in place of the formatted value.
    return RefusedTextMessage(fieldMessage, typed);
}

// The empty parentheses are the slot that RefusedTextMessage fills with the typed text, so `what`
// must not contain parentheses of its own.
ValidationMessage BadNumberMessage(std::string_view what) {
    return {"Bad Number!", "Error in " + std::string(what) + " ().  Write the decimals after a point (4.5, 1234.56).",
            MessageIcon::Stop};
}

ValidationMessage BadCountMessage(std::string_view what) {
    return {"Bad Number!", "Error in " + std::string(what) + " ().  Write a whole number (45).", MessageIcon::Stop};
}

ValidationMessage InvalidDateMessage() {
    return {"Invalid Date!", kDateFormatText, MessageIcon::Stop};
}

ValidationMessage TooManyPaymentsMessage() {
    return {"Too Many Payments!", "The number of payments have been limited to the maximum term!",
            MessageIcon::Exclamation};
}

ValidationMessage TooFewPaymentsMessage() {
    return {"Too Few Payments!", "The minimum number of payments is one payment!", MessageIcon::Exclamation};
}

// 26 payments a year give 26 * 50 = 1300, exactly kMaxPayments, so the longest term at the highest
// listed frequency just fills the arrays.
long LongestTerm(int paymentsPerYear) {
    return static_cast<long>(paymentsPerYear) * kMaxTermYears;
}

// Returns a count together with a message when it had to be changed: at 12 a year, 700 becomes 600
// with `tooMany`, and 0 becomes 1 with the too-few message. The caller supplies the wording for
// the upper limit.
PaymentCountCheck CheckPaymentCount(long count, int paymentsPerYear, const ValidationMessage& tooMany) {
    const long longest = LongestTerm(paymentsPerYear);
    if (count > longest) return {static_cast<int>(longest), tooMany};
    if (count < 1) return {1, TooFewPaymentsMessage()};
    // The narrowing to int comes after both limits have been tested, so the value fits.
    return {static_cast<int>(count), std::nullopt};
}

}  // namespace qm
