// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/statement_match.h"

#include <algorithm>
#include <cmath>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm {

namespace {

constexpr int kMaxRateThousandths = 50000;  // 50.000 %, the highest rate a mortgage takes
constexpr std::size_t kClosestShown = 3;

// Payments are numbered from 1; the arrays start at 0.
std::size_t IndexOfPayment(int payment) {
    return static_cast<std::size_t>(payment - 1);
}

// Both sides are cents; the difference is rounded again so that binary noise never counts.
double Drift(double statement, double schedule) {
    return DifferenceInCents(statement, schedule);
}

// The per-payment figures a statement is compared with, from the engine or a lender's rules.
struct FigureArrays {
    const double* balance;
    const double* interest;
    const double* principal;
    const double* extra;
};

FigureArrays FiguresOf(const Mortgage& mortgage) {
    return {mortgage.BalanceByPayment.data(), mortgage.InterestByPayment.data(), mortgage.PrincipalByPayment.data(),
            mortgage.ExtraPrincipalByPayment.data()};
}

FigureArrays FiguresOf(const LenderSchedule& schedule, const Mortgage& mortgage) {
    return {schedule.balance.data(), schedule.interest.data(), schedule.principal.data(),
            mortgage.ExtraPrincipalByPayment.data()};
}

// The largest drift over every figure of every line.
double Score(const std::vector<MatchedLine>& lines, const FigureArrays& figures) {
    double largest = 0.0;
    for (const MatchedLine& line : lines) {
        const std::size_t p = IndexOfPayment(line.payment);
        largest = std::max(largest, std::fabs(Drift(line.statement.balance, figures.balance[p])));
        if (line.statement.interest)
            largest = std::max(largest, std::fabs(Drift(*line.statement.interest, figures.interest[p])));
        if (line.statement.principal)
            largest =
                std::max(largest, std::fabs(Drift(*line.statement.principal, figures.principal[p] + figures.extra[p])));
    }
    return largest;
}

std::string Statements(std::size_t count) {
    if (count == 1) return "the statement";
    if (count == 2) return "both statements";
    return "all " + FormatCount(static_cast<long long>(count)) + " statements";
}

std::string PaymentText(int payment, const Mortgage& schedule) {
    return "payment " + FormatCount(payment) + " (" + FormatDate(schedule.DateByPayment[IndexOfPayment(payment)]) + ")";
}

std::string RateText(double percent) {
    return FormatFixed(percent, 3) + " %";
}

std::string RuleText(const LenderRules& rules) {
    if (rules.paymentRoundedUp) return "rounds the payment up to the cent";
    switch (rules.days) {
        case DayCount::Actual365:
            return "charges interest by the actual days since the previous due date over 365";
        case DayCount::Actual360:
            return "charges interest by the actual days since the previous due date over 360";
        case DayCount::Periodic:
            break;
    }
    switch (rules.interest) {
        case InterestRounding::HalfUp:
            return "rounds each payment's interest to the cent, half a cent up";
        case InterestRounding::HalfEven:
            return "rounds each payment's interest to the cent, half a cent to the even cent";
        case InterestRounding::Down:
            return "rounds each payment's interest down to the cent";
        case InterestRounding::Exact:
            break;
    }
    return "computes as the program does";
}

std::string OwnRuleText(const LenderRules& rules, const Mortgage& schedule) {
    if (rules.paymentRoundedUp)
        return "The program's schedule keeps its payment of " + FormatMoney(schedule.Payment) + ".";
    if (rules.days != DayCount::Periodic)
        return "The program's schedule keeps charging one period's share of the yearly rate.";
    return "The program's schedule keeps the exact interest.";
}

void Describe(Explanation& e, const Mortgage& schedule, std::size_t lineCount) {
    const std::string drift = FormatMoney(e.largestDrift);
    switch (e.kind) {
        case ExplanationKind::Extra: {
            const std::string what = e.amount < 0.0 ? "A missed or short payment of " + FormatMoney(-e.amount)
                                                    : "An extra principal payment of " + FormatMoney(e.amount);
            e.applicable = schedule.ExtraPrincipalByPayment[IndexOfPayment(e.payment)] + e.amount >= 0.0;
            e.text = what + " with " + PaymentText(e.payment, schedule);
            e.text += e.Exact() ? " explains " + Statements(lineCount) + " to the cent."
                                : " comes closest, leaving a drift of up to " + drift + ".";
            if (e.Exact() && !e.applicable)
                e.text += " It cannot be put into the mortgage, whose extra principal is never below zero.";
            if (e.rangeLast > e.rangeFirst)
                e.text += " A slightly different amount with any of payments " + FormatCount(e.rangeFirst) + " to " +
                          FormatCount(e.rangeLast) + " would have the same effect.";
            break;
        }
        case ExplanationKind::Rate:
            e.applicable = true;
            e.text = "A rate change to " + RateText(e.rate) + " from " + PaymentText(e.payment, schedule) + " on";
            e.text += e.Exact() ? " explains " + Statements(lineCount) + " to the cent."
                                : " comes closest, leaving a drift of up to " + drift + ".";
            break;
        case ExplanationKind::InterestRounding:
        case ExplanationKind::DayCount:
        case ExplanationKind::PaymentRounding:
            if (e.Exact())
                e.text = "Your lender " + RuleText(e.rules) + ": that explains " + Statements(lineCount) +
                         " to the cent. " + OwnRuleText(e.rules, schedule);
            else
                e.text = "If your lender " + RuleText(e.rules) + ", a drift of up to " + drift + " would be left.";
            break;
    }
}

// Tries the causes on copies of the schedule.
class Search {
  public:
    Search(const Mortgage& schedule, const std::vector<MatchedLine>& lines)
        : schedule_(schedule), lines_(lines), work_(schedule) {}

