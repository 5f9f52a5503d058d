// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/statement_match.h"

#include <algorithm>
#include <cmath>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "core/output/report_text.h"

namespace qm {

namespace {

constexpr int kMaxRateThousandths = 50000;  // 50.000 %, the highest rate a mortgage takes
constexpr std::size_t kClosestShown = 3;
constexpr std::size_t kFinalists = 6;       // the model's best payments, checked on the engine
constexpr double kModelMargin = 0.25;       // dollars the model of the walk may be off by
constexpr int kRatesScoredPerPayment = 24;  // rates that reach one balance, scored against every line
// The longest step, in thousandths of a percent, of the search for a rate: far from the schedule's
// rate the balance need not grow with the rate, so the search walks rather than leaps there.
constexpr int kLongestRateStep = 500;
// The payments whose rates are sought a second time, through the last drifting balance.
constexpr std::size_t kSecondLookPayments = 24;

std::size_t IndexOfPayment(int payment) {
    return static_cast<std::size_t>(payment - 1);
}

// Both sides are cents; the difference is rounded again so that binary noise never counts.
double Drift(double statement, double schedule) {
    return DifferenceInCents(statement, schedule);
}

// What a statement line is compared with after one payment.
struct LineFigures {
    double balance = 0.0;
    double interest = 0.0;
    double principal = 0.0;  // the regular part and the extra
};

// The per-payment figures of a computed schedule (the engine's or a lender's), read with the
// one rule for the payoff: the payoff payment leaves nothing and pays all that was owed.
class ScheduleView {
  public:
    ScheduleView(const double* balance, const double* interest, const double* principal, const Mortgage& mortgage)
        : balance_(balance),
          interest_(interest),
          principal_(principal),
          extra_(mortgage.ExtraPrincipalByPayment.data()),
          start_(mortgage.Principal),
          n_(std::clamp<int>(mortgage.NumberPayments, 1, kMaxPayments)) {
        payoff_ = PaymentsToPayoff(balance_, n_);
    }
    explicit ScheduleView(const Mortgage& computed)
        : ScheduleView(computed.BalanceByPayment.data(), computed.InterestByPayment.data(),
                       computed.PrincipalByPayment.data(), computed) {}

    int Payoff() const { return payoff_; }

    LineFigures Figures(int payment) const {
        if (payment > payoff_) return {};
        const double before = payment == 1 ? start_ : balance_[IndexOfPayment(payment - 1)];
        if (payment == payoff_) return {0.0, interest_[IndexOfPayment(payment)], before};
        return {balance_[IndexOfPayment(payment)], interest_[IndexOfPayment(payment)],
                principal_[IndexOfPayment(payment)] + extra_[IndexOfPayment(payment)]};
    }

