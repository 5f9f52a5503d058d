// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/refinance_cost.h"

#include <algorithm>
#include <cmath>

#include "core/calculators/break_even.h"
#include "core/engine/amortization.h"
#include "core/engine/calendar.h"
#include "core/engine/finance.h"
#include "core/output/report_text.h"

namespace qm {

namespace {

using namespace refcost;

// The index into the schedule's arrays of i, which counts from 0 (payment i + 1).
std::size_t ZeroBased(int i) {
    // The cast would turn a negative i into a huge index, so callers must pass 0 or more. Payment
    // 1 is index 0, and a 1-based payment number p used directly as i therefore names the payment
    // after p.
    return static_cast<std::size_t>(i);
}

std::string YearsText(int years) {
    return FormatCount(years) + (years == 1 ? " year" : " years");
}

// One loan walked forward through its payments: the present value of what has been paid so
// far, the interest and the balance owed after the last payment taken in.
class CostWalk {
  public:
    // `first` is a 0-based index, so passing the 1-based number of the last payment made starts
    // the walk at the one after it. `paidAtStart` enters undiscounted because it is paid on
    // `start`, where the discount factor is 1. The end is clamped to kMaxPayments to keep every
    // index within the schedule's arrays.
    CostWalk(const Mortgage& loan, int first, double startBalance, double paidAtStart, DayNumber start,
             double discountPercent)
        : loan_(loan),
          next_(first),
          end_(std::clamp<int>(loan.NumberPayments, 1, kMaxPayments)),
          start_(start),
          base_(1.0 + discountPercent / 100.0),
          paid_(paidAtStart),
          balance_(startBalance) {}

    /// Takes in every payment due on or before `t`.
    void Advance(DayNumber t) {
        // The walk only moves forward: a payment taken in can't be taken back, so successive calls
        // need ascending dates. A repeated date adds nothing.
        while (next_ < end_ && loan_.DateByPayment[ZeroBased(next_)] <= t) {
            const int i = next_++;
            // A payment after the payoff pays nothing (the engine skips its extra too).
            if (i > 0 && LeavesNothingOwed(loan_.BalanceByPayment[ZeroBased(i - 1)])) continue;
            // The schedule's balance is copied because the last payment may settle it below; the
            // loan itself stays untouched.
            double balance = loan_.BalanceByPayment[ZeroBased(i)];
            double pays = loan_.PrincipalByPayment[ZeroBased(i)] + loan_.InterestByPayment[ZeroBased(i)] +
                          loan_.ExtraPrincipalByPayment[ZeroBased(i)];
            // A balance below zero means the payment overshot the debt, so the excess is taken off
            // what was paid. With 500.00 scheduled and a balance of -3.20, the walk counts 496.80.
            if (balance < 0.0) pays += balance;
            // The loan's last payment pays what is left: the cent residue of the rounded level
            // payment is not owed after it.
            if (i + 1 == end_ && balance > 0.0) {
                // With a balance of 0.04 after the final payment, 0.04 is added to what is paid
                // and nothing stays owed, so the cost includes the residue once, as a payment and
                // not as debt.
                pays += balance;
                balance = 0.0;
            }
            // Each payment is brought back to its value on the start date before it is added, so
            // payments of different dates can be summed.
            paid_ += pays / Factor(loan_.DateByPayment[ZeroBased(i)]);
            interest_ += loan_.InterestByPayment[ZeroBased(i)];
            balance_ = std::max(balance, 0.0);
        }
    }

    /// What the loan has cost at `t` (after Advance(t)), before the start balance is taken off.
    double Value(DayNumber t) const { return paid_ + balance_ / Factor(t); }
    // A plain sum of the interest, not discounted, unlike the amounts behind Value(). For the
    // current loan it leaves out the interest paid before the refinance, since the walk starts
    // after it.
    double Interest() const { return interest_; }
    double Balance() const { return balance_; }

  private:
    // The growth of one dollar from the start date to `date`, in years of 365 days. At 10 percent,
    // 730 days give 1.1 squared, or 1.21, so 121.00 paid then counts as 100.00. At 0 percent the
    // factor is 1 for every date.
    double Factor(DayNumber date) const { return std::pow(base_, (date - start_) / 365.0); }