    double ScoreOf(const Mortgage& computed) const { return Score(lines_, FiguresOf(computed)); }

    // The score and the balance at line `target` with `amount` more extra principal at `payment`.
    std::pair<double, double> WithExtra(int payment, double amount, std::size_t target) {
        work_.ExtraPrincipalByPayment[IndexOfPayment(payment)] =
            schedule_.ExtraPrincipalByPayment[IndexOfPayment(payment)] + amount;
        ComputeSchedule(work_);
        const std::pair<double, double> result{ScoreOf(work_),
                                               work_.BalanceByPayment[IndexOfPayment(lines_[target].payment)]};
        work_.ExtraPrincipalByPayment[IndexOfPayment(payment)] =
            schedule_.ExtraPrincipalByPayment[IndexOfPayment(payment)];
        return result;
    }

    // The schedule's balance at line `target` (unrounded) and the score, with the rate from
    // `payment` on.
    std::pair<double, double> WithRate(int payment, double rate, std::size_t target) {
        const std::size_t from = IndexOfPayment(payment);
        std::fill(work_.RateByPayment.begin() + static_cast<std::ptrdiff_t>(from), work_.RateByPayment.end(), rate);
        ComputeSchedule(work_);
        const std::pair<double, double> result{work_.BalanceByPayment[IndexOfPayment(lines_[target].payment)],
                                               ScoreOf(work_)};
        std::copy(schedule_.RateByPayment.begin() + static_cast<std::ptrdiff_t>(from), schedule_.RateByPayment.end(),
                  work_.RateByPayment.begin() + static_cast<std::ptrdiff_t>(from));
        return result;
    }

    // The growth of one dollar taken off before `payment` by the balance of `until`.
    double Growth(int payment, int until) const {
        double growth = 1.0;
        const int m = std::max<int>(schedule_.PaymentsPerYear, 1);
        for (int p = payment; p <= until; ++p) growth *= 1.0 + schedule_.RateByPayment[IndexOfPayment(p)] / (m * 100.0);
        return growth;
    }

    std::optional<Explanation> BestExtra(int first, int last, std::size_t target) {
        std::optional<Explanation> best;
        const MatchedLine& line = lines_[target];
        const double wanted = line.statement.balance;
        for (int j = first; j <= last; ++j) {
            // A first guess from the growth of the balance, then secant steps on the engine: a
            // rate change between re-levels the payment, which spreads the extra's effect, and
            // each re-levelled payment is rounded to the cent, so the last cents are searched.
            double x0 = 0.0;
            double b0 = schedule_.BalanceByPayment[IndexOfPayment(line.payment)];
            double x1 = RoundToCents(-line.drift / Growth(j, line.payment));
            if (x1 == 0.0) x1 = line.drift > 0.0 ? -0.01 : 0.01;  // a drift of a cent or two
            std::vector<double> tried;
            const auto evaluate = [&](double x) {
                const auto [score, balance] = WithExtra(j, x, target);
                tried.push_back(x);
                Consider(best, j, x, score);
                return balance;
            };
            for (int step = 0; step < 2 && x1 != 0.0 && x1 != x0; ++step) {
                const double b1 = evaluate(x1);
                if (b1 == b0) break;
                const double x2 = RoundToCents(x1 + (wanted - b1) * (x1 - x0) / (b1 - b0));
                x0 = x1;
                b0 = b1;
                x1 = x2;
            }
            std::vector<double> candidates;
            for (int cents = -2; cents <= 2; ++cents) candidates.push_back(RoundToCents(x1 + cents / 100.0));
            if (std::fabs(std::round(x1) - x1) <= 0.05) candidates.push_back(std::round(x1));
            for (const double x : candidates)
                if (x != 0.0 && std::find(tried.begin(), tried.end(), x) == tried.end()) evaluate(x);
        }
        return best;
    }

