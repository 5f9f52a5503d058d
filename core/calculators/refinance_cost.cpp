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

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

std::string YearsText(int years) {
    return FormatCount(years) + (years == 1 ? " year" : " years");
}

// One loan walked forward through its payments: the present value of what has been paid so
// far, the interest and the balance owed after the last payment taken in.
class CostWalk {
  public:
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
        while (next_ < end_ && loan_.DateByPayment[At(next_)] <= t) {
            const int i = next_++;
            // A payment after the payoff pays nothing (the engine skips its extra too).
            if (i > 0 && LeavesNothingOwed(loan_.BalanceByPayment[At(i - 1)])) continue;
            const double balance = loan_.BalanceByPayment[At(i)];
            double pays =
                loan_.PrincipalByPayment[At(i)] + loan_.InterestByPayment[At(i)] + loan_.ExtraPrincipalByPayment[At(i)];
            if (balance < 0.0) pays += balance;
            paid_ += pays / Factor(loan_.DateByPayment[At(i)]);
            interest_ += loan_.InterestByPayment[At(i)];
            balance_ = std::max(balance, 0.0);
        }
    }

    /// What the loan has cost at `t` (after Advance(t)), before the start balance is taken off.
    double Value(DayNumber t) const { return paid_ + balance_ / Factor(t); }
    double Interest() const { return interest_; }
    double Balance() const { return balance_; }

  private:
    double Factor(DayNumber date) const { return std::pow(base_, (date - start_) / 365.0); }

    const Mortgage& loan_;
    int next_;
    int end_;
    DayNumber start_;
    double base_;
    double paid_;
    double interest_ = 0.0;
    double balance_;
};

// Both loans walked side by side to ascending dates.
struct Comparison {
    const RefinanceCost& r;
    const Mortgage& current;
    const Mortgage& next;
    double cashOut;
    double discount;
    CostWalk currentWalk{current, r.afterPayment, r.balance, 0.0, r.refinanceDate, discount};
    CostWalk newWalk{next, 0, r.newPrincipal, r.cashAtClosing, r.refinanceDate, discount};

    void Advance(DayNumber t) {
        currentWalk.Advance(t);
        newWalk.Advance(t);
    }
    double CurrentCost(DayNumber t) const { return currentWalk.Value(t) - r.balance; }
    double NewCost(DayNumber t) const { return newWalk.Value(t) - r.balance - cashOut; }
    double Advantage(DayNumber t) const { return CurrentCost(t) - NewCost(t); }
};

struct Refusal {
    int control;
    ValidationMessage message;
};

std::optional<Refusal> OutOfRange(int control, double value, double low, double high, const char* caption,
                                  const std::string& text) {
    if (value >= low && value <= high) return std::nullopt;
    return Refusal{control, {caption, text, MessageIcon::Stop}};
}

