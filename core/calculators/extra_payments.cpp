// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/extra_payments.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/engine/amortization.h"
#include "core/engine/calendar.h"
#include "core/engine/finance.h"
#include "core/engine/recast.h"
#include "core/engine/text_forms.h"
#include "core/engine/two_weekly.h"
#include "core/output/report_text.h"

namespace qm {

namespace {

// Percentages of the home's value. The 80 level is looked up in the schedule with the extras, the
// 78 level in the one without them.
constexpr double kAskPercent = 80.0;
constexpr double kEndsPercent = 78.0;

// The index into the schedule's arrays of i, which counts from 0 (payment i + 1).
std::size_t ZeroBased(int i) {
    return static_cast<std::size_t>(i);
}

int PaymentCount(const Mortgage& m) {
    // At least 1, so first and last payment indexes exist, and at most kMaxPayments, however large
    // the stored count is.
    return std::clamp<int>(m.NumberPayments, 1, kMaxPayments);
}

std::string Plural(long long count, const char* one, const char* many) {
    return FormatCount(count) + " " + (count == 1 ? one : many);
}

// An added amount cut to what was owed: the payment (1-based), what was to be added with it and
// what is.
struct CutExtra {
    int payment = 0;
    double asked = 0.0;
    double paid = 0.0;
};

// Sets the extra principal of `m` to its own plus `added`, computes it (with a recast after
// the payments in `recastAfter`), and takes back any added amount beyond what is owed: the
// first one that pays more is cut to the balance, and nothing is added after the payoff.
// Returns the cut, if one was.
std::optional<CutExtra> RunWithExtras(Mortgage& m, const std::vector<double>& own, std::vector<double>& added,
                                      const std::vector<int>& recastAfter) {
    const int n = PaymentCount(m);
    for (int i = 0; i < n; ++i) m.ExtraPrincipalByPayment[ZeroBased(i)] = own[ZeroBased(i)] + added[ZeroBased(i)];
    ComputeScheduleWithRecast(m, recastAfter);
    for (int i = 0; i < n; ++i) {
        if (added[ZeroBased(i)] <= 0.0) continue;
        const double owed = i == 0 ? m.Principal : m.BalanceByPayment[ZeroBased(i - 1)];
        if (owed > 0.0 && owed - m.ExtraPrincipalByPayment[ZeroBased(i)] >= 0.0) continue;
        std::optional<CutExtra> cut;
        if (owed > 0.0) {
            const double asked = added[ZeroBased(i)];
            added[ZeroBased(i)] = std::max(0.0, CentsNotAbove(owed - own[ZeroBased(i)]));
            cut = CutExtra{i + 1, asked, added[ZeroBased(i)]};
        }
        for (int j = owed > 0.0 ? i + 1 : i; j < n; ++j) added[ZeroBased(j)] = 0.0;
        if (cut) {
            for (int j = i; j < n; ++j)
                m.ExtraPrincipalByPayment[ZeroBased(j)] = own[ZeroBased(j)] + added[ZeroBased(j)];
            ComputeScheduleWithRecast(m, recastAfter);
        }
        return cut;
    }
    return std::nullopt;
}

ScheduleFigures Column(const Mortgage& m) {
    ScheduleFigures f;
    const int n = PaymentCount(m);
    f.PaymentsPerYear = m.PaymentsPerYear;
    f.Payment = m.Payment;
    f.PayoffPayment = PaymentsToPayoff(m.BalanceByPayment.data(), n);
    f.PayoffDate = m.DateByPayment[ZeroBased(f.PayoffPayment - 1)];
    f.TotalInterest = m.TotalInterest;
    for (int i = 0; i < f.PayoffPayment; ++i) f.TotalExtra += m.ExtraPrincipalByPayment[ZeroBased(i)];
    f.TotalPaid = m.Principal + m.TotalInterest;
    f.Balances.reserve(ZeroBased(f.PayoffPayment + 1));
    f.Balances.push_back({0, m.StartDate, m.Principal});
    // The last payment is adjusted to pay off what is left, so nothing is owed after it.
    for (int i = 0; i < f.PayoffPayment; ++i)
        f.Balances.push_back({i + 1, m.DateByPayment[ZeroBased(i)],
                              i + 1 == f.PayoffPayment ? 0.0 : std::max(0.0, m.BalanceByPayment[ZeroBased(i)])});
    return f;
}

// The first payment after which the balance (to the cent) is at or below `percent` of the
// home's value; 0 when the amount borrowed already is.
int PaymentAtOrBelow(const ScheduleFigures& column, double value, double percent) {
    // For example, a home worth 250,000 at 80 percent gives a limit of 200,000.00, and a balance
    // of exactly that amount meets it.
    const double limit = RoundToCents(value * percent / 100.0);
    for (const BalancePoint& point : column.Balances)
        if (RoundToCents(point.Balance) <= limit) return point.Payment;
    return column.PayoffPayment;
}

DayNumber DateOf(const ScheduleFigures& column, int payment) {
    if (payment <= 0 || payment >= static_cast<int>(column.Balances.size())) return 0;
    return column.Balances[ZeroBased(payment)].Date;
}

InsuranceFigures Insurance(const Mortgage& loan, const ScheduleFigures& column, const ScheduleFigures& withoutExtra,
                           const ExtraScenario& scenario) {
    InsuranceFigures f;
    // The premium is based on the amount borrowed, not on the falling balance, so it is the same
    // for each payment: 200,000 at 0.5 percent is 1,000 a year, or 83.33 a month.
    f.Premium = RoundToCents(loan.Principal * scenario.PremiumPercent / 100.0 / loan.PaymentsPerYear);
    f.AskAfter = PaymentAtOrBelow(column, scenario.HomeValue, kAskPercent);
    f.AskDate = DateOf(column, f.AskAfter);
    // The ending level comes from the schedule without the scenario's extras, so paying extra
    // brings the asking date forward but not this one.
    f.EndsAfter = PaymentAtOrBelow(withoutExtra, scenario.HomeValue, kEndsPercent);
    f.EndsDate = DateOf(withoutExtra, f.EndsAfter);
    // Premiums stop at whichever comes first; 0 means none are counted.
    f.PremiumPayments = std::min(f.AskAfter, f.EndsAfter);
    f.PremiumsPaid = RoundToCents(f.PremiumPayments * f.Premium);
    return f;
}

// "After payment 123 (01/01/2010)"; the payment numbers of the two-weekly loan say so.
std::string PaymentAndDate(int payment, DayNumber date, bool twoWeekly = false) {
    if (payment <= 0) return "Not needed";
    return std::string(twoWeekly ? "After two-weekly payment " : "After payment ") + FormatCount(payment) + " (" +
           FormatDate(date) + ")";
}

// "1 year 2 months" (monthly) or "14 payments".
std::string PaymentsAsTime(int payments, int paymentsPerYear) {
    if (paymentsPerYear != 12) return Plural(payments, "payment", "payments");
    const int years = payments / 12;
    const int months = payments % 12;
    std::string text;
    if (years > 0) text += Plural(years, "year", "years");
    if (years > 0 && months > 0) text += " ";
    if (months > 0) text += Plural(months, "month", "months");
    return text;
}

// How much sooner (or later) the extra pays the mortgage off; a later payoff says what more
// interest it costs.
// A later payoff counts the payments with the extra, which are two-weekly ones when
// `twoWeekly`.
std::string SoonerText(int saved, int paymentsPerYear, double interestSaved, bool twoWeekly) {
    if (saved > 0) return "Paid off " + PaymentsAsTime(saved, paymentsPerYear) + " sooner";
    if (saved == 0) return "Paid off no sooner";
    std::string text = "Paid off " +
                       (twoWeekly ? Plural(-saved, "two-weekly payment", "two-weekly payments")
                                  : PaymentsAsTime(-saved, paymentsPerYear)) +
                       " later";
    if (WholeCents(interestSaved) < 0) text += "; " + FormatSignedMoney(-interestSaved) + " more interest";
    return text;
}

// The list must not be empty, because front() and back() are read. Consecutive numbers become a
// range, up to six others are written out, and longer lists show the first four, the last and the
// count.
std::string PaymentList(const std::vector<int>& payments) {
    const std::size_t count = payments.size();
    if (count == 1) return "payment " + FormatCount(payments.front());
    bool run = true;
    for (std::size_t k = 1; k < count; ++k) run = run && payments[k] == payments[k - 1] + 1;
    if (run) return "payments " + FormatCount(payments.front()) + " to " + FormatCount(payments.back());
    std::string text = "payments ";
    if (count <= 6) {
        // The comma is left out before the final "and": 3, 6, 9 gives "payments 3, 6 and 9".
        for (std::size_t k = 0; k + 1 < count; ++k) text += FormatCount(payments[k]) + (k + 2 < count ? ", " : "");
        return text + " and " + FormatCount(payments.back());
    }
    for (std::size_t k = 0; k < 4; ++k) text += FormatCount(payments[k]) + ", ";
    return text + "... " + FormatCount(payments.back()) + " (" + FormatCount(static_cast<long long>(count)) +
           " payments)";
}

std::string ApplyQuestion(const ExtraPaymentsResult& result, const Mortgage& mortgage, const ExtraScenario& scenario) {
    std::vector<int> payments;
    double total = 0.0;
    for (std::size_t i = 0; i < result.AddedExtra.size(); ++i) {
        if (result.AddedExtra[i] <= 0.0) continue;
        payments.push_back(static_cast<int>(i) + 1);
        total += result.AddedExtra[i];
    }
    if (payments.empty()) return std::string();
    const std::string first = FormatDate(mortgage.DateByPayment[ZeroBased(payments.front() - 1)]);
    const std::string last = FormatDate(mortgage.DateByPayment[ZeroBased(payments.back() - 1)]);
    std::string text = "This adds " + FormatSignedMoney(total) + " of extra principal to " + PaymentList(payments) +
                       " (" + (payments.size() == 1 ? first : first + " to " + last) +
                       "), on top of any extra principal they already have.";
    if (scenario.Recast || scenario.TwoWeekly)
        text += "\n\nThe " +
                std::string(scenario.Recast && scenario.TwoWeekly ? "recast and the two-weekly payments"
                            : scenario.Recast                     ? "recast"
                                                                  : "two-weekly payments") +
                " would change the loan itself, so " + (scenario.Recast && scenario.TwoWeekly ? "they are" : "it is") +
                " not applied: the payments keep their amount and dates.";
    return text + "\n\nApply the extra principal to the mortgage?";
}

void ColumnTexts(const ScheduleFigures& f, int base, bool twoWeeklyOfMonthly, Figures& texts) {
    texts.push_back({base + extra::kRowPayment, FormatSignedMoney(f.Payment)});
    texts.push_back(
        {base + extra::kRowPayoffPayment, FormatCount(f.PayoffPayment) + (twoWeeklyOfMonthly ? " (two-weekly)" : "")});
    texts.push_back({base + extra::kRowPayoffDate, FormatDate(f.PayoffDate)});
    texts.push_back({base + extra::kRowTotalInterest, FormatSignedMoney(f.TotalInterest)});
    texts.push_back({base + extra::kRowTotalExtra, FormatSignedMoney(f.TotalExtra)});
    texts.push_back({base + extra::kRowTotalPaid, FormatSignedMoney(f.TotalPaid)});
}

InputProblem Refused(int control, const char* caption, std::string text) {
    return {{caption, std::move(text), MessageIcon::Stop}, control};
}

std::optional<InputProblem> CheckScenario(const Mortgage& mortgage, const ExtraScenario& s, bool twoWeeklyOffered,
                                          const std::string& twoWeeklyWhy) {
    const int n = PaymentCount(mortgage);
    const std::string range = "between 1 and " + FormatCount(n);
    if (!(s.Amount >= 0.0 && s.Amount <= kMaxExtraAmount))
        return Refused(
            extra::kAmount, "Bad Number!",
            "The extra amount each payment must be between $0.00 and " + FormatSignedMoney(kMaxExtraAmount) + ".");
    if (s.FromPayment < 1 || s.FromPayment > n)
        return Refused(extra::kFromPayment, "Invalid Payment!", "The first payment must be " + range + ".");
    if (s.ToPayment < 1 || s.ToPayment > n)
        return Refused(extra::kToPayment, "Invalid Payment!", "The last payment must be " + range + ".");
    if (s.FromPayment > s.ToPayment)
        return Refused(extra::kFromPayment, "Invalid Payment!",
                       "The first payment (" + FormatCount(s.FromPayment) + ") comes after the last payment (" +
                           FormatCount(s.ToPayment) + "). Choose a first payment at or before the last one.");
    if (s.Every < 1 || s.Every > n)
        return Refused(extra::kEvery, "Invalid Payment!",
                       "The extra amount can be paid every 1 to " + FormatCount(n) + " payments.");
    if (s.LumpSums.size() > static_cast<std::size_t>(kMaxLumpSums))
        return Refused(extra::kLumpSums, "Bad Number!", "At most five lump sums can be entered.");
    for (const LumpSum& lump : s.LumpSums) {
        if (!(lump.Amount >= 0.0 && lump.Amount <= kMaxLumpSum))
            return Refused(extra::kLumpSums, "Bad Number!",
                           "A lump sum must be between $0.00 and " + FormatSignedMoney(kMaxLumpSum) + ".");
        if (lump.Amount > 0.0 && (lump.Payment < 1 || lump.Payment > n))
            return Refused(extra::kLumpSums, "Invalid Payment!",
                           "The lump sum of " + FormatSignedMoney(lump.Amount) + " is set for payment " +
                               FormatCount(lump.Payment) + ", but the payment must be " + range + ".");
    }
    if (s.TwoWeekly && !twoWeeklyOffered) return Refused(extra::kTwoWeekly, "Invalid Frequency!", twoWeeklyWhy);
    if (s.Insurance) {
        if (!(s.HomeValue >= kMinHomeValue && s.HomeValue <= kMaxHomeValue))
            return Refused(extra::kHomeValue, "Bad Number!",
                           "The home's value must be between " + FormatSignedMoney(kMinHomeValue) + " and " +
                               FormatSignedMoney(kMaxHomeValue) + ".");
        if (!(s.PremiumPercent >= 0.0 && s.PremiumPercent <= kMaxPremiumPercent))
            return Refused(extra::kPremiumPercent, "Invalid Premium!",
                           "The yearly premium must be between 0.000% and " + FormatRate(kMaxPremiumPercent) + ".");
    }
    return std::nullopt;
}

}  // namespace

ExtraScenario DefaultScenario(const Mortgage& mortgage) {
    ExtraScenario s;
    s.ToPayment = PaymentCount(mortgage);
    // The home's value starts at the amount borrowed, a placeholder for the user to replace.
    s.HomeValue = RoundToCents(mortgage.Principal);
    s.PremiumPercent = 0.5;
    return s;
}

namespace {

// Whether half the payment every two weeks can be offered, and if not, why.
void OfferTwoWeekly(const Mortgage& mortgage, ExtraPaymentsResult& result) {
    const int n = PaymentCount(mortgage);
    bool oneRate = true;
    for (int i = 1; i < n; ++i) oneRate = oneRate && mortgage.RateByPayment[ZeroBased(i)] == mortgage.RateByPayment[0];
    result.TwoWeeklyOffered = mortgage.PaymentsPerYear == 12 && (oneRate || mortgage.LockedInterestRateActive != 0);
    if (!result.TwoWeeklyOffered)
        result.TwoWeeklyWhy = mortgage.PaymentsPerYear != 12
                                  ? "Half the payment every two weeks is offered for a monthly mortgage only."
                                  : "Half the payment every two weeks is offered only for a mortgage with one "
                                    "interest rate (or a locked rate).";
}

// The scenario with its amounts taken in whole cents.
ExtraScenario InWholeCents(const ExtraScenario& given) {
    ExtraScenario s = given;
    s.Amount = RoundToCents(s.Amount);
    s.HomeValue = RoundToCents(s.HomeValue);
    for (LumpSum& lump : s.LumpSums) lump.Amount = RoundToCents(lump.Amount);
    return s;
}

// The scenario's extras by payment of the mortgage beside the mortgage's own, and the payments
// a recast follows.
struct PlannedExtras {
    std::vector<double> own;
    std::vector<double> added;
    std::vector<int> recastAfter;
};

PlannedExtras PlanExtras(const Mortgage& mortgage, const ExtraScenario& s) {
    const int n = PaymentCount(mortgage);
    PlannedExtras plan{std::vector<double>(ZeroBased(n)), std::vector<double>(ZeroBased(n), 0.0), {}};
    for (int i = 0; i < n; ++i) plan.own[ZeroBased(i)] = mortgage.ExtraPrincipalByPayment[ZeroBased(i)];
    if (s.Amount > 0.0)
        for (int k = s.FromPayment; k <= s.ToPayment; k += s.Every) plan.added[ZeroBased(k - 1)] += s.Amount;
    for (const LumpSum& lump : s.LumpSums) {
        if (lump.Amount <= 0.0) continue;
        plan.added[ZeroBased(lump.Payment - 1)] += lump.Amount;
        if (s.Recast) plan.recastAfter.push_back(lump.Payment);
    }
    return plan;
}

// How the mortgage with the extra was run: the column without the scenario's extras (the
// two-weekly loan's own, else the mortgage as it is), what tops each two-weekly payment up to
// half the monthly one (0 otherwise), and the payments a recast follows, numbered as run.
struct ExtraRun {
    ScheduleFigures withoutExtra;
    double topUp = 0.0;
    std::vector<int> recastAfter;
};

// The same loan paid 26 times a year (the engine's two-weekly variant), topped up to half the
// monthly payment with extra principal.
ExtraRun RunTwoWeekly(const Mortgage& asIs, const PlannedExtras& plan, Mortgage& with) {
    ExtraRun run;
    const TwoWeeklySchedule twoWeekly = ComputeTwoWeeklySchedule(asIs);
    with = twoWeekly.loan;
    run.withoutExtra = Column(with);
    run.topUp = twoWeekly.topUp;
    std::vector<double> ownTwo = twoWeekly.Moved(plan.own), addedTwo = twoWeekly.Moved(plan.added);
    for (double& amount : addedTwo) amount += run.topUp;
    for (int after : plan.recastAfter) run.recastAfter.push_back(twoWeekly.paymentOf[ZeroBased(after - 1)] + 1);
    RunWithExtras(with, ownTwo, addedTwo, run.recastAfter);
    return run;
}

// A lump sum more than what is owed is cut to it; the note says so. (A regular extra amount
// cut at the payoff payment is what paying extra always ends with, so it goes unsaid.)
std::string CutNote(const CutExtra& cut, const ExtraScenario& s) {
    for (const LumpSum& sum : s.LumpSums)
        if (sum.Amount > 0.0 && sum.Payment == cut.payment)
            return "The lump sum with payment " + FormatCount(cut.payment) +
                   " is more than is owed: " + FormatSignedMoney(cut.asked) + " is cut to " +
                   FormatSignedMoney(cut.paid) + ", what is left to pay.";
    return std::string();
}

// Runs `with` (a copy of the mortgage) with the planned extras, and sets what Apply adds: the
// amounts and lump sums paid as they are, without the recast or the two-weekly payments.
ExtraRun RunWithTheExtra(const Mortgage& mortgage, const Mortgage& asIs, const ExtraScenario& s, PlannedExtras plan,
                         ExtraPaymentsResult& result, Mortgage& with) {
    if (s.Recast || s.TwoWeekly) {
        Mortgage kept = mortgage;
        result.AddedExtra = plan.added;
        RunWithExtras(kept, plan.own, result.AddedExtra, {});
    }
    if (s.TwoWeekly) return RunTwoWeekly(asIs, plan, with);
    const std::optional<CutExtra> cut = RunWithExtras(with, plan.own, plan.added, plan.recastAfter);
    if (!s.Recast) result.AddedExtra = plan.added;
    if (cut && WholeCents(cut->asked - cut->paid) > 0) result.Note = CutNote(*cut, s);
    return ExtraRun{result.AsIs, 0.0, plan.recastAfter};
}

// A lump sum due after the payoff with the extra would never be paid.
std::optional<InputProblem> LumpSumAfterPayoff(const ExtraScenario& s, const Mortgage& asIs, DayNumber payoff) {
    for (const LumpSum& lump : s.LumpSums) {
        if (lump.Amount <= 0.0 || asIs.DateByPayment[ZeroBased(lump.Payment - 1)] <= payoff) continue;
        return Refused(extra::kLumpSums, "Invalid Payment!",
                       "The lump sum of " + FormatSignedMoney(lump.Amount) + " at payment " +
                           FormatCount(lump.Payment) + " comes after the mortgage is paid off (" + FormatDate(payoff) +
                           "). Move it to an earlier payment or leave it out.");
    }
    return std::nullopt;
}

// With a recast: the payment levelled after the last lump sum before the payoff, and the first
// payment it applies to.
void RecastPayment(const Mortgage& with, const ExtraRun& run, ScheduleFigures& column) {
    int last = 0;
    for (int after : run.recastAfter)
        if (after < column.PayoffPayment) last = std::max(last, after);
    if (last == 0) return;
    column.RecastFrom = last + 1;
    column.PaymentAfterRecast =
        RoundToCents(with.PrincipalByPayment[ZeroBased(last)] + with.InterestByPayment[ZeroBased(last)] + run.topUp);
}

// The interest saved and the payments of the mortgage as it is that fall after the payoff with
// the extra (less those with the extra after the payoff as it is).
void Savings(const Mortgage& mortgage, ExtraPaymentsResult& result) {
    const DayNumber payoff = result.WithExtra.PayoffDate;
    result.InterestSaved = RoundToCents(result.AsIs.TotalInterest - result.WithExtra.TotalInterest);
    for (const BalancePoint& point : result.AsIs.Balances)
        if (point.Payment > 0 && point.Date > payoff) ++result.PaymentsSaved;
    // A recast can lower the payment so far that the mortgage ends later: payments saved is then
    // minus the payments with the extra that fall after the payoff as it is.
    for (const BalancePoint& point : result.WithExtra.Balances)
        if (point.Payment > 0 && point.Date > result.AsIs.PayoffDate) --result.PaymentsSaved;
    result.Sooner = SoonerText(result.PaymentsSaved, mortgage.PaymentsPerYear, result.InterestSaved,
                               result.WithExtra.PaymentsPerYear != mortgage.PaymentsPerYear);
}

// The texts of the column with the extra, the savings and the insurance.
void WithExtraTexts(const ExtraScenario& s, ExtraPaymentsResult& result) {
    Figures& texts = result.Texts;
    ColumnTexts(result.WithExtra, extra::kWithPayment, s.TwoWeekly, texts);
    texts.push_back({extra::kWithPayment + extra::kRowPaymentAfterRecast,
                     !s.Recast                         ? ""
                     : result.WithExtra.RecastFrom > 0 ? FormatSignedMoney(result.WithExtra.PaymentAfterRecast) +
                                                             " from payment " + FormatCount(result.WithExtra.RecastFrom)
                                                       : "No recast"});
    texts.push_back({extra::kInterestSaved, FormatSignedMoney(result.InterestSaved)});
    texts.push_back({extra::kSooner, result.Sooner});
    // With no problem the line under the figures carries the note, if there is one.
    texts.push_back({extra::kProblem, result.Note});
    if (!result.InsuranceAsIs) return;
    const InsuranceFigures& a = *result.InsuranceAsIs;
    const InsuranceFigures& w = *result.InsuranceWithExtra;
    std::string premium = FormatSignedMoney(a.Premium) + " a payment";
    if (w.Premium != a.Premium) premium += " (" + FormatSignedMoney(w.Premium) + " two-weekly)";
    texts.push_back({extra::kPremium, premium});
    texts.push_back({extra::kAsIsAskAfter, PaymentAndDate(a.AskAfter, a.AskDate)});
    texts.push_back({extra::kAsIsEndsAfter, PaymentAndDate(a.EndsAfter, a.EndsDate)});
    texts.push_back({extra::kAsIsPremiums, FormatSignedMoney(a.PremiumsPaid)});
    texts.push_back({extra::kWithAskAfter, PaymentAndDate(w.AskAfter, w.AskDate, s.TwoWeekly)});
    texts.push_back({extra::kWithEndsAfter, PaymentAndDate(w.EndsAfter, w.EndsDate, s.TwoWeekly)});
    texts.push_back({extra::kWithPremiums, FormatSignedMoney(w.PremiumsPaid)});
}

// A refused scenario: the column as it is and the message, nothing with the extra.
ExtraPaymentsResult Refusing(ExtraPaymentsResult result, InputProblem problem) {
    result.Problem = std::move(problem);
    result.WithExtra = ScheduleFigures();
    result.AddedExtra.clear();
    result.Texts.push_back({extra::kProblem, result.Problem->Message.text});
    return result;
}

}  // namespace

ExtraPaymentsResult ComputeExtraPayments(const Mortgage& mortgage, const ExtraScenario& given) {
    ExtraPaymentsResult result;
    Mortgage asIs = mortgage;
    ComputeSchedule(asIs);
    result.AsIs = Column(asIs);
    OfferTwoWeekly(mortgage, result);
    ColumnTexts(result.AsIs, extra::kAsIsPayment, false, result.Texts);
    result.Texts.push_back({extra::kAsIsPayment + extra::kRowPaymentAfterRecast, ""});

    const ExtraScenario s = InWholeCents(given);
    if (auto problem = CheckScenario(mortgage, s, result.TwoWeeklyOffered, result.TwoWeeklyWhy))
        return Refusing(std::move(result), std::move(*problem));

    Mortgage with = mortgage;
    const ExtraRun run = RunWithTheExtra(mortgage, asIs, s, PlanExtras(mortgage, s), result, with);
    result.WithExtra = Column(with);
    result.WithExtra.Payment = RoundToCents(with.Payment + run.topUp);
    if (auto problem = LumpSumAfterPayoff(s, asIs, result.WithExtra.PayoffDate))
        return Refusing(std::move(result), std::move(*problem));
    if (s.Recast) RecastPayment(with, run, result.WithExtra);

    Savings(mortgage, result);
    if (s.Insurance) {
        result.InsuranceAsIs = Insurance(asIs, result.AsIs, result.AsIs, s);
        result.InsuranceWithExtra = Insurance(with, result.WithExtra, run.withoutExtra, s);
    }
    result.ApplyQuestion = ApplyQuestion(result, asIs, s);
    WithExtraTexts(s, result);
    return result;
}

ExtraPaymentsResult RefusedExtraPayments(const Mortgage& mortgage, InputProblem problem) {
    ExtraPaymentsResult result = ComputeExtraPayments(mortgage, DefaultScenario(mortgage));
    ExtraPaymentsResult refused;
    refused.AsIs = result.AsIs;
    refused.TwoWeeklyOffered = result.TwoWeeklyOffered;
    refused.TwoWeeklyWhy = result.TwoWeeklyWhy;
    ColumnTexts(refused.AsIs, extra::kAsIsPayment, false, refused.Texts);
    refused.Texts.push_back({extra::kAsIsPayment + extra::kRowPaymentAfterRecast, ""});
    return Refusing(std::move(refused), std::move(problem));
}

std::vector<std::string> ExtraPaymentsReportLines(const ExtraPaymentsResult& result) {
    std::vector<std::string> lines;
    const auto text = [&](int control) {
        for (const Figure& figure : result.Texts)
            if (figure.control == control) return figure.text;
        return std::string();
    };
    // Label, as it is, with the extra.
    const ReportTable figures({{26, true}, {30}, {30, false, 2}}, true);
    const auto row = [&](const std::string& label, const std::string& a, const std::string& b) {
        lines.push_back(figures.Line({label, a, b}));
    };
    lines.push_back("What paying extra buys");
    lines.push_back("");
    if (result.Problem) {
        lines.push_back(result.Problem->Message.text);
        return lines;
    }
    row("", "As it is", "With the extra");
    const char* labels[] = {"Payment",        "Payoff payment",        "Payoff date",
                            "Total interest", "Total extra principal", "Total paid"};
    for (int k = 0; k < 6; ++k) {
        row(labels[k], text(extra::kAsIsPayment + k), text(extra::kWithPayment + k));
        if (k == 0 && !text(extra::kWithPayment + extra::kRowPaymentAfterRecast).empty())
            row("Payment after the recast", "", text(extra::kWithPayment + extra::kRowPaymentAfterRecast));
    }
    lines.push_back("");
    lines.push_back("Interest saved: " + text(extra::kInterestSaved));
    lines.push_back(result.Sooner);
    if (!result.Note.empty()) lines.push_back(result.Note);
    if (result.InsuranceAsIs) {
        lines.push_back("");
        lines.push_back("Mortgage insurance: " + text(extra::kPremium));
        row("May ask to end it", text(extra::kAsIsAskAfter), text(extra::kWithAskAfter));
        row("Ends by itself", text(extra::kAsIsEndsAfter), text(extra::kWithEndsAfter));
        row("Premiums paid", text(extra::kAsIsPremiums), text(extra::kWithPremiums));
    }
    lines.push_back("");
    const auto& a = result.AsIs.Balances;
    const auto& b = result.WithExtra.Balances;
    // Payment, date, balance as it is, balance with the extra; the last is left out when the
    // two schedules have different frequencies.
    const ReportTable balances({{6}, {10, true, 2}, {14, false, 2}, {14, false, 2}}, true);
    const auto cells = [](const std::vector<BalancePoint>& points, std::size_t k) {
        if (k >= points.size()) return std::vector<std::string>{"", "", ""};
        return std::vector<std::string>{FormatCount(points[k].Payment), FormatDate(points[k].Date),
                                        FormatSignedMoney(points[k].Balance)};
    };
    if (result.AsIs.PaymentsPerYear == result.WithExtra.PaymentsPerYear) {
        lines.push_back("Balance after each payment");
        lines.push_back(balances.Line({"Pymt#", "Date", "As it is", "With the extra"}));
        for (std::size_t k = 1; k < std::max(a.size(), b.size()); ++k) {
            std::vector<std::string> line = cells(a, k);
            line.push_back(k < b.size() ? FormatSignedMoney(b[k].Balance) : std::string());
            lines.push_back(balances.Line(line));
        }
    } else {
        for (const auto* points : {&a, &b}) {
            lines.push_back(points == &a ? "Balance after each payment, as it is"
                                         : "Balance after each payment, with the extra");
            lines.push_back(balances.Line({"Pymt#", "Date", "Balance"}));
            for (std::size_t k = 1; k < points->size(); ++k) lines.push_back(balances.Line(cells(*points, k)));
            if (points == &a) lines.push_back("");
        }
    }
    return lines;
}

// Adds to the extras already there, so applying the same result twice adds them twice. The
// schedule is not computed here; the caller has to run it again before reading balances.
void ApplyExtraPayments(const ExtraPaymentsResult& result, Mortgage& mortgage) {
    const std::size_t n = std::min(result.AddedExtra.size(), mortgage.ExtraPrincipalByPayment.size());
    for (std::size_t i = 0; i < n; ++i)
        if (result.AddedExtra[i] > 0.0)
            mortgage.ExtraPrincipalByPayment[i] =
                RoundToCents(mortgage.ExtraPrincipalByPayment[i] + result.AddedExtra[i]);
}

}  // namespace qm
