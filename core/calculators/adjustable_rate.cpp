// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/adjustable_rate.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/engine/finance.h"
#include "core/engine/recast.h"
#include "core/files/profile.h"
#include "core/files/statement_lines.h"
#include "core/output/report_text.h"

namespace qm {

namespace {

constexpr long long kEighth = 12500;  // 0.125 % in index units
constexpr long long kThousandth = kIndexUnitsPerThousandth;

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

// Loops over payments and the index n - 1 take their bound from here. Clamping keeps a count of 0
// or less at 1, so n - 1 can't go negative, and holds a large count to kMaxPayments.
int PaymentCount(const Mortgage& m) {
    return std::clamp<int>(m.NumberPayments, 1, kMaxPayments);
}

// Division in C++ drops the fraction toward zero, which would round a negative index the wrong
// way. This rounds toward minus infinity instead: FloorDiv(-1, 12500) is -1, where -1 / 12500 is
// 0. RoundFullyIndexed builds all its roundings on it.
long long FloorDiv(long long a, long long b) {
    long long q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

// index + margin as the note rounds it, in thousandths.
int RoundFullyIndexed(long long units, ArmRounding rounding) {
    // The number of thousandths in one eighth, 125. It turns a count of eighths back into the
    // thousandths that rates are kept in.
    constexpr long long perEighth = kEighth / kThousandth;
    switch (rounding) {
        case ArmRounding::Nearest:
            // Adding half an eighth before the floor sends a tie upward: 4.3125% is 431250 units,
            // plus 6250 is 437500, which is 35 eighths, so 4375 thousandths (4.375%).
            return static_cast<int>(FloorDiv(units + kEighth / 2, kEighth) * perEighth);
        case ArmRounding::Up:
            // Negating before and after the floor makes it a ceiling. 425001 units becomes 35
            // eighths (4.375%), while an exact 425000 stays at 34 eighths (4.250%).
            return static_cast<int>(-FloorDiv(-units, kEighth) * perEighth);
        case ArmRounding::Down:
            return static_cast<int>(FloorDiv(units, kEighth) * perEighth);
        case ArmRounding::None:
            break;
    }
    // "Not rounded" still goes to the nearest thousandth, ties upward, because a rate is held as a
    // whole number of thousandths: 437550 units gives 4376.
    return static_cast<int>(FloorDiv(units + kThousandth / 2, kThousandth));
}

double Percent(int thousandths) {
    return thousandths / 1000.0;
}

// Rounds rather than truncates, since a binary product may land just under the whole number meant
// and would then lose a thousandth. A finer rate is rounded too: 6.1254 becomes 6125.
int Thousandths(double percent) {
    return static_cast<int>(std::lround(percent * 1000.0));
}

std::string Unit(int paymentsPerYear) {
    return paymentsPerYear == 12 ? "a month" : "a payment";
}

InputProblem Refuse(int control, std::string text) {
    return {ValidationMessage{"Check the Terms", std::move(text), MessageIcon::Exclamation}, control};
}

std::string RateRange(int low, int high) {
    return FormatArmRate(low) + " and " + FormatArmRate(high);
}

// Returns the first problem found, tied to the control it concerns, or nothing when the terms can
// be used. The two outputs are filled along the way, so they hold usable values only when nothing
// is returned. Later code relies on these checks for its array indexes, its loop step and the
// order of its limits.
std::optional<InputProblem> CheckTerms(const ArmTerms& t, int n, int initial, int& lifetimeMax, int& floor) {
    // Must come before the next check, whose allowed range of 2 to n is empty for a single
    // payment.
    if (n < 2) return Refuse(arm::kFirstChange, "A mortgage of one payment has no rate change.");
    // The lower bound of 2 matters beyond the message: a change's date is read from the payment
    // before it, so a change at payment 1 would have no date to read.
    if (t.FirstChange < 2 || t.FirstChange > n)
        return Refuse(arm::kFirstChange,
                      "The first payment at a new rate must be between 2 and " + FormatCount(n) + ".");
    // ComputeAdjustableRate steps from change to change by this number, so a value of 0 would keep
    // its loop from ending.
    if (t.Every < 1 || t.Every > n)
        return Refuse(arm::kEvery, "The payments between changes must be between 1 and " + FormatCount(n) + ".");
    if (t.Margin < 0 || t.Margin > kArmMaxRate)
        return Refuse(arm::kMargin, "The margin must be between " + RateRange(0, kArmMaxRate) + ".");
    // Only the form in use is checked, bounds or cap; the fields of the other form may hold
    // anything. The lowest rate must not exceed the highest, because RateAtChange passes both to
    // std::clamp, which requires that order.
    if (t.FirstAsBounds) {
        if (t.FirstMin < kArmMinRate || t.FirstMin > kArmMaxRate)
            return Refuse(arm::kFirstMin, "The first change's lowest rate must be between " +
                                              RateRange(kArmMinRate, kArmMaxRate) + ".");
        if (t.FirstMax < kArmMinRate || t.FirstMax > kArmMaxRate)
            return Refuse(arm::kFirstMax, "The first change's highest rate must be between " +
                                              RateRange(kArmMinRate, kArmMaxRate) + ".");
        if (t.FirstMin > t.FirstMax)
            return Refuse(arm::kFirstMin, "The first change's lowest rate (" + FormatArmRate(t.FirstMin) +
                                              ") is above its highest rate (" + FormatArmRate(t.FirstMax) + ").");
    } else if (t.FirstCap < 0 || t.FirstCap > kArmMaxRate) {
        return Refuse(arm::kFirstCap, "The first change's cap must be between " + RateRange(0, kArmMaxRate) + ".");
    }
    if (t.PeriodicCap < 0 || t.PeriodicCap > kArmMaxRate)
        return Refuse(arm::kPeriodicCap,
                      "The cap of each later change must be between " + RateRange(0, kArmMaxRate) + ".");
    if (t.LifetimeAsMax) {
        if (t.LifetimeMax < kArmMinRate || t.LifetimeMax > kArmMaxRate)
            return Refuse(arm::kLifetimeMax,
                          "The lifetime highest rate must be between " + RateRange(kArmMinRate, kArmMaxRate) + ".");
        lifetimeMax = t.LifetimeMax;
    } else {
        if (t.LifetimeCap < 0 || t.LifetimeCap > kArmMaxRate)
            return Refuse(arm::kLifetimeCap, "The lifetime cap must be between " + RateRange(0, kArmMaxRate) + ".");
        // Turns a cap relative to the initial rate into an absolute rate: 6000 plus a cap of 5000
        // gives 11000, or 11.000%. The sum needs its own range check because both parts can be in
        // range while the total is not.
        lifetimeMax = initial + t.LifetimeCap;
        if (lifetimeMax > kArmMaxRate)
            return Refuse(arm::kLifetimeCap,
                          "The initial rate (" + FormatArmRate(initial) + ") plus the lifetime cap (" +
                              FormatArmRate(t.LifetimeCap) + ") comes to " + FormatArmRate(lifetimeMax) +
                              ", above the highest rate the program takes (" + FormatArmRate(kArmMaxRate) + ").");
    }
    // Without a floor of its own the note's margin serves as one: a margin of 2750 means the rate
    // never goes below 2.750%.
    floor = t.Floor.value_or(t.Margin);
    if (floor < kArmMinRate || floor > kArmMaxRate)
        return Refuse(arm::kFloor, "The floor must be between " + RateRange(kArmMinRate, kArmMaxRate) + ".");
    // RateAtChange applies the floor after the lifetime highest rate, so a floor above that rate
    // would silently win at every change.
    if (floor > lifetimeMax)
        return Refuse(arm::kFloor, "The floor (" + FormatArmRate(floor) + ") is above the lifetime highest rate (" +
                                       FormatArmRate(lifetimeMax) +
                                       "), so no rate could keep to both. Check the floor and the lifetime limit.");
    if (t.Mode == ArmIndexMode::Value && (t.IndexValue < 0 || t.IndexValue > kArmMaxIndex))
        return Refuse(arm::kIndexValue, "The index must be between 0.000% and 50.000%.");
    if (t.Mode == ArmIndexMode::History) {
        if (t.LookBackDays < 0 || t.LookBackDays > kArmMaxLookBack)
            return Refuse(arm::kLookBack,
                          "The look-back must be between 0 and " + FormatCount(kArmMaxLookBack) + " days.");
        // An empty history has to stop here, because ComputeAdjustableRate reads the first and
        // last points of the list without testing for them.
        if (t.History.empty()) return Refuse(arm::kIndexFile, "Choose the file of your index history first.");
    }
    return std::nullopt;
}

// The limits that hold for the whole loan, in thousandths, as CheckTerms worked them out from the
// terms.
struct Limits {
    int Initial = 0;
    int Floor = 0;
    int LifetimeMax = 0;
};

// The rate of change `k` from the rate before it: the fully indexed rate rounded and held
// within the change's limits, then within the lifetime highest rate and the floor (last).
// Without an index the rate goes as far as the limits allow, up (`rise`) or down.
int RateAtChange(const ArmTerms& t, const Limits& limits, std::size_t k, int before, std::optional<long long> fully,
                 bool rise) {
    int low = 0;
    int high = 0;
    // The first change is measured from the initial rate or held between absolute bounds, so
    // `before` isn't read for it and callers may pass 0. Each later change is measured from the
    // rate just before it.
    if (k == 0) {
        low = t.FirstAsBounds ? t.FirstMin : limits.Initial - t.FirstCap;
        high = t.FirstAsBounds ? t.FirstMax : limits.Initial + t.FirstCap;
    } else {
        low = before - t.PeriodicCap;
        high = before + t.PeriodicCap;
    }
    // With an initial rate of 5000, a first cap of 2000 and a fully indexed 787500 units, the
    // rounded 7875 is held between 3000 and 7000 and comes out as 7000. Rounding comes before the
    // limits, so a capped rate need not be a multiple of an eighth. `rise` counts only when there
    // is no index.
    int rate = fully ? std::clamp(RoundFullyIndexed(*fully, t.Rounding), low, high) : (rise ? high : low);
    rate = std::min(rate, limits.LifetimeMax);
    // The floor outranks the change's own cap: from an initial 2000 with a first cap of 500, a
    // floor of 2750 gives 2750 even though the cap alone would stop at 2500.
    return std::max(rate, limits.Floor);
}

// Runs the engine on a copy with the changes' rates from the first change on, levelling anew
// at a change where the rate stays but extra principal was paid since the payment was last
// levelled, and reads the case from it.
ArmCase RunCase(const Mortgage& mortgage, std::vector<ArmChange> changes) {
    // Takes the changes by value because it fills in their Recast and PaymentAmount, and works on
    // a copy of the mortgage so that several cases can start from the same one. The changes must
    // be in ascending order of payment.
    const int n = PaymentCount(mortgage);
    Mortgage m = mortgage;
    for (std::size_t k = 0; k < changes.size(); ++k) {
        // Payments are numbered from 1 and the arrays from 0. With changes at payments 61 and 73,
        // the first rate fills indexes 60 to 71, and the last change's rate runs on to the end.
        // Payments before the first change keep the rates they had.
        const int from = changes[k].Payment - 1;
        const int to = k + 1 < changes.size() ? changes[k + 1].Payment - 1 : n;
        for (int i = from; i < to; ++i) m.RateByPayment[At(i)] = Percent(changes[k].Rate);
    }
    // The engine levels at a payment before taking off that payment's extra principal, so the
    // extra of the levelling payment itself counts toward the next change.
    std::vector<int> recastAfter;
    std::size_t next = 0;
    int lastLevelled = 0;
    for (int i = 1; i < n; ++i) {
        const bool change = next < changes.size() && changes[next].Payment - 1 == i;
        // A different rate makes the engine level the payment by itself, so only the position is
        // noted. The exact comparison of doubles works across changes because equal thousandths go
        // through the same division in Percent. Rate steps before the first change are caught here
        // too.
        if (m.RateByPayment[At(i)] != m.RateByPayment[At(i - 1)]) {
            lastLevelled = i;
        } else if (change) {
            bool extra = false;
            // Looks at the payments from the last levelling up to the one before this change. If
            // the payment was levelled at index 60 and this change is at 72, indexes 60 to 71 are
            // searched.
            for (int j = lastLevelled; j < i && !extra; ++j) extra = m.ExtraPrincipalByPayment[At(j)] != 0.0;
            if (extra) {
                // The zero-based index of the change equals the number of payments made before it,
                // which is the payment to recast after: index 72 means after 72 payments, with
                // payment 73 the first at the new level.
                recastAfter.push_back(i);
                changes[next].Recast = true;
                lastLevelled = i;
            }
        }
        // Advances whether or not the change levelled anything; otherwise `next` would stay on a
        // passed change and no later one would be recognized.
        if (change) ++next;
    }
    ComputeScheduleWithRecast(m, recastAfter);

    ArmCase c;
    // Stays at n when no balance reaches zero early. PaidOffWith is set only for a payoff before
    // the scheduled end, which is how InterestText knows whether to mention it.
    int paid = n;
    for (int i = 0; i < n; ++i) {
        if (m.BalanceByPayment[At(i)] <= 0.0) {
            paid = i + 1;
            break;
        }
    }
    if (paid < n) c.PaidOffWith = paid;
    // Principal and interest without the extra principal. Rounding to cents lets Ranges compare
    // payments of different years with ==.
    const auto levelled = [&m](int i) {
        return RoundToCents(m.PrincipalByPayment[At(i)] + m.InterestByPayment[At(i)]);
    };
    // The last payment pays what is left, so only the levelled ones before it count.
    const int shown = std::max(1, paid - 1);
    c.Payments.reserve(At(shown));
    for (int i = 0; i < shown; ++i) {
        const double amount = levelled(i);
        c.Payments.push_back({m.DateByPayment[At(i)], amount});
        // The strict comparison makes HighestFrom the first payment at the highest amount, not the
        // last of a run of equal ones.
        if (amount > c.HighestPayment) {
            c.HighestPayment = amount;
            c.HighestFrom = i + 1;
        }
    }
    c.FirstPayment = levelled(0);
    c.TotalInterest = m.TotalInterest;
    // A change that falls after the payoff gets 0.0, which serves as a mark: ChangeTable prints it
    // as "Paid off", and the lender check answers it with its own sentence.
    for (ArmChange& change : changes)
        change.PaymentAmount = change.Payment <= paid ? levelled(change.Payment - 1) : 0.0;
    c.Changes = std::move(changes);
    // Keeps the rate of every payment, those before the first change included, so that
    // ApplyAdjustableRate can copy them by index.
    c.Rates.assign(m.RateByPayment.begin(), m.RateByPayment.begin() + n);
    return c;
}

// The index figure for a change: the latest on or before the look-back date.
const IndexPoint* LookUp(const std::vector<IndexPoint>& history, DayNumber date) {
    // Finds the first point later than the date and steps back one. With points on the 5th and the
    // 12th, the 10th gives the 5th, and the 12th gives itself. The history must be sorted by date,
    // as ParseIndexHistory leaves it. Null means that every point is later than the date. The
    // result points into `history` itself, which lets the caller tell whether it is the last
    // point.
    const auto after = std::upper_bound(history.begin(), history.end(), date,
                                        [](DayNumber d, const IndexPoint& p) { return d < p.Date; });
    return after == history.begin() ? nullptr : &*(after - 1);
}

// Picks the sentence by what the owner typed (a rate, a payment or both) and by whether it agrees
// with the terms. `lenderPayment` is the typed payment or, without one, the payment that follows
// from the lender's rates.
std::string LenderSentence(const ArmChange& terms, const LenderCharge& lender, double lenderPayment,
                           int paymentsPerYear) {
    const std::string from = " from payment " + FormatCount(terms.Payment);
    // Rounding the difference clears binary residue, so the tests against 0.0 mean "equal to the
    // cent". The wording is from the side of the terms: a lender payment of 1520.00 against
    // 1500.00 gives 20.00 "less".
    const double difference = RoundToCents(lenderPayment - terms.PaymentAmount);
    const std::string gap = difference == 0.0 ? std::string()
                                              : FormatMoney(std::fabs(difference)) + " " + Unit(paymentsPerYear) +
                                                    (difference > 0.0 ? " less" : " more");
    if (!lender.Rate) {
        if (difference == 0.0)
            return "Your lender asked " + FormatMoney(lenderPayment) + from + ", as the note's terms give (at " +
                   FormatArmRate(terms.Rate) + ").";
        return "Your lender asked " + FormatMoney(lenderPayment) + from + "; the note's terms give " +
               FormatMoney(terms.PaymentAmount) + " at " + FormatArmRate(terms.Rate) + ", " + gap + ".";
    }
    const std::string charged = "Your lender charged " + FormatArmRate(*lender.Rate) + from;
    if (*lender.Rate != terms.Rate) {
        if (difference == 0.0)
            return charged + "; the note's terms give " + FormatArmRate(terms.Rate) + ", with the same payment of " +
                   FormatMoney(terms.PaymentAmount) + ".";
        return charged + "; the note's terms give " + FormatArmRate(terms.Rate) + ", " + gap + ".";
    }
    // With only a matching rate typed, the payment is one worked out from all the lender's rates,
    // and an earlier rate that differed can shift it. The owner typed no payment, so only the rate
    // is judged.
    if (!lender.Payment) return charged + ", as the note's terms give.";
    if (difference == 0.0)
        return charged + ", as the note's terms give, and the payment of " + FormatMoney(terms.PaymentAmount) +
               " is right too.";
    return charged + ", as the note's terms give, but asked " + FormatMoney(lenderPayment) + "; the terms give " +
           FormatMoney(terms.PaymentAmount) + ", " + gap + ".";
}

std::string ModeText(const ArmTerms& t) {
    switch (t.Mode) {
        case ArmIndexMode::Value:
            return "an index of " + FormatIndexValue(t.IndexValue);
        case ArmIndexMode::Worst:
            return "the worst case";
        case ArmIndexMode::Best:
            return "the best case";
        case ArmIndexMode::History:
            break;
    }
    return "your index history";
}

std::string ApplyQuestionText(const ArmTerms& t, const ArmCase& c, const Mortgage& m) {
    const int n = PaymentCount(m);
    std::string steps;
    int shown = 0;
    int previous = -1;
    int more = 0;
    for (const ArmChange& change : c.Changes) {
        // Changes that leave the rate as it was are passed over, so the list shows only the moves.
        // `previous` is updated before the limit of four is tested, so `more` counts moves too:
        // seven moves print four and "3 later changes".
        if (change.Rate == previous) continue;
        previous = change.Rate;
        if (shown == 4) {
            ++more;
            continue;
        }
        steps += std::string(shown == 0 ? "" : ", ") + FormatArmRate(change.Rate) + " from payment " +
                 FormatCount(change.Payment);
        ++shown;
    }
    if (more > 0) steps += " and " + FormatCount(more) + (more == 1 ? " later change" : " later changes");
    std::string text = "This writes the rates the note's terms give for " + ModeText(t) + " into payments " +
                       FormatCount(t.FirstChange) + " to " + FormatCount(n) + " (" +
                       FormatDate(m.DateByPayment[At(t.FirstChange - 1)]) + " to " +
                       FormatDate(m.DateByPayment[At(n - 1)]) + "): " + steps +
                       ". The rates those payments have now are replaced; the extra principal stays.";
    // ApplyAdjustableRate writes rates only, so the extra levellings that RunCase marked with
    // Recast don't carry over to the mortgage. The question says so, naming the first payment
    // affected.
    std::vector<int> recast;
    for (const ArmChange& change : c.Changes)
        if (change.Recast) recast.push_back(change.Payment);
    if (!recast.empty())
        text += "\n\nThe mortgage's schedule levels the payment anew only where the rate changes, so from " +
                std::string(recast.size() == 1 ? "payment " : "payments ") + FormatCount(recast.front()) +
                (recast.size() > 1 ? " and later" : "") +
                " it keeps the payment that the note's terms would level anew for the extra principal you paid.";
    return text + "\n\nApply the adjustable rates to the mortgage?";
}

GridTable ChangeTable(const ArmCase& c) {
    GridTable table;
    table.columns = {
        {"Pymt#", 6.0f, true, CellAlignment::Right},          {"Change date", 12.0f, true, CellAlignment::Right},
        {"Index date", 12.0f, true, CellAlignment::Right},    {"Index", 9.0f, true, CellAlignment::Right},
        {"Fully indexed", 13.0f, true, CellAlignment::Right}, {"Rate", 8.0f, true, CellAlignment::Right},
        {"Payment", 12.0f, true, CellAlignment::Right}};
    // Cells stay empty where a mode has no figure: the worst and best cases have neither index nor
    // date, and a fixed index value has no date. An IndexDate of 0 stands for none.
    for (const ArmChange& change : c.Changes)
        table.rows.push_back(
            {FormatCount(change.Payment), FormatDate(change.ChangeDate),
             change.IndexDate ? FormatDate(change.IndexDate) : std::string(),
             change.Index ? FormatIndexValue(*change.Index) : std::string(),
             change.FullyIndexed ? FormatIndexValue(*change.FullyIndexed) : std::string(), FormatArmRate(change.Rate),
             change.PaymentAmount > 0.0 ? FormatMoney(change.PaymentAmount) : std::string("Paid off")});
    return table;
}

std::string YearsText(const ArmRange& r) {
    return r.FromYear == r.ToYear ? FormatCount(r.FromYear) : FormatCount(r.FromYear) + "-" + FormatCount(r.ToYear);
}

GridTable RangeTable(const std::vector<ArmRange>& ranges) {
    GridTable table;
    table.columns = {{"Loan years", 10.0f, true, CellAlignment::Right},
                     {"Lowest", 12.0f, true, CellAlignment::Right},
                     {"Highest", 12.0f, true, CellAlignment::Right}};
    for (const ArmRange& r : ranges)
        table.rows.push_back({YearsText(r), FormatMoney(r.Lowest), FormatMoney(r.Highest)});
    return table;
}

// The lowest payment of each loan year from the best case, the highest from the worst; a
// case already paid off in a year leaves it to the other.
std::vector<ArmRange> Ranges(const ArmCase& best, const ArmCase& worst, int n, int perYear) {
    std::vector<ArmRange> ranges;
    // Rounds up so that a partial last year counts: 26 monthly payments give (26 + 11) / 12 = 3
    // years.
    const int years = (n + perYear - 1) / perYear;
    const auto extreme = [](const ArmCase& c, int from, int to, bool high) -> std::optional<double> {
        std::optional<double> found;
        // Payments ends before the payoff payment, so for a year past that point nothing is found
        // and the caller turns to the other case.
        for (int i = from; i < to && i < static_cast<int>(c.Payments.size()); ++i) {
            const double a = c.Payments[At(i)].Amount;
            if (!found || (high ? a > *found : a < *found)) found = a;
        }
        return found;
    };
    for (int y = 1; y <= years; ++y) {
        const int from = (y - 1) * perYear;
        const int to = std::min(y * perYear, n);
        std::optional<double> high = extreme(worst, from, to, true);
        std::optional<double> low = extreme(best, from, to, false);
        if (!low) low = extreme(worst, from, to, false);
        if (!high) high = extreme(best, from, to, true);
        // Nothing is found only when both cases are paid off, and then no later year can have
        // payments either.
        if (!low || !high) break;
        // Neighbouring years with the same two amounts become one row, such as "1-5". The exact
        // comparison is sound because the amounts were rounded to cents in RunCase.
        if (!ranges.empty() && ranges.back().Lowest == *low && ranges.back().Highest == *high)
            ranges.back().ToYear = y;
        else
            ranges.push_back({y, y, *low, *high});
    }
    return ranges;
}

std::string InterestText(const ArmCase& c) {
    std::string text = FormatMoney(c.TotalInterest);
    if (c.PaidOffWith > 0) text += " (paid off with payment " + FormatCount(c.PaidOffWith) + ")";
    return text;
}

// Rows are cut at the line feed, so a file with Windows line ends leaves a carriage return at the
// back. Removing it lets a blank line count as blank and a value parse as a number.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return std::string(text);
}

std::optional<DayNumber> ParseIsoDate(std::string_view text) {
    // The length is tested first, which makes the reads at positions 4 and 7 valid. This fixed
    // shape also lets the digits be read from set positions: "2024-03-05" gives 2024, 3 and 5,
    // while "2024-3-5" is refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t i = 0; i < lengths[k]; ++i) {
            const char ch = text[starts[k] + i];
            if (ch < '0' || ch > '9') return std::nullopt;
            parts[k] = parts[k] * 10 + (ch - '0');
        }
    // Written MM/DD/YYYY, it goes through the one check of a real calendar date.
    return ParseStatementDate(FormatDate(parts[1], parts[2], parts[0]));
}

// A decimal number of at most five decimals, exactly, in index units.
std::optional<long long> ParseIndexUnits(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Refuses a lone sign or point. At most three whole digits keep the sum far from overflow, and
    // a sixth decimal is refused rather than rounded, so the value kept is exactly the one
    // written.
    if ((whole.empty() && decimals.empty()) || whole.size() > 3 || decimals.size() > 5) return std::nullopt;
    long long units = 0;
    for (char ch : whole) {
        if (ch < '0' || ch > '9') return std::nullopt;
        units = units * 10 + (ch - '0');
    }
    // Always takes five decimals, filling in zeros, so the result is in index units without any
    // floating point: "4.25" becomes 425000 and ".5" becomes 50000.
    for (std::size_t i = 0; i < 5; ++i) {
        const char ch = i < decimals.size() ? decimals[i] : '0';
        if (ch < '0' || ch > '9') return std::nullopt;
        units = units * 10 + (ch - '0');
    }
    // Tested before the sign is put back, so the limit holds for the size of the number and
    // negative index values are accepted down to the same size.
    if (units > kArmMaxIndex) return std::nullopt;
    return negative ? -units : units;
}

}  // namespace