  private:
    const double* balance_;
    const double* interest_;
    const double* principal_;
    const double* extra_;
    double start_;
    int n_;
    int payoff_ = 0;
};

// The largest drift of one line's figures.
double LineScore(const MatchedLine& line, const LineFigures& f) {
    double largest = std::fabs(Drift(line.statement.balance, f.balance));
    if (line.statement.interest) largest = std::max(largest, std::fabs(Drift(*line.statement.interest, f.interest)));
    if (line.statement.principal) largest = std::max(largest, std::fabs(Drift(*line.statement.principal, f.principal)));
    return largest;
}

// The largest drift over every figure of every line.
double Score(const std::vector<MatchedLine>& lines, const ScheduleView& view) {
    double largest = 0.0;
    for (const MatchedLine& line : lines) largest = std::max(largest, LineScore(line, view.Figures(line.payment)));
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

// The first rule found names the whole set: payment rounding, then day count, then interest
// rounding. MatchStatements sets one at a time, so with its rules nothing is hidden by this order.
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

std::string Ending(const Explanation& e, std::size_t lineCount) {
    return e.Exact() ? " explains " + Statements(lineCount) + " to the cent."
                     : " comes closest, leaving a drift of up to " + FormatMoney(e.largestDrift) + ".";
}

void Describe(Explanation& e, const Mortgage& schedule, std::size_t lineCount) {
    switch (e.kind) {
        case ExplanationKind::Extra: {
            const std::string what = e.amount < 0.0 ? "A missed or short payment of " + FormatMoney(-e.amount)
                                                    : "An extra principal payment of " + FormatMoney(e.amount);
            e.applicable = schedule.ExtraPrincipalByPayment[IndexOfPayment(e.payment)] + e.amount >= 0.0;
            e.text = what + " with " + PaymentText(e.payment, schedule) + Ending(e, lineCount);
            if (e.Exact() && !e.applicable)
                e.text += " It cannot be put into the mortgage, whose extra principal is never below zero.";
            if (e.rangeLast > e.rangeFirst)
                e.text += " A slightly different amount with any of payments " + FormatCount(e.rangeFirst) + " to " +
                          FormatCount(e.rangeLast) + " would have the same effect.";
            break;
        }
        case ExplanationKind::RecurringExtra:
            e.applicable = true;
            e.text = "An extra " + FormatMoney(e.amount) + " with every payment from " +
                     PaymentText(e.payment, schedule) + " on" + Ending(e, lineCount);
            if (e.rangeLast > e.rangeFirst)
                e.text += " A slightly different amount from any of payments " + FormatCount(e.rangeFirst) + " to " +
                          FormatCount(e.rangeLast) + " on would have the same effect.";
            break;
        case ExplanationKind::Rate:
            e.applicable = true;
            e.text = "A rate change to " + RateText(e.rate) + " from " + PaymentText(e.payment, schedule) + " on" +
                     Ending(e, lineCount);
            break;
        case ExplanationKind::InterestRounding:
        case ExplanationKind::DayCount:
        case ExplanationKind::PaymentRounding:
            if (e.Exact())
                e.text = "Your lender " + RuleText(e.rules) + ": that explains " + Statements(lineCount) +
                         " to the cent. " + OwnRuleText(e.rules, schedule);
            else
                e.text = "If your lender " + RuleText(e.rules) + ", a drift of up to " + FormatMoney(e.largestDrift) +
                         " would be left.";
            break;
    }
}

// How much an amount is rounded: the number of zeros its cents end in.
int Roundness(double amount) {
    long long cents = std::llabs(WholeCents(amount));
    int zeros = 0;
    while (cents != 0 && cents % 10 == 0 && zeros < 12) {
        cents /= 10;
        ++zeros;
    }
    return zeros;
}

// An extra tried at one payment, with what decides between those that fit equally.
struct ExtraTry {
    int payment = 0;
    double amount = 0.0;
    double score = 0.0;
    bool ownPayment = false;  // a missed payment of the payment's own amount
};

// The one an owner recognises among equal fits: a missed payment of its own amount, then the
// roundest amount, then the latest payment.
bool Better(const ExtraTry& a, const ExtraTry& b) {
    const long long sa = WholeCents(a.score), sb = WholeCents(b.score);
    if (sa != sb) return sa < sb;
    if (a.ownPayment != b.ownPayment) return a.ownPayment;
    const int ra = Roundness(a.amount), rb = Roundness(b.amount);
    if (ra != rb) return ra > rb;
    return a.payment > b.payment;
}

// How one line's figures move per dollar of extra principal.
struct Slope {
    double balance = 0.0;
    double interest = 0.0;
    double principal = 0.0;
};

// Tries the causes on the schedule. An extra at payment j moves every later balance by a factor
// the walk already knows (the growth of a dollar, and at each re-levelled payment the share of
// the balance the new payment takes), so one pass over the schedule gives, for every candidate
// payment at once, how each line's figures move with the amount: every payment is scored
// without a schedule of its own, and only the best few are checked on the engine. A rate change
// is walked from its payment on, as the engine walks it, for the lines only.
class Search {
  public:
    Search(const Mortgage& schedule, const std::vector<MatchedLine>& lines, int first, int last, std::size_t firstDrift,
           std::size_t target)
        : schedule_(schedule),
          lines_(lines),
          first_(first),
          last_(last),
          firstDrift_(firstDrift),
          target_(target),
          work_(schedule),
          n_(std::clamp<int>(schedule.NumberPayments, 1, kMaxPayments)),
          m_(schedule.PaymentsPerYear),
          base_(schedule),
          payoff_(base_.Payoff()) {
        BuildSlopes();
        // Right after a change a balance hardly answers to the rate (the new payment takes up
        // most of the new interest), later ones answer more and more: where no rate found
        // through the first drifting balance explains every line, rates are also sought
        // through the last drifting balance that is not a payoff.
        lastDrift_ = target_;
        for (std::size_t t = target_; t < lines_.size(); ++t)
            if (lines_[t].drift != 0.0 && lines_[t].statement.balance > 0.0) lastDrift_ = t;
        // The level payment in force at each payment, worked out as the engine works it out.
        levelled_.assign(static_cast<std::size_t>(n_), 0.0);
        for (int p = 1; p <= n_; ++p) {
            const bool level =
                p == 1 || schedule_.RateByPayment[IndexOfPayment(p)] != schedule_.RateByPayment[IndexOfPayment(p - 1)];
            const double before = p == 1 ? schedule_.Principal : schedule_.BalanceByPayment[IndexOfPayment(p - 1)];
            levelled_[IndexOfPayment(p)] =
                level ? PaymentAmount(before, schedule_.RateByPayment[IndexOfPayment(p)] / 100.0, m_, n_ - p + 1)
                      : levelled_[IndexOfPayment(p - 1)];
            if (LeavesNothingOwed(before) && p > 1) break;
        }
    }

    std::optional<Explanation> BestExtra(bool recurring) {
        // The model's best amount at each payment, then the best few payments on the engine.
        std::vector<ExtraTry> perPayment;
        for (int j = first_; j <= last_; ++j) {
            std::optional<ExtraTry> best;
            for (const double x : Amounts(j, recurring, ModelBalanceSlope(j, recurring))) {
                const ExtraTry t{j, x, ModelScore(j, x, recurring), OwnPayment(j, x)};
                if (!best || Better(t, *best)) best = t;
            }
            if (best) perPayment.push_back(*best);
        }
        if (perPayment.empty()) return std::nullopt;
        // The model is off by a few cents where payments are levelled anew (each is rounded to the
        // cent): its scores that close to its best count as equal fits.
        std::vector<ExtraTry> ranked = perPayment;
        double closest = ranked.front().score;
        for (const ExtraTry& t : ranked) closest = std::min(closest, t.score);
        for (ExtraTry& t : ranked)
            if (t.score <= closest + kModelMargin) t.score = closest;
        std::stable_sort(ranked.begin(), ranked.end(), Better);
        if (ranked.size() > kFinalists) ranked.resize(kFinalists);
        // And the model's closest fits as it scores them, which the owner's choice may pass by.
        std::vector<ExtraTry> closestFits = perPayment;
        std::stable_sort(closestFits.begin(), closestFits.end(), Better);
        for (std::size_t k = 0; k < closestFits.size() && k < kFinalists; ++k)
            if (std::none_of(ranked.begin(), ranked.end(),
                             [&](const ExtraTry& t) { return t.payment == closestFits[k].payment; }))
                ranked.push_back(closestFits[k]);
        std::optional<ExtraTry> best;
        for (const ExtraTry& finalist : ranked) {
            const ExtraTry checked = CheckOnEngine(finalist, recurring);
            if (!best || Better(checked, *best)) best = checked;
        }
        Explanation e;
        e.kind = recurring ? ExplanationKind::RecurringExtra : ExplanationKind::Extra;
        e.payment = e.rangeFirst = e.rangeLast = best->payment;
        e.amount = best->amount;
        e.largestDrift = best->score;
        // The payments at which some amount fits as well make the range the sentence names.
        for (const ExtraTry& t : perPayment)
            if (WholeCents(t.score) <= WholeCents(best->score)) {
                e.rangeFirst = std::min(e.rangeFirst, t.payment);
                e.rangeLast = std::max(e.rangeLast, t.payment);
            }
        return e;
    }

    struct RateTry {
        int payment;
        int thousandths;
        double score;
    };

    std::optional<Explanation> BestRate() {
        std::vector<RateTry> tries;
        // Through the first drifting balance, and through the last, which answers more to the rate.
        rateTarget_ = target_;
        std::vector<int> lows;  // the lowest rate that reaches it, for each candidate payment
        std::vector<int> payments;
        for (int j = first_; j <= last_; ++j) payments.push_back(j);
        SearchRates(payments, tries, lows);
        const bool exact = std::any_of(tries.begin(), tries.end(), [](const RateTry& t) { return t.score < 0.005; });
        if (!exact && lastDrift_ != target_) {
            // Through the last drifting balance, at the payments that came closest.
            std::vector<RateTry> closest = tries;
            std::sort(closest.begin(), closest.end(),
                      [](const RateTry& a, const RateTry& b) { return a.score < b.score; });
            payments.clear();
            for (const RateTry& t : closest)
                if (payments.size() < kSecondLookPayments &&
                    std::find(payments.begin(), payments.end(), t.payment) == payments.end())
                    payments.push_back(t.payment);
            std::sort(payments.begin(), payments.end());
            rateTarget_ = lastDrift_;
            SearchRates(payments, tries, lows);
        }
        if (tries.empty()) return std::nullopt;
        return ChooseRate(tries);
    }

    // At each of `payments`, every rate that reaches the balance of line `rateTarget_`, scored
    // against every line. Starts at each payment from `lows` (the rates found through another line) when it has them,
    // and leaves its own there.
    void SearchRates(const std::vector<int>& payments, std::vector<RateTry>& tries, std::vector<int>& lows) {
        const double wanted = lines_[rateTarget_].statement.balance;
        const bool started = !lows.empty();
        lows.resize(static_cast<std::size_t>(last_ - first_ + 1), -1);
        int guess = -1;
        for (const int j : payments) {
            rateCache_.clear();
            const auto reaches = [&](int k) { return RoundToCents(RateBalance(j, k)) >= wanted; };
            int& from = lows[static_cast<std::size_t>(j - first_)];
            const int low = LowestRateReaching(j, wanted, started ? from : guess, reaches);
            guess = from = low;
            // Right after a change several rates round to the same balance: each is scored, and
            // the one below the lowest. The payment levelled anew is rounded to the cent, so the
            // balance may step back a cent from one rate to the next: the rates just below are
            // looked at too.
            std::vector<int> rates;
            const auto add = [&](int k) {
                if (k >= 0 && k <= kMaxRateThousandths && std::find(rates.begin(), rates.end(), k) == rates.end())
                    rates.push_back(k);
            };
            add(low - 1);
            add(low);
            for (int k = std::max(low - 3, 0);
                 k <= kMaxRateThousandths && static_cast<int>(rates.size()) < kRatesScoredPerPayment; ++k) {
                const double balance = RoundToCents(RateBalance(j, k));
                if (balance == wanted) add(k);
                if (balance > wanted && k > low + 2) break;
            }
            for (const int k : rates) {
                if (k / 1000.0 == schedule_.RateByPayment[IndexOfPayment(j)]) continue;
                tries.push_back({j, k, RateScore(j, k)});
            }
        }
    }

    std::optional<Explanation> ChooseRate(std::vector<RateTry>& tries) {
        // The earliest payment, then the lowest rate, among those that fit equally.
        std::sort(tries.begin(), tries.end(), [](const RateTry& a, const RateTry& b) {
            if (WholeCents(a.score) != WholeCents(b.score)) return WholeCents(a.score) < WholeCents(b.score);
            return a.payment != b.payment ? a.payment < b.payment : a.thousandths < b.thousandths;
        });
        std::optional<Explanation> best;
        for (std::size_t k = 0; k < tries.size() && k < kFinalists; ++k) {
            Explanation e;
            e.kind = ExplanationKind::Rate;
            e.payment = e.rangeFirst = e.rangeLast = tries[k].payment;
            e.rate = tries[k].thousandths / 1000.0;
            e.largestDrift = EngineScore(e);
            if (!best || WholeCents(e.largestDrift) < WholeCents(best->largestDrift) ||
                (WholeCents(e.largestDrift) == WholeCents(best->largestDrift) &&
                 (e.payment < best->payment || (e.payment == best->payment && e.rate < best->rate))))
                best = e;
        }
        return best;
    }

  private:
    // The slopes of the lines from the first drifting one on, for each candidate payment. A
    // change of the balance moves the later balances by the growth of a dollar, and a payment
    // levelled anew by the share of the balance it takes, which stays with every payment until
    // the next; so the walk's state is the balance and the payment, and each figure of a line is
    // a sum over that state, carried back one payment at a time to every candidate payment.
    void BuildSlopes() {
        const std::size_t width = static_cast<std::size_t>(last_ - first_ + 1);
        const auto periodic = [&](int p) { return schedule_.RateByPayment[IndexOfPayment(p)] / (m_ * 100.0); };
        const auto relevels = [&](int p) {
            return p == 1 ||
                   schedule_.RateByPayment[IndexOfPayment(p)] != schedule_.RateByPayment[IndexOfPayment(p - 1)];
        };
        // The share of the balance a payment levelled anew at p takes.
        const auto share = [&](int p) {
            const double i = periodic(p);
            const int left = n_ - p + 1;
            return i <= 0.0 ? 1.0 / left : i / (1.0 - std::pow(1.0 + i, -left));
        };
        single_.assign(lines_.size(), std::vector<Slope>(width));
        recurring_.assign(lines_.size(), std::vector<Slope>(width));
        for (std::size_t t = firstDrift_; t < lines_.size(); ++t) {
            const int p = lines_[t].payment;
            const double i = periodic(p);
            const bool level = relevels(p);
            const double a = level ? share(p) : 0.0;
            // Each figure of the line as weights on the balance and the payment before p, and
            // what a dollar paid with p itself does.
            struct Weights {
                double balance, payment, own;
            };
            Weights w[3] = {level ? Weights{1.0 + i - a, 0.0, -(1.0 + i)} : Weights{1.0 + i, -1.0, -(1.0 + i)},
                            {i, 0.0, -i},
                            level ? Weights{a - i, 0.0, 1.0 + i} : Weights{-i, 1.0, 1.0 + i}};
            double sums[3] = {w[0].own, w[1].own, w[2].own};
            const auto store = [&](int j, const double(&single)[3]) {
                if (j > last_) return;
                const std::size_t k = static_cast<std::size_t>(j - first_);
                single_[t][k] = {single[0], single[1], single[2]};
                recurring_[t][k] = {sums[0], sums[1], sums[2]};
            };
            const double own[3] = {w[0].own, w[1].own, w[2].own};
            store(p, own);
            for (int j = p - 1; j >= first_; --j) {
                // A dollar paid with j takes that and a period's interest off the balance after j.
                const double grown = -(1.0 + periodic(j));
                double single[3];
                for (int f = 0; f < 3; ++f) {
                    single[f] = grown * w[f].balance;
                    sums[f] += single[f];
                }
                store(j, single);
                // Back over payment j: the weights on the state before it.
                const double ij = periodic(j);
                for (Weights& weights : w) {
                    if (relevels(j)) {
                        const double aj = share(j);
                        weights = {weights.balance * (1.0 + ij - aj) + weights.payment * aj, 0.0, weights.own};
                    } else {
                        weights = {weights.balance * (1.0 + ij), weights.payment - weights.balance, weights.own};
                    }
                }
            }
        }
    }

    const Slope& SlopeOf(std::size_t line, int j, bool recurring) const {
        return (recurring ? recurring_ : single_)[line][static_cast<std::size_t>(j - first_)];
    }

    double ModelBalanceSlope(int j, bool recurring) const { return SlopeOf(target_, j, recurring).balance; }

    // The amounts worth scoring at j: those near the one that brings the first drifting balance
    // to the statement's, the round ones near it and, for a missed payment, the payment itself.
    std::vector<double> Amounts(int j, bool recurring, double slope) const {
        std::vector<double> amounts;
        if (std::fabs(slope) < 1e-9) return amounts;
        const MatchedLine& line = lines_[target_];
        const double raw = base_.Figures(line.payment).balance;
        const double x = (line.statement.balance - raw) / slope;
        if (!std::isfinite(x) || std::fabs(x) > kLargestAmount) return amounts;
        if (recurring && x <= 0.0) return amounts;
        const auto add = [&](double amount) {
            amount = RoundToCents(amount);
            if (amount == 0.0 || (recurring && amount < 0.0)) return;
            if (std::find(amounts.begin(), amounts.end(), amount) == amounts.end()) amounts.push_back(amount);
        };
        for (int cents = -2; cents <= 2; ++cents) add(x + cents / 100.0);
        for (const double unit : {1.0, 10.0, 100.0, 1000.0}) {
            const double round = std::round(x / unit) * unit;
            if (std::fabs((round - x) * slope) < kModelMargin) add(round);
        }
        const double own = RoundToCents(schedule_.PrincipalByPayment[IndexOfPayment(j)] +
                                        schedule_.InterestByPayment[IndexOfPayment(j)]);
        if (!recurring && x < 0.0 && std::fabs((own + x) * slope) < kModelMargin) add(-own);
        return amounts;
    }

    bool OwnPayment(int j, double amount) const {
        return amount < 0.0 && RoundToCents(-amount) == RoundToCents(schedule_.PrincipalByPayment[IndexOfPayment(j)] +
                                                                     schedule_.InterestByPayment[IndexOfPayment(j)]);
    }

    // The score the slopes give an amount at j.
    double ModelScore(int j, double amount, bool recurring) const {
        double largest = 0.0;
        for (std::size_t t = firstDrift_; t < lines_.size(); ++t) {
            const MatchedLine& line = lines_[t];
            LineFigures f = base_.Figures(line.payment);
            if (line.payment < payoff_) {
                const Slope& s = SlopeOf(t, j, recurring);
                f.balance += amount * s.balance;
                f.interest += amount * s.interest;
                f.principal += amount * s.principal;
                if (LeavesNothingOwed(f.balance)) {
                    f.principal += f.balance;
                    f.balance = 0.0;
                }
            }
            largest = std::max(largest, LineScore(line, f));
        }
        return largest;
    }

    // The engine's score of an amount at j.
    double EngineScore(int j, double amount, bool recurring) {
        const int to = recurring ? n_ : j;
        for (int p = j; p <= to; ++p)
            work_.ExtraPrincipalByPayment[IndexOfPayment(p)] =
                schedule_.ExtraPrincipalByPayment[IndexOfPayment(p)] + amount;
        ComputeSchedule(work_);
        const double score = Score(lines_, ScheduleView(work_));
        lastTargetBalance_ = ScheduleView(work_).Figures(lines_[target_].payment).balance;
        for (int p = j; p <= to; ++p)
            work_.ExtraPrincipalByPayment[IndexOfPayment(p)] = schedule_.ExtraPrincipalByPayment[IndexOfPayment(p)];
        return score;
    }

    double EngineScore(const Explanation& rate) {
        const auto from = static_cast<std::ptrdiff_t>(IndexOfPayment(rate.payment));
        std::fill(work_.RateByPayment.begin() + from, work_.RateByPayment.end(), rate.rate);
        ComputeSchedule(work_);
        const double score = Score(lines_, ScheduleView(work_));
        std::copy(schedule_.RateByPayment.begin() + from, schedule_.RateByPayment.end(),
                  work_.RateByPayment.begin() + from);
        return score;
    }

    // The finalist's amounts on the engine: the model's, the amounts near it and, where the
    // engine's balance is not the model's (payments levelled anew are rounded to the cent), the
    // amounts near the corrected one.
    ExtraTry CheckOnEngine(const ExtraTry& finalist, bool recurring) {
        const int j = finalist.payment;
        std::optional<ExtraTry> best;
        std::vector<double> tried;
        const auto check = [&](double x) {
            if (x == 0.0 || (recurring && x < 0.0) || std::find(tried.begin(), tried.end(), x) != tried.end()) return;
            tried.push_back(x);
            const ExtraTry t{j, x, EngineScore(j, x, recurring), OwnPayment(j, x)};
            if (!best || Better(t, *best)) best = t;
        };
        check(finalist.amount);
        const double slope = ModelBalanceSlope(j, recurring);
        const double corrected =
            RoundToCents(finalist.amount + (lines_[target_].statement.balance - lastTargetBalance_) / slope);
        for (const double x : Amounts(j, recurring, slope)) check(x);
        for (int cents = -2; cents <= 2; ++cents) check(RoundToCents(corrected + cents / 100.0));
        return *best;
    }

    // The figures of the lines with the rate at `k` thousandths of a percent from payment j on,
    // walked from the balance before j as the engine walks it (levelled anew at j unless the
    // rate stays that of the payment before). Fills `out` for the lines from the first
    // drifting one on; `untilLine` is the last line walked to.
    void WalkRate(int j, int k, std::size_t untilLine, std::vector<LineFigures>& out) const {
        const double rate = k / 1000.0;
        double balance = j == 1 ? schedule_.Principal : schedule_.BalanceByPayment[IndexOfPayment(j - 1)];
        double levelled = 0.0;
        if (j == 1 || rate != schedule_.RateByPayment[IndexOfPayment(j - 1)])
            levelled = PaymentAmount(balance, rate / 100.0, m_, n_ - j + 1);
        else
            levelled = levelled_[IndexOfPayment(j - 1)];
        const double periodicRate = rate / (m_ * 100.0);
        out.assign(lines_.size(), LineFigures{});
        std::size_t t = firstDrift_;
        for (int p = j; p <= n_ && t <= untilLine; ++p) {
            if (LeavesNothingOwed(balance)) break;  // paid off: every later line is all zeros
            const double before = balance;
            balance -= schedule_.ExtraPrincipalByPayment[IndexOfPayment(p)];
            const double interest = balance * periodicRate;
            const double principalPart = levelled - interest;
            balance -= principalPart;
            for (; t <= untilLine && lines_[t].payment == p; ++t)
                out[t] = LeavesNothingOwed(balance) || p == n_
                             ? LineFigures{0.0, interest, before}
                             : LineFigures{balance, interest,
                                           principalPart + schedule_.ExtraPrincipalByPayment[IndexOfPayment(p)]};
        }
    }

    // The balance of line `rateTarget_` with the rate at k from j on, each worked out once per
    // payment.
    double RateBalance(int j, int k) {
        for (const auto& [rate, balance] : rateCache_)
            if (rate == k) return balance;
        std::vector<LineFigures> figures;
        WalkRate(j, k, rateTarget_, figures);
        rateCache_.emplace_back(k, figures[rateTarget_].balance);
        return figures[rateTarget_].balance;
    }

    double RateScore(int j, int k) const {
        std::vector<LineFigures> figures;
        WalkRate(j, k, lines_.size() - 1, figures);
        double largest = 0.0;
        for (std::size_t t = firstDrift_; t < lines_.size(); ++t)
            largest = std::max(largest, LineScore(lines_[t], figures[t]));
        return largest;
    }

    // In thousandths of a percent, the lowest rate from payment j on whose balance of line `rateTarget_`
    // reaches `wanted` (the balance grows with the rate): from the last payment's answer when
    // there is one (the answers move little from one payment to the next), else from secant
    // steps; then steps that double until the boundary is passed, and a bisection.
    template <typename Reaches>
    int LowestRateReaching(int j, double wanted, int guess, const Reaches& reaches) {
        int k = guess;
        if (k < 0) {
            double x0 = schedule_.RateByPayment[IndexOfPayment(j)];
            double b0 = base_.Figures(lines_[rateTarget_].payment).balance;
            double x1 = std::clamp(x0 + (wanted > b0 ? 0.25 : -0.25), 0.0, kMaxRateThousandths / 1000.0);
            double b1 = RateBalance(j, static_cast<int>(std::lround(x1 * 1000.0)));
            for (int step = 0; step < 6 && b1 != b0; ++step) {
                // Steps of at most two points: far from the schedule's rate the balance need not
                // grow with the rate (a loan paid off early, a payment levelled anew), and the
                // rate sought lies near.
                const double step2 = std::clamp(-(b1 - wanted) * (x1 - x0) / (b1 - b0), -2.0, 2.0);
                const double x2 = std::clamp(x1 + step2, 0.0, kMaxRateThousandths / 1000.0);
                x0 = x1;
                b0 = b1;
                x1 = x2;
                b1 = RateBalance(j, static_cast<int>(std::lround(x1 * 1000.0)));
                if (std::fabs(x1 - x0) < 0.001) break;
            }
            k = static_cast<int>(std::lround(x1 * 1000.0));
        }
        k = std::clamp(k, 0, kMaxRateThousandths);
        int low = 0;
        int high = kMaxRateThousandths;
        if (reaches(k)) {
            high = k;
            for (int step = 1; high > 0; step = std::min(step * 2, kLongestRateStep)) {
                const int below = std::max(high - step, 0);
                if (!reaches(below)) {
                    low = below + 1;
                    break;
                }
                high = below;
            }
        } else {
            low = k + 1;
            for (int step = 1; low <= kMaxRateThousandths; step = std::min(step * 2, kLongestRateStep)) {
                const int above = std::min(low - 1 + step, kMaxRateThousandths);
                if (reaches(above)) {
                    high = above;
                    break;
                }
                low = above + 1;
                if (above == kMaxRateThousandths) return kMaxRateThousandths;
            }
        }
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (!reaches(mid))
                low = mid + 1;
            else
                high = mid;
        }
        return std::min(low, kMaxRateThousandths);
    }

    static constexpr double kLargestAmount = 1e9;

    const Mortgage& schedule_;
    const std::vector<MatchedLine>& lines_;
    int first_;
    int last_;
    std::size_t firstDrift_;
    std::size_t target_;
    Mortgage work_;
    int n_;
    int m_;
    ScheduleView base_;
    int payoff_;
    std::vector<std::vector<Slope>> single_;
    std::vector<std::vector<Slope>> recurring_;
    double lastTargetBalance_ = 0.0;
    std::vector<std::pair<int, double>> rateCache_;
    std::vector<double> levelled_;
    std::size_t rateTarget_ = 0;
    std::size_t lastDrift_ = 0;
};

// The lines in date order beside the schedule, or why they cannot be matched.
std::string MatchLines(const Mortgage& schedule, const std::vector<StatementLine>& input,
                       std::vector<MatchedLine>& matched) {
    const int n = std::clamp<int>(schedule.NumberPayments, 1, kMaxPayments);
    std::vector<StatementLine> sorted = input;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const StatementLine& a, const StatementLine& b) { return a.date < b.date; });
    const ScheduleView view(schedule);
    const auto dates = schedule.DateByPayment.begin();
    for (const StatementLine& statement : sorted) {
        const int payment = static_cast<int>(std::upper_bound(dates, dates + n, statement.date) - dates);
        if (payment == 0) {
            matched.clear();
            return "The statement line of " + FormatDate(statement.date) +
                   " is dated before the first payment, which is due " + FormatDate(schedule.DateByPayment[0]) + ".";
        }
        const LineFigures f = view.Figures(payment);
        MatchedLine line;
        line.statement = statement;
        line.payment = payment;
        line.paymentDate = schedule.DateByPayment[IndexOfPayment(payment)];
        line.scheduleBalance = RoundToCents(f.balance);
        line.drift = Drift(statement.balance, f.balance);
        line.scheduleInterest = RoundToCents(f.interest);
        line.schedulePrincipal = RoundToCents(f.principal);
        if (statement.interest) line.interestDrift = Drift(*statement.interest, line.scheduleInterest);
        if (statement.principal) line.principalDrift = Drift(*statement.principal, line.schedulePrincipal);
        matched.push_back(line);
    }
    return "";
}