// Resolves the defaults and checks every input in the order the dialog shows them; fills the
// resolved inputs, D, B, L, the points and the cash at closing.
std::optional<Refusal> Resolve(const Mortgage& current, const RefinanceCostInputs& in, DayNumber today,
                               RefinanceCost& r) {
    const int payoff = PaymentsUntilZeroBalance(current);
    const int lastAllowed = payoff - 1;
    if (lastAllowed < 1)
        return Refusal{kAfterPayment,
                       {"Invalid Payment!",
                        "The current mortgage is paid off with its first payment: there is nothing left to refinance.",
                        MessageIcon::Stop}};
    if (in.afterPayment) {
        r.afterPayment = *in.afterPayment;
    } else {
        r.afterPayment = 1;
        for (int i = 0; i < lastAllowed && current.DateByPayment[At(i)] <= today; ++i) r.afterPayment = i + 1;
    }
    if (r.afterPayment < 1 || r.afterPayment > lastAllowed)
        return Refusal{kAfterPayment,
                       {"Invalid Payment!",
                        "Refinance after payment must be from 1 to " + FormatCount(lastAllowed) +
                            ": the current mortgage is paid off with payment " + FormatCount(payoff) + ".",
                        MessageIcon::Stop}};
    const int p = r.afterPayment;
    r.refinanceDate = current.DateByPayment[At(p - 1)];
    r.balance = current.BalanceByPayment[At(p - 1)];

    r.ratePercent = in.ratePercent.value_or(current.RateByPayment[At(p)]);
    if (auto message = CheckRate(r.ratePercent)) return Refusal{kRate, *message};

    const int m = current.PaymentsPerYear;
    r.paymentsPerYear = in.paymentsPerYear.value_or(m);
    const int k = r.paymentsPerYear;
    if (!IsValidFrequency(k))
        return Refusal{
            kFrequency,
            {"Invalid Frequency!", "The new loan's payments a year must be 1, 2, 4, 12, 24 or 26.", MessageIcon::Stop}};
    const int left = payoff - p;
    const int most = std::min(kMaxPayments, kMaxTermYears * k);
    r.numberPayments = in.numberPayments.value_or(
        std::clamp(static_cast<int>(std::floor(static_cast<double>(left) * k / std::max(m, 1) + 0.5)), 1, most));
    if (r.numberPayments < 1 || r.numberPayments > most)
        return Refusal{kNumberPayments,
                       {"Invalid Number of Payments!",
                        "The new loan's number of payments must be from 1 to " + FormatCount(most) + " (50 years).",
                        MessageIcon::Stop}};

    if (auto refusal = OutOfRange(kClosingCosts, in.closingCosts, 0.0, kMaxMoney, "Bad Number!",
                                  "Closing costs must be from $0.00 to $999,999,999.99."))
        return refusal;
    if (auto refusal = OutOfRange(kPoints, in.pointsPercent, 0.0, kMaxPointsPercent, "Invalid Points!",
                                  "Points must be from 0.000% to 50.000% of the amount borrowed."))
        return refusal;
    if (auto refusal = OutOfRange(kCashOut, in.cashOut, 0.0, kMaxMoney, "Bad Number!",
                                  "Cash out must be from $0.00 to $999,999,999.99."))
        return refusal;
    r.points = RoundToCents((r.balance + in.cashOut) * in.pointsPercent / 100.0);
    const double costs = in.closingCosts + r.points;
    r.newPrincipal = r.balance + in.cashOut + (in.rolledIn ? costs : 0.0);
    r.cashAtClosing = in.rolledIn ? 0.0 : costs;
    if (auto refusal = OutOfRange(
            in.rolledIn ? kClosingCosts : kCashOut, RoundToCents(r.newPrincipal), kMinPrincipal, kMaxPrincipal,
            "Bad Number!",
            "The new loan's principal, " + FormatMoney(r.newPrincipal) + ", must be from $100.00 to $999,999,999.99."))
        return refusal;
    if (in.keepPayment && k != m)
        return Refusal{kKeepPayment,
                       {"Different Frequencies!",
                        "The current payment can be kept up only when the new loan has the same payments a year as "
                        "the current one.",
                        MessageIcon::Stop}};

    r.horizonYears =
        in.horizonYears.value_or(std::clamp((left + std::max(m, 1) - 1) / std::max(m, 1), 1, kMaxHorizonYears));
    if (r.horizonYears < 1 || r.horizonYears > kMaxHorizonYears)
        return Refusal{kHorizon, {"Invalid Horizon!", "The years you stay must be from 1 to 50.", MessageIcon::Stop}};
    if (auto refusal = OutOfRange(kDiscount, in.discountPercent, 0.0, kMaxDiscountPercent, "Invalid Discount Rate!",
                                  "The discount rate must be from 0.000% to 50.000% a year."))
        return refusal;
    return std::nullopt;
}

std::string CashBreakEvenSentence(const RefinanceCost& r, long long savingCents) {
    const std::string paid = FormatMoney(r.cashAtClosing);
    if (r.cashBreakEven > 0 && WholeCents(r.cashAtClosing) == 0)
        return "Nothing is paid at closing, so the lower payment is ahead from payment 1 (" +
               FormatDate(r.cashBreakEvenDate) + ")";
    if (r.cashBreakEven > 0)
        return "The lower payment has paid back the " + paid + " you paid at closing with payment " +
               FormatCount(r.cashBreakEven) + " (" + FormatDate(r.cashBreakEvenDate) + ")";
    if (savingCents <= 0) {
        if (WholeCents(r.cashAtClosing) == 0) return "The new payment is not lower than the current one";
        return "The new payment is not lower than the current one, so it never pays back the " + paid +
               " you paid at closing";
    }
    return "The lower payment does not pay back the " + paid + " you paid at closing within the new loan's term";
}

std::string TrueBreakEvenSentence(const RefinanceCost& r) {
    if (r.trueBreakEven == 0)
        return "Counting interest, costs and what you still owe, the new loan never gets ahead within its term";
    return "Counting interest, costs and what you still owe, the new loan is ahead from payment " +
           FormatCount(r.trueBreakEven) + " (" + FormatDate(r.trueBreakEvenDate) + ")";
}