    std::optional<Explanation> BestRate(int first, int last, std::size_t target) {
        std::optional<Explanation> best;
        const double wanted = lines_[target].statement.balance;
        for (int j = first; j <= last; ++j) {
            tried_.clear();
            const int k = LowestRateReaching(j, target, wanted);
            // The lowest rate whose balance reaches the statement's, and the one below it.
            for (int c = std::max(k - 1, 0); c <= k; ++c) {
                const double rate = c / 1000.0;
                if (rate == schedule_.RateByPayment[IndexOfPayment(j)]) continue;
                const double score = AtThousandths(j, c, target).second;
                if (!best || score < best->largestDrift - 0.005) {
                    Explanation e;
                    e.kind = ExplanationKind::Rate;
                    e.payment = e.rangeFirst = e.rangeLast = j;
                    e.rate = rate;
                    e.largestDrift = score;
                    best = e;
                }
            }
        }
        return best;
    }

  private:
    // WithRate for a rate in thousandths of a percent, each worked out once per payment.
    std::pair<double, double> AtThousandths(int j, int k, std::size_t target) {
        for (const auto& [rate, result] : tried_)
            if (rate == k) return result;
        const std::pair<double, double> result = WithRate(j, k / 1000.0, target);
        tried_.emplace_back(k, result);
        return result;
    }

    // In thousandths of a percent, the lowest rate from payment `j` on whose balance at line
    // `target` reaches `wanted` (the balance grows with the rate). A few secant steps on the
    // engine find the neighbourhood, steps of 0.001 % the boundary; where the balance does not
    // answer to the rate (a loan paid off before the line), a bisection over every rate.
    int LowestRateReaching(int j, std::size_t target, double wanted) {
        const auto reaches = [&](int k) { return RoundToCents(AtThousandths(j, k, target).first) >= wanted; };
        double x0 = schedule_.RateByPayment[IndexOfPayment(j)];
        double b0 = schedule_.BalanceByPayment[IndexOfPayment(lines_[target].payment)];
        double x1 = std::clamp(x0 + (wanted > b0 ? 0.25 : -0.25), 0.0, kMaxRateThousandths / 1000.0);
        double b1 = WithRate(j, x1, target).first;
        bool converged = false;
        for (int step = 0; step < 8 && b1 != b0; ++step) {
            const double x2 = std::clamp(x1 - (b1 - wanted) * (x1 - x0) / (b1 - b0), 0.0, kMaxRateThousandths / 1000.0);
            x0 = x1;
            b0 = b1;
            x1 = x2;
            b1 = WithRate(j, x1, target).first;
            if (std::fabs(x1 - x0) < 0.001) {
                converged = true;
                break;
            }
        }
        if (converged) {
            int k = std::clamp(static_cast<int>(std::lround(x1 * 1000.0)), 0, kMaxRateThousandths);
            for (int steps = 0; steps < 16; ++steps) {
                if (!reaches(k)) {
                    if (k == kMaxRateThousandths) return k;
                    ++k;
                } else if (k > 0 && reaches(k - 1)) {
                    --k;
                } else {
                    return k;
                }
            }
        }
        int low = 0;
        int high = kMaxRateThousandths;
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (!reaches(mid))
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    }

    static bool WholeDollars(double amount) { return amount == std::round(amount); }

    // Keeps the best extra; among equals a whole-dollar amount, then the earliest payment.
    // The equals' payments make the range the sentence names.
    static void Consider(std::optional<Explanation>& best, int payment, double amount, double score) {
        if (best && std::fabs(score - best->largestDrift) < 0.005) {
            best->rangeFirst = std::min(best->rangeFirst, payment);
            best->rangeLast = std::max(best->rangeLast, payment);
            if (WholeDollars(amount) && !WholeDollars(best->amount)) {
                best->payment = payment;
                best->amount = amount;
                best->largestDrift = std::min(best->largestDrift, score);
            }
            return;
        }
        if (best && score > best->largestDrift) return;
        Explanation e;
        e.kind = ExplanationKind::Extra;
        e.payment = e.rangeFirst = e.rangeLast = payment;
        e.amount = amount;
        e.largestDrift = score;
        best = e;
    }