std::string FormatArmRate(int thousandths) {
    return FormatIndexValue(static_cast<long long>(thousandths) * kThousandth);
}

// Shows at least three decimals and up to five where they matter: 437500 gives "4.375%" and 431250
// gives "4.3125%". The sign is taken off first so that the division and remainder work on a
// positive number.
std::string FormatIndexValue(long long units) {
    const bool negative = units < 0;
    const long long magnitude = negative ? -units : units;
    std::string decimals = FormatCount(magnitude % 100000);
    // Restores the leading zeros that the remainder loses: 405000 leaves 5000, padded to "05000"
    // and then trimmed to "050", so the text is "4.050%" and not "4.500%". This needs FormatCount
    // to return plain digits.
    decimals = std::string(5 - decimals.size(), '0') + decimals;
    while (decimals.size() > 3 && decimals.back() == '0') decimals.pop_back();
    return (negative ? "-" : "") + FormatCount(magnitude / 100000) + "." + decimals + "%";
}

// Reads one date and value per row, collects them with their line numbers, then sorts and checks
// for repeated dates. The first problem ends the reading with Points still empty, so a caller
// never gets half a history.
IndexHistory ParseIndexHistory(std::string_view text) {
    IndexHistory history;
    struct Read {
        IndexPoint point;
        int line;
    };
    std::vector<Read> read;
    // A UTF-8 byte order mark would otherwise become part of the first date and make it
    // unreadable.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int line = 0;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view row = text.substr(0, end);
        // When the last line has no line feed, the rest becomes empty, which ends the loop after
        // that line has been read.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank lines are skipped, so the numbers in the messages match the file as
        // an editor shows it.
        ++line;
        if (Trimmed(row).empty()) continue;
        const std::vector<std::string> fields = SplitStatementRow(row);
        const std::string date = fields.empty() ? std::string() : Trimmed(fields[0]);
        std::optional<DayNumber> day = ParseIsoDate(date);
        if (!day && date.find('/') != std::string::npos) day = ParseStatementDate(date);
        // Only the first line that isn't blank may be a heading, and only if its first field has
        // no digit: "DATE" is skipped, but "2024-13-01" there is reported as a bad date rather
        // than lost.
        const bool heading = first;
        first = false;
        if (!day) {
            // The heading line names the columns.
            if (heading && std::none_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            history.Problem = "Line " + FormatCount(line) + ": \"" + date +
                              "\" is not a date. Dates are written YYYY-MM-DD or MM/DD/YYYY.";
            return history;
        }
        if (fields.size() > 2) {
            history.Problem = "Line " + FormatCount(line) + " has more than a date and a value.";
            return history;
        }
        const std::string value = fields.size() > 1 ? Trimmed(fields[1]) : std::string();
        // A missing value leaves no point, so LookUp falls back to the latest earlier figure. The
        // date on such a row has still been checked.
        if (value.empty() || value == ".") continue;
        const std::optional<long long> units = ParseIndexUnits(value);
        if (!units) {
            history.Problem = "Line " + FormatCount(line) + ": \"" + value +
                              "\" is not an index value. Write a percent such as 4.25 (at most five decimals, "
                              "up to 50), or \".\" where the value is missing.";
            return history;
        }
        read.push_back({{*day, *units}, line});
    }
    // LookUp searches by halves and needs ascending dates, while a file may list the newest first.
    // Sorting also brings repeated dates next to each other, so the next loop only compares
    // neighbours.
    std::stable_sort(read.begin(), read.end(),
                     [](const Read& a, const Read& b) { return a.point.Date < b.point.Date; });
    for (std::size_t k = 1; k < read.size(); ++k)
        if (read[k].point.Date == read[k - 1].point.Date) {
            history.Problem = "Lines " + FormatCount(std::min(read[k - 1].line, read[k].line)) + " and " +
                              FormatCount(std::max(read[k - 1].line, read[k].line)) + " both give a value for " +
                              FormatDate(read[k].point.Date) + ". Keep one of them.";
            return history;
        }
    // Reached when the file is empty or has only a heading and rows without a value.
    if (read.empty()) {
        history.Problem = "The file holds no index values.";
        return history;
    }
    history.Points.reserve(read.size());
    for (const Read& r : read) history.Points.push_back(r.point);
    return history;
}