std::string AnswerSentence(const RefinanceCost& r) {
    const long long cents = WholeCents(r.advantage);
    if (cents > 0) return "Refinancing saves " + FormatMoney(r.advantage) + " over " + YearsText(r.horizonYears);
    if (cents < 0) return "Refinancing costs " + FormatMoney(-r.advantage) + " more over " + YearsText(r.horizonYears);
    return "Refinancing comes out even over " + YearsText(r.horizonYears);
}

std::vector<std::string> BuildReport(const RefinanceCost& r, const RefinanceCostInputs& in, const Mortgage& current) {
    std::vector<std::string> lines;
    std::string frequency;
    FrequencyName(r.paymentsPerYear, frequency);
    lines.push_back("Refinance Cost");
    lines.push_back("");
    lines.push_back("Current mortgage: " + FormatMoney(current.Principal) + ", " + FormatCount(current.NumberPayments) +
                    " payments from " + FormatDate(current.StartDate));
    lines.push_back("Refinance after payment " + FormatCount(r.afterPayment) + " (" + FormatDate(r.refinanceDate) +
                    "), balance " + FormatMoney(r.balance));
    lines.push_back("New loan: " + FormatRate(r.ratePercent) + ", " + FormatCount(r.numberPayments) + " payments, " +
                    frequency);
    lines.push_back("Closing costs " + FormatMoney(in.closingCosts) + ", points " + FormatRate(in.pointsPercent) +
                    " (" + FormatMoney(r.points) + "), " + (in.rolledIn ? "rolled into the new loan" : "paid in cash"));
    lines.push_back("Cash out " + FormatMoney(in.cashOut) + ", new principal " + FormatMoney(r.newPrincipal) +
                    ", paid at closing " + FormatMoney(r.cashAtClosing));
    if (r.extraPrincipal > 0.0)
        lines.push_back("Keeps paying the current payment: " + FormatMoney(r.extraPrincipal) +
                        " extra principal with every new payment");
    lines.push_back("Horizon " + YearsText(r.horizonYears) + " (" + FormatDate(r.horizonDate) + "), discount rate " +
                    FormatRate(in.discountPercent) + " a year");
    lines.push_back("");
    const ReportTable loans({{24, true}, {16}, {16}});
    lines.push_back(loans.Line({"", "Current loan", "New loan"}));
    const auto row = [&](const char* name, double a, double b) {
        lines.push_back(loans.Line({name, FormatMoney(a), FormatMoney(b)}));
    };
    row("Payment", r.current.payment, r.next.payment);
    row("Interest to the horizon", r.current.interest, r.next.interest);
    row("Balance left", r.current.balanceLeft, r.next.balanceLeft);
    row("Cost to the horizon", r.current.cost, r.next.cost);
    lines.push_back("");
    for (int control : {kAnswer, kCashBreakEven, kTrueBreakEven})
        for (const Figure& figure : r.figures)
            if (figure.control == control) lines.push_back(figure.text);
    lines.push_back("");
    // The headings stand two characters right of the figures, as the report always had them.
    const ReportTable headings({{18, true}, {16}, {16}, {16}});
    const ReportTable years({{4}, {10, true, 2}, {16}, {16}, {16}});
    lines.push_back(headings.Line({"Year  Date", "Current cost", "New cost", "Advantage"}));
    for (const AdvantageYear& year : r.years)
        lines.push_back(years.Line({FormatCount(year.year), FormatDate(year.date), FormatMoney(year.currentCost),
                                    FormatMoney(year.newCost), FormatMoney(year.advantage)}));
    return lines;
}

}  // namespace