// An extra, a rate change and a recurring extra (apart, in `recurring`) at each payment from the last line that matches
// to the first that drifts.
void TryChanges(const Mortgage& schedule, const std::vector<MatchedLine>& lines, std::vector<Explanation>& tried,
                std::optional<Explanation>& recurring) {
    const auto drifts = [](const MatchedLine& line) {
        return line.drift != 0.0 || line.interestDrift.value_or(0.0) != 0.0 || line.principalDrift.value_or(0.0) != 0.0;
    };
    const auto firstDrift = std::find_if(lines.begin(), lines.end(), drifts);
    const auto target = std::find_if(firstDrift, lines.end(), [](const MatchedLine& l) { return l.drift != 0.0; });
    if (target == lines.end()) return;
    const int first = firstDrift == lines.begin() ? 1 : std::prev(firstDrift)->payment + 1;
    const int last = firstDrift->payment;
    if (first > last) return;
    Search search(schedule, lines, first, last, static_cast<std::size_t>(firstDrift - lines.begin()),
                  static_cast<std::size_t>(target - lines.begin()));
    if (auto extra = search.BestExtra(false)) tried.push_back(*extra);
    if (auto rate = search.BestRate()) tried.push_back(*rate);
    if (auto extras = search.BestExtra(true)) recurring = *extras;
}