// Puts the path in front of either kind of problem, reading or parsing, so the message can stand
// alone wherever it is shown.
IndexHistory LoadIndexHistory(const std::string& path) {
    const ReadResult file = ReadFileContents(path);
    IndexHistory history;
    if (file.status != ReadResult::Ok) {
        history.Problem = "The index history " + path + " cannot be read" +
                          (file.error.empty() ? std::string(".") : ": " + file.error + ".");
        return history;
    }
    history = ParseIndexHistory(file.contents);
    if (history.Problem) history.Problem = "The index history " + path + " cannot be used. " + *history.Problem;
    return history;
}

ArmTerms DefaultArmTerms(const Mortgage& mortgage) {
    ArmTerms t;
    const int n = PaymentCount(mortgage);
    const int perYear = IsValidFrequency(mortgage.PaymentsPerYear) ? mortgage.PaymentsPerYear : 12;
    t.Every = perYear;
    // Five years of payments and then the next: 5 * 12 + 1 = 61 for a monthly loan. A shorter loan
    // falls back to its last payment, so 24 payments give 24. A single payment gives 2, which
    // CheckTerms then refuses.
    t.FirstChange = std::min(5 * perYear + 1, std::max(2, n));
    return t;
}

// Checks the terms, walks the changes to set their rates, runs a schedule for each case, then
// builds the ranges, the lender check and the texts from those schedules. The mortgage isn't
// altered; ApplyAdjustableRate does that separately. On a refusal, Problem is set and the cases
// stay unfilled, so callers must look at Problem first.
AdjustableRateResult ComputeAdjustableRate(const Mortgage& mortgage, const ArmTerms& terms) {
    AdjustableRateResult result;
    result.Terms = terms;
    const int n = PaymentCount(mortgage);
    result.PaymentsPerYear = mortgage.PaymentsPerYear;
    result.InitialRate = Thousandths(mortgage.RateByPayment[0]);
    Figures& texts = result.Texts;
    int lifetimeMax = 0;
    int floor = 0;
    result.Problem = CheckTerms(terms, n, result.InitialRate, lifetimeMax, floor);
    // Drops whatever texts there are and leaves only the problem's. Problem must be set before the
    // call, since it is read here without a test.
    const auto refused = [&] {
        texts = {{arm::kProblem, result.Problem->Message.text}};
        return result;
    };
    if (result.Problem) return refused();
    result.Floor = floor;
    result.LifetimeMax = lifetimeMax;
    const Limits limits{result.InitialRate, floor, lifetimeMax};

    // The changes under the worst case, the best case and the chosen index.
    std::vector<ArmChange> chosen, worst, best;
    DayNumber carriedFrom = 0;
    int firstCarried = 0;
    const bool indexed = terms.Mode == ArmIndexMode::Value || terms.Mode == ArmIndexMode::History;
    for (int p = terms.FirstChange; p <= n; p += terms.Every) {
        ArmChange change;
        change.Payment = p;
        // The new rate counts from the date of the payment before: for payment 61 this is index
        // 59, the date of payment 60. The look-back is counted from that date too.
        change.ChangeDate = mortgage.DateByPayment[At(p - 2)];
        ArmChange w = change;
        ArmChange b = change;
        // The size before the push is the number of this change, from 0. Without an index each
        // rate goes to the limit that the previous one allows, so the worst and best cases drift
        // apart step by step.
        w.Rate = RateAtChange(terms, limits, worst.size(), worst.empty() ? 0 : worst.back().Rate, std::nullopt, true);
        b.Rate = RateAtChange(terms, limits, best.size(), best.empty() ? 0 : best.back().Rate, std::nullopt, false);
        worst.push_back(w);
        best.push_back(b);
        // In the worst and best modes `chosen` stays empty, as one of the two lists already built
        // is the answer.
        if (!indexed) continue;
        long long index = terms.IndexValue;
        if (terms.Mode == ArmIndexMode::History) {
            const DayNumber wanted = change.ChangeDate - terms.LookBackDays;
            const IndexPoint* point = LookUp(terms.History, wanted);
            if (!point) {
                result.Problem = Refuse(
                    arm::kIndexFile,
                    "The change with payment " + FormatCount(p) + " takes the index figure of " + FormatDate(wanted) +
                        " (" + FormatCount(terms.LookBackDays) + " days before its change date, " +
                        FormatDate(change.ChangeDate) + "), but the index history starts on " +
                        FormatDate(terms.History.front().Date) + ". Choose a file that reaches back that far.");
                return refused();
            }
            index = point->Value;
            change.IndexDate = point->Date;
            // The last point is older than the date wanted, even if by a day, so the history has
            // run out. Only the first such change is kept; dates rise from change to change, so
            // the later ones use the same point.
            if (point == &terms.History.back() && point->Date < wanted && firstCarried == 0) {
                firstCarried = p;
                carriedFrom = point->Date;
            }
        }
        change.Index = index;
        // Both parts are brought to index units before adding: an index of 425000 and a margin of
        // 2750 thousandths give 425000 + 275000 = 700000, or 7.000%.
        change.FullyIndexed = index + static_cast<long long>(terms.Margin) * kThousandth;
        change.Rate = RateAtChange(terms, limits, chosen.size(), chosen.empty() ? 0 : chosen.back().Rate,
                                   change.FullyIndexed, false);
        chosen.push_back(change);
    }
    if (firstCarried > 0)
        result.IndexNote = "Your index history ends on " + FormatDate(carriedFrom) + "; the changes from payment " +
                           FormatCount(firstCarried) + " on use its last value.";

    result.Worst = RunCase(mortgage, worst);
    result.Best = RunCase(mortgage, best);
    // The worst and best cases are computed for the ranges in any mode, so choosing one of them
    // copies it instead of running the engine again.
    result.Chosen = terms.Mode == ArmIndexMode::Worst  ? result.Worst
                    : terms.Mode == ArmIndexMode::Best ? result.Best
                                                       : RunCase(mortgage, chosen);
    result.Ranges = Ranges(result.Best, result.Worst, n,
                           IsValidFrequency(mortgage.PaymentsPerYear) ? mortgage.PaymentsPerYear : 12);

    // What the lender charged: its rates where the owner typed them, the note's elsewhere.
    const std::vector<ArmChange>& base = result.Chosen.Changes;
    // One entry per change, at the same position; an empty one means that the owner typed nothing
    // for that change. Terms.Lender may be shorter or longer than the changes, so the loops below
    // stop at the shorter of the two.
    result.LenderCheck.assign(base.size(), std::string());
    bool anyRate = false;
    std::vector<ArmChange> lender = base;
    for (std::size_t k = 0; k < base.size() && k < terms.Lender.size(); ++k) {
        if (!terms.Lender[k].Rate) continue;
        lender[k].Rate = std::clamp(*terms.Lender[k].Rate, kArmMinRate, kArmMaxRate);
        anyRate = true;
    }
    // With only payments typed, the lender's schedule would be the same as the chosen one, so no
    // further run is needed.
    const ArmCase lenderCase = anyRate ? RunCase(mortgage, lender) : result.Chosen;
    for (std::size_t k = 0; k < base.size() && k < terms.Lender.size(); ++k) {
        const LenderCharge& charge = terms.Lender[k];
        if (!charge.Rate && !charge.Payment) continue;
        if (base[k].PaymentAmount <= 0.0) {
            result.LenderCheck[k] = "The loan is paid off before payment " + FormatCount(base[k].Payment) + ".";
            continue;
        }
        // A payment the owner typed takes precedence over the one worked out from the lender's
        // rates.
        const double charged = charge.Payment ? RoundToCents(*charge.Payment) : lenderCase.Changes[k].PaymentAmount;
        result.LenderCheck[k] = LenderSentence(base[k], charge, charged, mortgage.PaymentsPerYear);
    }

    result.ApplyQuestion = ApplyQuestionText(terms, result.Chosen, mortgage);
    result.ChangeTable = ChangeTable(result.Chosen);
    result.RangeTable = RangeTable(result.Ranges);
    texts.push_back({arm::kHighestPayment, FormatMoney(result.Chosen.HighestPayment) + " from payment " +
                                               FormatCount(result.Chosen.HighestFrom)});
    texts.push_back({arm::kInterestChosen, InterestText(result.Chosen)});
    texts.push_back({arm::kInterestWorst, InterestText(result.Worst)});
    texts.push_back({arm::kInterestBest, InterestText(result.Best)});
    // The problem's text is given even when there is none, so each control that shows a result has
    // an entry on success.
    texts.push_back({arm::kProblem, ""});
    texts.push_back({arm::kIndexNote, result.IndexNote});
    std::string check;
    for (const std::string& sentence : result.LenderCheck)
        if (!sentence.empty()) check += (check.empty() ? "" : "\n") + sentence;
    texts.push_back({arm::kLenderCheck, check});
    return result;
}