    // Held by reference, so the schedule must outlive the walk and must not be recomputed while it
    // is under way.
    const Mortgage& loan_;
    // Index of the first payment not yet taken in; it only rises.
    int next_;
    int end_;
    DayNumber start_;
    double base_;
    // Present value of the payments so far, starting with any cash paid at closing.
    double paid_;
    double interest_ = 0.0;
    double balance_;
};

// Both loans walked side by side to ascending dates.
struct Comparison {
    // The walks below are initialised from these first five members, so those must stay declared
    // ahead of them. The result is held by reference and its balance is read again on each cost,
    // so Resolve must have filled it before a Comparison is made.
    const RefinanceCostResult& r;
    const Mortgage& current;
    const Mortgage& next;
    double cashOut;
    double discount;
    // AfterPayment is 1-based and serves here as a 0-based index, which starts this walk at the
    // first payment after the refinance.
    CostWalk currentWalk{current, r.AfterPayment, r.Balance, 0.0, r.RefinanceDate, discount};
    CostWalk newWalk{next, 0, r.NewPrincipal, r.CashAtClosing, r.RefinanceDate, discount};

    // Both loans must be brought to the same date before any cost is read at that date; the cost
    // methods do not advance the walks themselves.
    void Advance(DayNumber t) {
        currentWalk.Advance(t);
        newWalk.Advance(t);
    }
    double CurrentCost(DayNumber t) const { return currentWalk.Value(t) - r.Balance; }
    // The cash out is taken off because the owner received it. With B 100,000, cash out 5,000 and
    // costs 3,000, the new loan starts at a cost of 3,000 either way: 108,000 owed when rolled in,
    // or 105,000 owed plus 3,000 paid at closing.
    double NewCost(DayNumber t) const { return newWalk.Value(t) - r.Balance - cashOut; }
    // The balance B is subtracted from both costs and cancels here. Before any payment the current
    // cost is 0, so the advantage starts at minus the closing costs and points.
    double Advantage(DayNumber t) const { return CurrentCost(t) - NewCost(t); }
};

// Pairs the message with the control at fault. Resolve returns the first one it meets, and
// ComputeRefinanceCost turns it into the result's Problem.
struct Refusal {
    int control;
    ValidationMessage message;
};

std::optional<Refusal> OutOfRange(int control, double value, double low, double high, const char* caption,
                                  const std::string& text) {
    // Both limits are accepted. The test is written for the good case, so a value that is not a
    // number fails it and is refused.
    if (value >= low && value <= high) return std::nullopt;
    return Refusal{control, {caption, text, MessageIcon::Stop}};
}

// Resolves the defaults and checks every input in the order the dialog shows them; fills the
// resolved inputs, D, B, L, the points and the cash at closing.
std::optional<Refusal> Resolve(const Mortgage& current, const RefinanceCostInputs& in, DayNumber today,
                               RefinanceCostResult& r) {
    const int payoff = PaymentsUntilZeroBalance(current);
    // At least one payment must remain to be replaced. A payoff at payment 360 allows 1 to 359,
    // and it also means the schedule has an entry for the payment after the chosen one, which is
    // read below.
    const int lastAllowed = payoff - 1;
    if (lastAllowed < 1)
        return Refusal{kAfterPayment,
                       {"Invalid Payment!",
                        "The current mortgage is paid off with its first payment: there is nothing left to refinance.",
                        MessageIcon::Stop}};
    if (in.AfterPayment) {
        r.AfterPayment = *in.AfterPayment;
    } else {
        // Starting at 1 covers a loan whose first payment is still ahead. With payments on the
        // first of January, February and March and today 15 February, the loop stops at the March
        // entry and leaves 2.
        r.AfterPayment = 1;
        for (int i = 0; i < lastAllowed && current.DateByPayment[ZeroBased(i)] <= today; ++i) r.AfterPayment = i + 1;
    }
    if (r.AfterPayment < 1 || r.AfterPayment > lastAllowed)
        return Refusal{kAfterPayment,
                       {"Invalid Payment!",
                        "Refinance after payment must be from 1 to " + FormatCount(lastAllowed) +
                            ": the current mortgage is paid off with payment " + FormatCount(payoff) + ".",
                        MessageIcon::Stop}};
    // From here index p - 1 is the payment just made, giving the refinance date and the balance,
    // and index p is the next one, giving the default rate.
    const int p = r.AfterPayment;
    r.RefinanceDate = current.DateByPayment[ZeroBased(p - 1)];
    r.Balance = current.BalanceByPayment[ZeroBased(p - 1)];

    r.RatePercent = in.RatePercent.value_or(current.RateByPayment[ZeroBased(p)]);
    if (auto message = CheckRate(r.RatePercent)) return Refusal{kRate, *message};

    const int m = current.PaymentsPerYear;
    r.PaymentsPerYear = in.PaymentsPerYear.value_or(m);
    const int k = r.PaymentsPerYear;
    // This check must come before the term limit, which is computed from k.
    if (!IsValidFrequency(k))
        return Refusal{
            kFrequency,
            {"Invalid Frequency!", "The new loan's payments a year must be 1, 2, 4, 12, 24 or 26.", MessageIcon::Stop}};
    const int left = payoff - p;
    const int most = std::min(kMaxPayments, kMaxTermYears * k);
    // The division is done in floating point and rounded to the nearest. With 101 monthly payments
    // left and a quarterly new loan, 101 * 4 / 12 is 33.67, which gives 34. One monthly payment
    // left converted to yearly rounds to 0, and the clamp raises it to 1.
    r.NumberPayments = in.NumberPayments.value_or(
        std::clamp(static_cast<int>(std::floor(static_cast<double>(left) * k / std::max(m, 1) + 0.5)), 1, most));
    if (r.NumberPayments < 1 || r.NumberPayments > most)
        return Refusal{kNumberPayments,
                       {"Invalid Number of Payments!",
                        "The new loan's number of payments must be from 1 to " + FormatCount(most) + " (50 years).",
                        MessageIcon::Stop}};

    if (auto refusal = OutOfRange(kClosingCosts, in.ClosingCosts, 0.0, kMaxMoney, "Bad Number!",
                                  "Closing costs must be from $0.00 to $999,999,999.99."))
        return refusal;
    if (auto refusal = OutOfRange(kPoints, in.PointsPercent, 0.0, kMaxPointsPercent, "Invalid Points!",
                                  "Points must be from 0.000% to 50.000% of the amount borrowed."))
        return refusal;
    if (auto refusal = OutOfRange(kCashOut, in.CashOut, 0.0, kMaxMoney, "Bad Number!",
                                  "Cash out must be from $0.00 to $999,999,999.99."))
        return refusal;
    // Points are charged on the balance plus the cash out, not on costs rolled in, so the points
    // do not depend on themselves. Two percent of 100,000 plus 5,000 is 2,100.00.
    r.Points = RoundToCents((r.Balance + in.CashOut) * in.PointsPercent / 100.0);
    const double costs = in.ClosingCosts + r.Points;
    // Costs go either into the principal or into the cash at closing, never both; otherwise the
    // comparison would count them twice.
    r.NewPrincipal = r.Balance + in.CashOut + (in.RolledIn ? costs : 0.0);
    r.CashAtClosing = in.RolledIn ? 0.0 : costs;
    // The limits are tested on the amount rounded to cents, so 99.996 passes as 100.00. The
    // control blamed is the closing costs when they are part of the principal, and the cash out
    // when they are not.
    if (auto refusal = OutOfRange(in.RolledIn ? kClosingCosts : kCashOut, RoundToCents(r.NewPrincipal), kMinPrincipal,
                                  kMaxPrincipal, "Bad Number!",
                                  "The new loan's principal, " + FormatSignedMoney(r.NewPrincipal) +
                                      ", must be from $100.00 to $999,999,999.99."))
        return refusal;
    // The extra principal is the difference between two single payments, which is only meaningful
    // when both fall equally often.
    if (in.KeepPayment && k != m)
        return Refusal{kKeepPayment,
                       {"Different Frequencies!",
                        "The current payment can be kept up only when the new loan has the same payments a year as "
                        "the current one.",
                        MessageIcon::Stop}};

    // Integer division rounded up: 301 monthly payments left give (301 + 11) / 12 = 26 years. The
    // clamp keeps the default within the limits tested next.
    r.HorizonYears =
        in.HorizonYears.value_or(std::clamp((left + std::max(m, 1) - 1) / std::max(m, 1), 1, kMaxHorizonYears));
    if (r.HorizonYears < 1 || r.HorizonYears > kMaxHorizonYears)
        return Refusal{kHorizon, {"Invalid Horizon!", "The years you stay must be from 1 to 50.", MessageIcon::Stop}};
    if (auto refusal = OutOfRange(kDiscount, in.DiscountPercent, 0.0, kMaxDiscountPercent, "Invalid Discount Rate!",
                                  "The discount rate must be from 0.000% to 50.000% a year."))
        return refusal;
    return std::nullopt;
}

std::string CashBreakEvenSentence(const RefinanceCostResult& r, long long savingCents) {
    const std::string paid = FormatSignedMoney(r.CashAtClosing);
    // Keeping up the current payment leaves no lower payment to pay the costs back.
    if (r.ExtraPrincipal > 0.0) {
        if (WholeCents(r.CashAtClosing) == 0)
            return "You keep paying the current payment, so there is no lower payment to be ahead by; the costs "
                   "rolled into the new loan are paid back by its lower interest";
        return "You keep paying the current payment, so there is no lower payment to pay back the " + paid +
               " you paid at closing; the new loan's lower interest pays it back";
    }
    if (r.CashBreakEven > 0 && WholeCents(r.CashAtClosing) == 0)
        return "Nothing is paid at closing, so the lower payment is ahead from payment 1 (" +
               FormatDate(r.CashBreakEvenDate) + ")";
    if (r.CashBreakEven > 0)
        return "The lower payment has paid back the " + paid + " you paid at closing with payment " +
               FormatCount(r.CashBreakEven) + " (" + FormatDate(r.CashBreakEvenDate) + ")";
    if (savingCents <= 0) {
        if (WholeCents(r.CashAtClosing) == 0) return "The new payment is not lower than the current one";
        return "The new payment is not lower than the current one, so it never pays back the " + paid +
               " you paid at closing";
    }
    // Reached when there is a saving per payment but paying back the closing cash would take more
    // payments than the new loan has.
    return "The lower payment does not pay back the " + paid + " you paid at closing within the new loan's term";
}

std::string TrueBreakEvenSentence(const RefinanceCostResult& r) {
    if (r.TrueBreakEven == 0)
        return "Counting interest, costs and what you still owe, the new loan never gets ahead within its term";
    // A break-even whose advantage is zero to the cent reads "even"; anything above reads "ahead".
    return std::string("Counting interest, costs and what you still owe, the new loan is ") +
           (WholeCents(r.TrueBreakEvenAdvantage) == 0 ? "even" : "ahead") + " from payment " +
           FormatCount(r.TrueBreakEven) + " (" + FormatDate(r.TrueBreakEvenDate) + ")";
}

std::string AnswerSentence(const RefinanceCostResult& r) {
    // The sign is judged in whole cents, so a difference that rounds to nothing reads as even
    // rather than as a saving of $0.00.
    const long long cents = WholeCents(r.Advantage);
    if (cents > 0) return "Refinancing saves " + FormatSignedMoney(r.Advantage) + " over " + YearsText(r.HorizonYears);
    if (cents < 0)
        return "Refinancing costs " + FormatSignedMoney(-r.Advantage) + " more over " + YearsText(r.HorizonYears);
    return "Refinancing comes out even over " + YearsText(r.HorizonYears);
}

}  // namespace

namespace {

// The new loan: an ordinary mortgage of L from D run through the engine; keeping the current
// payment puts what it exceeds the new one by on every new payment as extra principal.
// `newPayment` is the new loan's levelled payment, before any extra principal.
Mortgage NewLoan(double currentPayment, bool keepPayment, RefinanceCostResult& r, double& newPayment) {
    const int n = r.NumberPayments;
    Mortgage next;
    FillLoanMortgage(RefinanceLoan{r.NewPrincipal, static_cast<std::int16_t>(n), r.RatePercent,
                                   static_cast<std::int16_t>(r.PaymentsPerYear), r.RefinanceDate},
                     next);
    ComputeSchedule(next);
    // Read before any extra principal is added, because the break-even and the payment shown need
    // the levelled payment. It is set by the ComputeSchedule call above.
    newPayment = next.Payment;
    if (!keepPayment) return next;
    const double difference = RoundToCents(currentPayment - newPayment);
    // With a current payment of 700.00 and a new one of 640.00, each new payment gets 60.00 extra.
    // When the new payment is equal or higher, the schedule stays as it is and ExtraPrincipal
    // stays 0.
    if (difference > 0.0) {
        r.ExtraPrincipal = difference;
        std::fill_n(next.ExtraPrincipalByPayment.begin(), n, difference);
        // The schedule must be computed again, since the balances and interest from the first run
        // do not include the extra principal.
        ComputeSchedule(next);
    }
    return next;
}

// Walk 1: both loans' figures and the advantage at the horizon.
void FiguresAtHorizon(const Mortgage& current, const Mortgage& next, double currentPayment, double newPayment,
                      RefinanceCostResult& r) {
    Comparison atHorizon{r, current, next, r.Inputs.CashOut, r.Inputs.DiscountPercent};
    const DayNumber h = r.HorizonDate;
    atHorizon.Advance(h);
    r.Current = {RoundToCents(currentPayment), RoundToCents(atHorizon.currentWalk.Interest()),
                 RoundToCents(atHorizon.currentWalk.Balance()), RoundToCents(atHorizon.CurrentCost(h))};
    r.Next = {RoundToCents(newPayment), RoundToCents(atHorizon.newWalk.Interest()),
              RoundToCents(atHorizon.newWalk.Balance()), RoundToCents(atHorizon.NewCost(h))};
    // Rounded from the exact difference, so it can differ by a cent from the two rounded costs.
    // Costs of 100.004 and 50.006 show as 100.00 and 50.01, yet the advantage of 49.998 shows as
    // 50.00.
    r.Advantage = RoundToCents(atHorizon.Advantage(h));
}

// The cash break-even: the first new payment by which the saving per payment (the current
// payment spread over the new loan's frequency) has paid back what was paid at closing.
// Returns the saving in cents.
long long CashBreakEven(const Mortgage& current, const Mortgage& next, double currentPayment, double newPayment,
                        RefinanceCostResult& r) {
    // The current payment is converted to the new loan's frequency first: 1,300.00 monthly is
    // 600.00 per payment at 26 a year, so a new payment of 580.00 saves 2,000 cents.
    const long long savingCents =
        WholeCents(RoundToCents(currentPayment * current.PaymentsPerYear / r.PaymentsPerYear - newPayment));
    if (savingCents <= 0 || r.ExtraPrincipal > 0.0) return savingCents;
    const long long cash = WholeCents(r.CashAtClosing);
    // Division rounded up, in whole cents: 300,000 paid at closing with 7,000 saved per payment
    // gives 43. Nothing paid at closing means the first payment is already ahead.
    const long long k = cash <= 0 ? 1 : (cash + savingCents - 1) / savingCents;
    // The count is compared while still a long long, because a tiny saving can give a number too
    // large for an int.
    if (k <= r.NumberPayments) {
        r.CashBreakEven = static_cast<int>(k);
        r.CashBreakEvenDate = next.DateByPayment[ZeroBased(r.CashBreakEven - 1)];
    }
    return savingCents;
}

// Walk 2: the true break-even, the first new payment at which the advantage is no longer
// below zero.
void TrueBreakEven(const Mortgage& current, const Mortgage& next, RefinanceCostResult& r) {
    Comparison search{r, current, next, r.Inputs.CashOut, r.Inputs.DiscountPercent};
    for (int i = 0; i < r.NumberPayments; ++i) {
        const DayNumber t = next.DateByPayment[ZeroBased(i)];
        search.Advance(t);
        // Rounding first lets a shortfall of less than half a cent count as even. The search ends
        // at the first such payment, so a later fall below zero is not reported; with no such
        // payment the result stays 0.
        if (RoundToCents(search.Advantage(t)) >= 0.0) {
            r.TrueBreakEven = i + 1;
            r.TrueBreakEvenAdvantage = RoundToCents(search.Advantage(t));
            r.TrueBreakEvenDate = t;
            return;
        }
    }
}

// Walk 3: the advantage curve for the chart, at every payment date of either loan up to its end.
void AdvantageCurve(const Mortgage& current, const Mortgage& next, RefinanceCostResult& r) {
    const DayNumber h = r.HorizonDate;
    // Needs the horizon date and the true break-even, so TrueBreakEven must have run. Without a
    // break-even the chart ends at the horizon.
    r.ChartEnd = std::max(h, r.TrueBreakEven > 0 ? AddYears(r.TrueBreakEvenDate, 2) : h);
    std::vector<DayNumber> dates{r.RefinanceDate, h, r.ChartEnd};
    const int currentEnd = std::clamp<int>(current.NumberPayments, 1, kMaxPayments);
    for (int i = r.AfterPayment; i < currentEnd && current.DateByPayment[ZeroBased(i)] <= r.ChartEnd; ++i)
        dates.push_back(current.DateByPayment[ZeroBased(i)]);
    for (int i = 0; i < r.NumberPayments && next.DateByPayment[ZeroBased(i)] <= r.ChartEnd; ++i)
        dates.push_back(next.DateByPayment[ZeroBased(i)]);
    // Sorting serves both steps that follow: `unique` drops only neighbouring duplicates, such as
    // a day on which both loans are paid, and the walk needs ascending dates.
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    Comparison chart{r, current, next, r.Inputs.CashOut, r.Inputs.DiscountPercent};
    r.Curve.reserve(dates.size());
    for (DayNumber t : dates) {
        chart.Advance(t);
        r.Curve.push_back({t, chart.Advantage(t)});
    }
}

// Walk 4: both costs and the advantage a whole number of years after the refinance date.
void AdvantageYears(const Mortgage& current, const Mortgage& next, RefinanceCostResult& r) {
    Comparison yearly{r, current, next, r.Inputs.CashOut, r.Inputs.DiscountPercent};
    for (int year = 1; year <= r.HorizonYears; ++year) {
        // Counted from the refinance date each time. The last year gives the same date as the
        // horizon, so the last row agrees with the figures there.
        const DayNumber t = AddYears(r.RefinanceDate, year);
        yearly.Advance(t);
        r.Years.push_back({year, t, RoundToCents(yearly.CurrentCost(t)), RoundToCents(yearly.NewCost(t)),
                           RoundToCents(yearly.Advantage(t))});
    }
}

// The result texts by control, the sentences among them, and the chart's description.
void ResultTexts(long long savingCents, RefinanceCostResult& r) {
    r.Texts = {
        {kRefinanceDate, FormatDate(r.RefinanceDate)},
        {kBalance, FormatSignedMoney(r.Balance)},
        {kNewPrincipal, FormatSignedMoney(r.NewPrincipal)},
        {kPointsDollars, FormatSignedMoney(r.Points)},
        {kCashAtClosing, FormatSignedMoney(r.CashAtClosing)},
        {kHorizonDate, FormatDate(r.HorizonDate)},
        {kCurrentPayment, FormatSignedMoney(r.Current.Payment)},
        {kNewPayment, FormatSignedMoney(r.Next.Payment)},
        {kCurrentInterest, FormatSignedMoney(r.Current.Interest)},
        {kNewInterest, FormatSignedMoney(r.Next.Interest)},
        {kCurrentBalanceLeft, FormatSignedMoney(r.Current.BalanceLeft)},
        {kNewBalanceLeft, FormatSignedMoney(r.Next.BalanceLeft)},
        {kCurrentCost, FormatSignedMoney(r.Current.Cost)},
        {kNewCost, FormatSignedMoney(r.Next.Cost)},
        {kAnswer, AnswerSentence(r)},
        {kCashBreakEven, CashBreakEvenSentence(r, savingCents)},
        {kTrueBreakEven, TrueBreakEvenSentence(r)},
    };
    // The sentences carry no full stop of their own, so the stops are added while joining them.
    r.ChartDescription =
        AnswerSentence(r) + ". " + CashBreakEvenSentence(r, savingCents) + ". " + TrueBreakEvenSentence(r) + ".";
}

}  // namespace

RefinanceCostResult ComputeRefinanceCost(const Mortgage& current, const RefinanceCostInputs& inputs, DayNumber today) {
    RefinanceCostResult r;
    // The inputs and the current loan's terms are stored before the checks, so they are present
    // even when an input is refused.
    r.Inputs = inputs;
    r.CurrentPrincipal = current.Principal;
    r.CurrentPayments = current.NumberPayments;
    r.CurrentStart = current.StartDate;
    if (auto refusal = Resolve(current, inputs, today, r)) {
        r.Problem = InputProblem{refusal->message, refusal->control};
        return r;
    }
    r.HorizonDate = AddYears(r.RefinanceDate, r.HorizonYears);

    const int p = r.AfterPayment;
    // The payment due next after the refinance, principal plus interest; any extra principal the
    // owner pays on the current loan is left out.
    const double currentPayment = current.PrincipalByPayment[ZeroBased(p)] + current.InterestByPayment[ZeroBased(p)];
    double newPayment = 0.0;
    // NewLoan also sets ExtraPrincipal in the result, which CashBreakEven and the sentences read,
    // so it has to run before them.
    const Mortgage next = NewLoan(currentPayment, inputs.KeepPayment, r, newPayment);

    FiguresAtHorizon(current, next, currentPayment, newPayment, r);
    const long long savingCents = CashBreakEven(current, next, currentPayment, newPayment, r);
    TrueBreakEven(current, next, r);
    AdvantageCurve(current, next, r);
    AdvantageYears(current, next, r);
    // Runs last because the texts quote the figures and both break-even points found above.
    ResultTexts(savingCents, r);
    return r;
}

std::vector<std::string> RefinanceCostReportLines(const RefinanceCostResult& r) {
    if (r.Problem) return {};
    const RefinanceCostInputs& in = r.Inputs;
    std::vector<std::string> lines;
    std::string frequency;
    FrequencyName(r.PaymentsPerYear, frequency);
    lines.push_back("Refinance Cost");
    lines.push_back("");
    lines.push_back("Current mortgage: " + FormatSignedMoney(r.CurrentPrincipal) + ", " +
                    FormatCount(r.CurrentPayments) + " payments from " + FormatDate(r.CurrentStart));
    lines.push_back("Refinance after payment " + FormatCount(r.AfterPayment) + " (" + FormatDate(r.RefinanceDate) +
                    "), balance " + FormatSignedMoney(r.Balance));
    lines.push_back("New loan: " + FormatRate(r.RatePercent) + ", " + FormatCount(r.NumberPayments) +
                    (r.NumberPayments == 1 ? " payment, " : " payments, ") + frequency);
    lines.push_back("Closing costs " + FormatSignedMoney(in.ClosingCosts) + ", points " + FormatRate(in.PointsPercent) +
                    " (" + FormatSignedMoney(r.Points) + "), " +
                    (in.RolledIn ? "rolled into the new loan" : "paid in cash"));
    lines.push_back("Cash out " + FormatSignedMoney(in.CashOut) + ", new principal " +
                    FormatSignedMoney(r.NewPrincipal) + ", paid at closing " + FormatSignedMoney(r.CashAtClosing));
    if (r.ExtraPrincipal > 0.0)
        lines.push_back("Keeps paying the current payment: " + FormatSignedMoney(r.ExtraPrincipal) +
                        " extra principal with every new payment");
    lines.push_back("Horizon " + YearsText(r.HorizonYears) + " (" + FormatDate(r.HorizonDate) + "), discount rate " +
                    FormatRate(in.DiscountPercent) + " a year");
    lines.push_back("");
    const ReportTable loans({{24, true}, {16}, {16}});
    lines.push_back(loans.Line({"", "Current loan", "New loan"}));
    const auto row = [&](const char* name, double a, double b) {
        lines.push_back(loans.Line({name, FormatSignedMoney(a), FormatSignedMoney(b)}));
    };
    row("Payment", r.Current.Payment, r.Next.Payment);
    row("Interest to the horizon", r.Current.Interest, r.Next.Interest);
    row("Balance left", r.Current.BalanceLeft, r.Next.BalanceLeft);
    row("Cost to the horizon", r.Current.Cost, r.Next.Cost);
    lines.push_back("");
    // The sentences are picked from the result texts by control rather than built again, so the
    // report words them just as the result does, in the order listed here.
    for (int control : {kAnswer, kCashBreakEven, kTrueBreakEven})
        for (const Figure& figure : r.Texts)
            if (figure.control == control) lines.push_back(figure.text);
    lines.push_back("");
    // The headings stand two characters right of the figures, as the report always had them.
    const ReportTable headings({{18, true}, {16}, {16}, {16}});
    const ReportTable years({{4}, {10, true, 2}, {16}, {16}, {16}});
    lines.push_back(headings.Line({"Year  Date", "Current cost", "New cost", "Advantage"}));
    for (const AdvantageYear& year : r.Years)
        lines.push_back(years.Line({FormatCount(year.Year), FormatDate(year.Date), FormatSignedMoney(year.CurrentCost),
                                    FormatSignedMoney(year.NewCost), FormatSignedMoney(year.Advantage)}));
    return lines;
}

}  // namespace qm