// The lender's rules of rounding and counting days, each on the whole schedule.
void TryLenderRules(const Mortgage& schedule, const std::vector<MatchedLine>& lines, std::vector<Explanation>& tried) {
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
        e.largestDrift = Score(
            lines, ScheduleView(lender.balance.data(), lender.interest.data(), lender.principal.data(), schedule));
        tried.push_back(e);
    }
}

// Those that explain every statement first, in the order tried, then the closest others.
void ListExplanations(const Mortgage& schedule, std::vector<Explanation> tried, StatementMatchResult& match) {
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
}

}  // namespace

std::string DriftText(double drift) {
    const double cents = RoundToCents(drift);
    if (cents < 0.0) return "-" + FormatMoney(-cents);
    return FormatMoney(cents == 0.0 ? 0.0 : cents);
}

std::string ExplanationKindName(ExplanationKind kind) {
    switch (kind) {
        case ExplanationKind::Extra:
            return "extra";
        case ExplanationKind::RecurringExtra:
            return "recurring-extra";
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

// The short name of the lender's rule within its kind; extras and rate changes have none and give
// an empty text.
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
    const std::string problem = MatchLines(schedule, input, match.Lines);
    if (!problem.empty()) {
        match.Problem = InputProblem{{"Match Statements", problem, MessageIcon::Stop}, 0};
        return match;
    }
    match.LargestDrift = Score(match.Lines, ScheduleView(schedule));
    match.Matches = match.LargestDrift < 0.005;
    if (match.Matches) {
        match.Summary = "Your schedule matches every statement.";
        return match;
    }
    std::vector<Explanation> tried;
    std::optional<Explanation> recurring;
    TryChanges(schedule, match.Lines, tried, recurring);
    TryLenderRules(schedule, match.Lines, tried);
    // A recurring extra of a cent can stand for a lender who rounds the payment up: the
    // lender's rule is named first.
    if (recurring) tried.push_back(*recurring);
    ListExplanations(schedule, std::move(tried), match);
    return match;
}

bool ApplyExplanation(const Explanation& explanation, Mortgage& mortgage) {
    const int n = UsablePayments(mortgage);
    if (explanation.payment < 1 || explanation.payment > n) return false;
    if (explanation.kind == ExplanationKind::Extra) {
        const double extra = mortgage.ExtraPrincipalByPayment[IndexOfPayment(explanation.payment)] + explanation.amount;
        if (extra < 0.0) return false;
        mortgage.ExtraPrincipalByPayment[IndexOfPayment(explanation.payment)] = extra;
    } else if (explanation.kind == ExplanationKind::RecurringExtra) {
        if (explanation.amount <= 0.0) return false;
        for (int p = explanation.payment; p <= n; ++p)
            mortgage.ExtraPrincipalByPayment[IndexOfPayment(p)] += explanation.amount;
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
    if (e.kind == ExplanationKind::RecurringExtra)
        return "Add " + FormatMoney(e.amount) + " to the extra principal of every payment from " +
               PaymentText(e.payment, schedule) + " on?";
    return "Change the rate of every payment from " + PaymentText(e.payment, schedule) + " on to " + RateText(e.rate) +
           "?";
}

std::vector<std::string> StatementMatchReportLines(const StatementMatchResult& match) {
    if (match.Problem) return {match.Problem->Message.text};
    const bool interest = std::any_of(match.Lines.begin(), match.Lines.end(),
                                      [](const MatchedLine& l) { return l.interestDrift.has_value(); });
    const bool principal = std::any_of(match.Lines.begin(), match.Lines.end(),
                                       [](const MatchedLine& l) { return l.principalDrift.has_value(); });
    std::vector<ReportTableColumn> columns = {{10}, {7}, {19}, {20}, {14}};
    if (interest) columns.push_back({16});
    if (principal) columns.push_back({17});
    const ReportTable table(columns, true);
    const auto drifts = [&](std::vector<std::string> cells, std::string interestCell, std::string principalCell) {
        if (interest) cells.push_back(std::move(interestCell));
        if (principal) cells.push_back(std::move(principalCell));
        return table.Line(cells);
    };
    const auto optional = [](const std::optional<double>& drift) { return drift ? DriftText(*drift) : std::string(); };
    std::vector<std::string> lines;
    lines.push_back(drifts({"Date", "Pymt#", "Schedule Balance", "Statement Balance", "Drift"}, "Interest Drift",
                           "Principal Drift"));
    for (const MatchedLine& line : match.Lines)
        lines.push_back(
            drifts({FormatDate(line.statement.date), FormatCount(line.payment), FormatMoneyFigure(line.scheduleBalance),
                    FormatMoney(line.statement.balance), DriftText(line.drift)},
                   optional(line.interestDrift), optional(line.principalDrift)));
    lines.emplace_back();
    lines.push_back(match.Summary);
    for (const Explanation& e : match.Explanations) lines.push_back(e.text);
    return lines;
}

}  // namespace qm