    const Mortgage& schedule_;
    const std::vector<MatchedLine>& lines_;
    Mortgage work_;
    std::vector<std::pair<int, std::pair<double, double>>> tried_;
};

}  // namespace

std::string ExplanationKindName(ExplanationKind kind) {
    switch (kind) {
        case ExplanationKind::Extra:
            return "extra";
        case ExplanationKind::Rate:
            return "rate";
        case ExplanationKind::InterestRounding:
            return "interest-rounding";
        case ExplanationKind::DayCount:
            return "day-count";
        case ExplanationKind::PaymentRounding:
            return "payment-rounding";
    }
    return "";
}

std::string ExplanationRuleName(const Explanation& e) {
    switch (e.kind) {
        case ExplanationKind::InterestRounding:
            return e.rules.interest == InterestRounding::HalfUp     ? "half-up"
                   : e.rules.interest == InterestRounding::HalfEven ? "half-even"
                                                                    : "down";
        case ExplanationKind::DayCount:
            return e.rules.days == DayCount::Actual365 ? "actual/365" : "actual/360";
        case ExplanationKind::PaymentRounding:
            return "up";
        default:
            return "";
    }
}

StatementMatchResult MatchStatements(const Mortgage& mortgage, const std::vector<StatementLine>& input) {
    StatementMatchResult match;
    Mortgage schedule = mortgage;
    ComputeSchedule(schedule);
    const int n = std::clamp<int>(schedule.NumberPayments, 1, kMaxPayments);

    std::vector<StatementLine> sorted = input;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const StatementLine& a, const StatementLine& b) { return a.date < b.date; });
    const auto dates = schedule.DateByPayment.begin();
    for (const StatementLine& statement : sorted) {
        const int payment = static_cast<int>(std::upper_bound(dates, dates + n, statement.date) - dates);
        if (payment == 0) {
            match.Problem = InputProblem{
                {"Match Statements",
                 "The statement line of " + FormatDate(statement.date) +
                     " is dated before the first payment, which is due " + FormatDate(schedule.DateByPayment[0]) + ".",
                 MessageIcon::Stop},
                0};
            match.Lines.clear();
            return match;
        }
        MatchedLine line;
        line.statement = statement;
        line.payment = payment;
        line.paymentDate = schedule.DateByPayment[IndexOfPayment(payment)];
        line.scheduleBalance = RoundToCents(schedule.BalanceByPayment[IndexOfPayment(payment)]);
        line.drift = Drift(statement.balance, schedule.BalanceByPayment[IndexOfPayment(payment)]);
        line.scheduleInterest = RoundToCents(schedule.InterestByPayment[IndexOfPayment(payment)]);
        line.schedulePrincipal = RoundToCents(schedule.PrincipalByPayment[IndexOfPayment(payment)] +
                                              schedule.ExtraPrincipalByPayment[IndexOfPayment(payment)]);
        if (statement.interest) line.interestDrift = Drift(*statement.interest, line.scheduleInterest);
        if (statement.principal) line.principalDrift = Drift(*statement.principal, line.schedulePrincipal);
        match.Lines.push_back(line);
    }
    match.LargestDrift = Score(match.Lines, FiguresOf(schedule));
    match.Matches = match.LargestDrift < 0.005;
    if (match.Matches) {
        match.Summary = "Your schedule matches every statement.";
        return match;
    }

    std::vector<Explanation> tried;
    Search search(schedule, match.Lines);
    const auto drifts = [](const MatchedLine& line) {
        return line.drift != 0.0 || line.interestDrift.value_or(0.0) != 0.0 || line.principalDrift.value_or(0.0) != 0.0;
    };
    const auto firstDrift = std::find_if(match.Lines.begin(), match.Lines.end(), drifts);
    const auto target =
        std::find_if(firstDrift, match.Lines.end(), [](const MatchedLine& l) { return l.drift != 0.0; });
    if (target != match.Lines.end()) {
        const int first = firstDrift == match.Lines.begin() ? 1 : std::prev(firstDrift)->payment + 1;
        const int last = firstDrift->payment;
        const auto targetIndex = static_cast<std::size_t>(target - match.Lines.begin());
        if (first <= last) {
            if (auto extra = search.BestExtra(first, last, targetIndex)) tried.push_back(*extra);
            if (auto rate = search.BestRate(first, last, targetIndex)) tried.push_back(*rate);
        }
    }
    const std::pair<ExplanationKind, LenderRules> rules[] = {
        {ExplanationKind::InterestRounding, {InterestRounding::HalfUp, DayCount::Periodic, false}},
        {ExplanationKind::InterestRounding, {InterestRounding::HalfEven, DayCount::Periodic, false}},
        {ExplanationKind::InterestRounding, {InterestRounding::Down, DayCount::Periodic, false}},
        {ExplanationKind::DayCount, {InterestRounding::Exact, DayCount::Actual365, false}},
        {ExplanationKind::DayCount, {InterestRounding::Exact, DayCount::Actual360, false}},
        {ExplanationKind::PaymentRounding, {InterestRounding::Exact, DayCount::Periodic, true}},
    };
    for (const auto& [kind, rule] : rules) {
        const LenderSchedule lender = ComputeLenderSchedule(schedule, rule);
        Explanation e;
        e.kind = kind;
        e.rules = rule;
        e.largestDrift = Score(match.Lines, FiguresOf(lender, schedule));
        tried.push_back(e);
    }

    std::vector<Explanation> others;
    for (Explanation& e : tried) {
        Describe(e, schedule, match.Lines.size());
        (e.Exact() ? match.Explanations : others).push_back(e);
    }
    std::stable_sort(others.begin(), others.end(),
                     [](const Explanation& a, const Explanation& b) { return a.largestDrift < b.largestDrift; });
    if (others.size() > kClosestShown) others.resize(kClosestShown);
    const bool explained = !match.Explanations.empty();
    match.Explanations.insert(match.Explanations.end(), others.begin(), others.end());

    match.Summary = "Your schedule differs from the statements by as much as " + FormatMoney(match.LargestDrift) + ".";
    if (!explained) match.Summary += " No single change explains every statement to the cent; the closest are listed.";
    return match;
}