RefinanceCost ComputeRefinanceCost(const Mortgage& current, const RefinanceCostInputs& inputs, DayNumber today) {
    RefinanceCost r;
    if (auto refusal = Resolve(current, inputs, today, r)) {
        r.error = refusal->message;
        r.errorControl = refusal->control;
        return r;
    }
    const int p = r.afterPayment;
    const int n = r.numberPayments;
    r.horizonDate = AddYears(r.refinanceDate, r.horizonYears);

    Mortgage next;
    FillLoanMortgage(RefinanceLoan{r.newPrincipal, static_cast<std::int16_t>(n), r.ratePercent,
                                   static_cast<std::int16_t>(r.paymentsPerYear), r.refinanceDate},
                     next);
    ComputeSchedule(next);
    const double currentPayment = current.PrincipalByPayment[At(p)] + current.InterestByPayment[At(p)];
    const double newPayment = next.Payment;
    if (inputs.keepPayment) {
        const double difference = RoundToCents(currentPayment - newPayment);
        if (difference > 0.0) {
            r.extraPrincipal = difference;
            std::fill_n(next.ExtraPrincipalByPayment.begin(), n, difference);
            ComputeSchedule(next);
        }
    }

    Comparison atHorizon{r, current, next, inputs.cashOut, inputs.discountPercent};
    atHorizon.Advance(r.horizonDate);
    const DayNumber h = r.horizonDate;
    r.current = {RoundToCents(currentPayment), RoundToCents(atHorizon.currentWalk.Interest()),
                 RoundToCents(atHorizon.currentWalk.Balance()), RoundToCents(atHorizon.CurrentCost(h))};
    r.next = {RoundToCents(newPayment), RoundToCents(atHorizon.newWalk.Interest()),
              RoundToCents(atHorizon.newWalk.Balance()), RoundToCents(atHorizon.NewCost(h))};
    r.advantage = RoundToCents(atHorizon.Advantage(h));

    // The saving per new payment: the current payment spread over the new loan's frequency.
    const long long savingCents =
        WholeCents(RoundToCents(currentPayment * current.PaymentsPerYear / r.paymentsPerYear - newPayment));
    if (savingCents > 0) {
        const long long cash = WholeCents(r.cashAtClosing);
        const long long k = cash <= 0 ? 1 : (cash + savingCents - 1) / savingCents;
        if (k <= n) {
            r.cashBreakEven = static_cast<int>(k);
            r.cashBreakEvenDate = next.DateByPayment[At(r.cashBreakEven - 1)];
        }
    }

    Comparison search{r, current, next, inputs.cashOut, inputs.discountPercent};
    for (int i = 0; i < n; ++i) {
        const DayNumber t = next.DateByPayment[At(i)];
        search.Advance(t);
        if (RoundToCents(search.Advantage(t)) >= 0.0) {
            r.trueBreakEven = i + 1;
            r.trueBreakEvenDate = t;
            break;
        }
    }

    r.chartEnd = std::max(h, r.trueBreakEven > 0 ? AddYears(r.trueBreakEvenDate, 2) : h);
    std::vector<DayNumber> dates{r.refinanceDate, h, r.chartEnd};
    const int currentEnd = std::clamp<int>(current.NumberPayments, 1, kMaxPayments);
    for (int i = p; i < currentEnd && current.DateByPayment[At(i)] <= r.chartEnd; ++i)
        dates.push_back(current.DateByPayment[At(i)]);
    for (int i = 0; i < n && next.DateByPayment[At(i)] <= r.chartEnd; ++i) dates.push_back(next.DateByPayment[At(i)]);
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    Comparison chart{r, current, next, inputs.cashOut, inputs.discountPercent};
    r.curve.reserve(dates.size());
    for (DayNumber t : dates) {
        chart.Advance(t);
        r.curve.push_back({t, chart.Advantage(t)});
    }

    Comparison yearly{r, current, next, inputs.cashOut, inputs.discountPercent};
    for (int year = 1; year <= r.horizonYears; ++year) {
        const DayNumber t = AddYears(r.refinanceDate, year);
        yearly.Advance(t);
        r.years.push_back({year, t, RoundToCents(yearly.CurrentCost(t)), RoundToCents(yearly.NewCost(t)),
                           RoundToCents(yearly.Advantage(t))});
    }

    r.figures = {
        {kRefinanceDate, FormatDate(r.refinanceDate)},
        {kBalance, FormatMoney(r.balance)},
        {kNewPrincipal, FormatMoney(r.newPrincipal)},
        {kPointsDollars, FormatMoney(r.points)},
        {kCashAtClosing, FormatMoney(r.cashAtClosing)},
        {kHorizonDate, FormatDate(r.horizonDate)},
        {kCurrentPayment, FormatMoney(r.current.payment)},
        {kNewPayment, FormatMoney(r.next.payment)},
        {kCurrentInterest, FormatMoney(r.current.interest)},
        {kNewInterest, FormatMoney(r.next.interest)},
        {kCurrentBalanceLeft, FormatMoney(r.current.balanceLeft)},
        {kNewBalanceLeft, FormatMoney(r.next.balanceLeft)},
        {kCurrentCost, FormatMoney(r.current.cost)},
        {kNewCost, FormatMoney(r.next.cost)},
        {kAnswer, AnswerSentence(r)},
        {kCashBreakEven, CashBreakEvenSentence(r, savingCents)},
        {kTrueBreakEven, TrueBreakEvenSentence(r)},
    };
    r.chartDescription =
        AnswerSentence(r) + ". " + CashBreakEvenSentence(r, savingCents) + ". " + TrueBreakEvenSentence(r) + ".";
    r.reportLines = BuildReport(r, inputs, current);
    return r;
}

}  // namespace qm