std::vector<std::string> AdjustableRateReportLines(const AdjustableRateResult& result) {
    const ArmTerms& t = result.Terms;
    std::vector<std::string> lines;
    const std::string index = t.IndexName.empty() ? std::string("the index") : t.IndexName;
    lines.push_back("Adjustable rate: " + index + " + " + FormatArmRate(t.Margin));
    lines.push_back("");
    // A refused result has no cases to print, so the report ends with the problem below its
    // heading.
    if (result.Problem) {
        lines.push_back(result.Problem->Message.text);
        return lines;
    }
    // Indexed by the value of ArmRounding, so the order must follow the enumerators: Nearest, Up,
    // Down, None. Reordering either one alone would print the wrong rule.
    static const char* const kRoundings[] = {"rounded to the nearest 0.125%", "rounded up to 0.125%",
                                             "rounded down to 0.125%", "not rounded"};
    lines.push_back("Initial rate " + FormatArmRate(result.InitialRate) + "; the first new rate with payment " +
                    FormatCount(t.FirstChange) + ", then every " + FormatCount(t.Every) + " payments");
    lines.push_back("Index + margin " + std::string(kRoundings[static_cast<int>(t.Rounding)]));
    lines.push_back(t.FirstAsBounds
                        ? "First change: between " + RateRange(t.FirstMin, t.FirstMax)
                        : "First change: at most " + FormatArmRate(t.FirstCap) + " up or down from the initial rate");
    lines.push_back("Later changes: at most " + FormatArmRate(t.PeriodicCap) + " up or down from the rate before");
    lines.push_back("Never above " + FormatArmRate(result.LifetimeMax) + " nor below " + FormatArmRate(result.Floor));
    std::string mode = ModeText(t);
    // The cast to unsigned char is needed because std::toupper is undefined for a negative char.
    mode[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(mode[0])));
    if (t.Mode == ArmIndexMode::History)
        mode += ", the latest figure " + FormatCount(t.LookBackDays) + " days before each change date";
    lines.push_back("Index: " + mode);
    lines.push_back("");
    lines.push_back("The rate at each change");
    const auto table = [&lines](const GridTable& grid) {
        const std::vector<std::size_t> fields = ReportFieldWidths(grid);
        for (int row = 0; row <= grid.MaxRows(); ++row) lines.push_back(ReportRowLine(grid, row, fields));
    };
    table(result.ChangeTable);
    lines.push_back("");
    lines.push_back("Payment ranges by loan year (lowest: best case, highest: worst case)");
    table(result.RangeTable);
    lines.push_back("");
    // Takes the wording already made for the controls, so the report and the controls say the
    // same. A control without an entry gives an empty text.
    const auto text = [&result](int control) {
        for (const Figure& f : result.Texts)
            if (f.control == control) return f.text;
        return std::string();
    };
    lines.push_back("Highest payment: " + text(arm::kHighestPayment));
    lines.push_back("Total interest: " + text(arm::kInterestChosen));
    lines.push_back("Total interest, worst case: " + text(arm::kInterestWorst));
    lines.push_back("Total interest, best case: " + text(arm::kInterestBest));
    if (!result.IndexNote.empty()) lines.push_back(result.IndexNote);
    // The heading waits for the first sentence that isn't empty, so a report without lender
    // figures has no bare heading.
    bool heading = false;
    for (const std::string& sentence : result.LenderCheck) {
        if (sentence.empty()) continue;
        if (!heading) {
            lines.push_back("");
            lines.push_back("What your lender charged");
            heading = true;
        }
        lines.push_back(sentence);
    }
    return lines;
}

// Writes only the rates from the first change on; the earlier payments, the extra principal and
// the computed schedule are left as they are. A result with a problem changes nothing.
void ApplyAdjustableRate(const AdjustableRateResult& result, Mortgage& mortgage) {
    if (result.Problem) return;
    const ArmTerms& terms = result.Terms;
    // The result may have been computed for a mortgage of another length. Taking the smaller count
    // keeps the copy inside the rates that the result holds.
    const int n = std::min(PaymentCount(mortgage), static_cast<int>(result.Chosen.Rates.size()));
    for (int i = std::max(terms.FirstChange, 1) - 1; i < n; ++i)
        mortgage.RateByPayment[At(i)] = result.Chosen.Rates[At(i)];
}

}  // namespace qm