bool ApplyExplanation(const Explanation& explanation, Mortgage& mortgage) {
    const int n = UsablePayments(mortgage);
    if (explanation.payment < 1 || explanation.payment > n) return false;
    if (explanation.kind == ExplanationKind::Extra) {
        const double extra = mortgage.ExtraPrincipalByPayment[IndexOfPayment(explanation.payment)] + explanation.amount;
        if (extra < 0.0) return false;
        mortgage.ExtraPrincipalByPayment[IndexOfPayment(explanation.payment)] = extra;
    } else if (explanation.kind == ExplanationKind::Rate) {
        std::fill(mortgage.RateByPayment.begin() + static_cast<std::ptrdiff_t>(IndexOfPayment(explanation.payment)),
                  mortgage.RateByPayment.end(), explanation.rate);
    } else {
        return false;
    }
    ComputeSchedule(mortgage);
    return true;
}

std::string ApplyQuestion(const Explanation& e, const Mortgage& mortgage) {
    Mortgage schedule = mortgage;
    ComputeSchedule(schedule);
    if (e.kind == ExplanationKind::Extra) {
        const double total = schedule.ExtraPrincipalByPayment[IndexOfPayment(e.payment)] + e.amount;
        return "Change the extra principal of " + PaymentText(e.payment, schedule) + " to " + FormatMoney(total) + "?";
    }
    return "Change the rate of every payment from " + PaymentText(e.payment, schedule) + " on to " + RateText(e.rate) +
           "?";
}

std::vector<std::string> StatementMatchReportLines(const StatementMatchResult& match) {
    std::vector<std::string> lines;
    if (match.Problem) return {match.Problem->Message.text};
    const auto pad = [](std::string text, std::size_t width) {
        if (text.size() < width) text.insert(0, width - text.size(), ' ');
        return text;
    };
    lines.push_back(pad("Date", 10) + pad("Pymt#", 7) + pad("Schedule Balance", 19) + pad("Statement Balance", 20) +
                    pad("Drift", 14));
    for (const MatchedLine& line : match.Lines)
        lines.push_back(pad(FormatDate(line.statement.date), 10) + pad(FormatCount(line.payment), 7) +
                        pad(FormatMoneyFigure(line.scheduleBalance), 19) +
                        pad(FormatMoney(line.statement.balance), 20) + pad(FormatMoneyFigure(line.drift), 14));
    lines.emplace_back();
    lines.push_back(match.Summary);
    for (const Explanation& e : match.Explanations) lines.push_back(e.text);
    return lines;
}

}  // namespace qm
