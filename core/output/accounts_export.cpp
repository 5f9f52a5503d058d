// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/accounts_export.h"

#include <algorithm>
#include <array>

#include "core/engine/calendar.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm {

namespace {

// Both tables are indexed by the numeric value of BooksFormat, and BooksFormatFromName casts an
// index back. A new format needs its entry at the same place in each table and in the enumeration.
constexpr std::array<std::string_view, 4> kFormatNames{"qif", "csv", "ledger", "beancount"};
constexpr std::array<std::string_view, 4> kExtensions{"qif", "csv", "journal", "beancount"};

std::size_t Index(BooksFormat format) {
    return static_cast<std::size_t>(format);
}

// A schedule's amount in whole cents, rounded as the schedule shows it.
long long Cents(double value) {
    long long count = 0;
    if (RoundToWholeCount(value, 2, count)) return count;
    return static_cast<long long>(RoundToCents(value) * 100.0);
}

// "-1234.56": a decimal point, never grouped.
void AppendAmount(std::string& out, long long cents) {
    char buffer[kFixedRoom];
    out.append(buffer, WriteFixed(buffer, static_cast<double>(cents) / 100.0, 2));
}

// Digits and a sign only, with no currency mark. The journal and Beancount writers add their own
// "$" or "USD", and the memo of an extra payment uses it too.
std::string Amount(long long cents) {
    std::string text;
    AppendAmount(text, cents);
    return text;
}

// The payments to export, as figures from the schedule.
struct Selection {
    int first = 0;   // 0-based
    int end = 0;     // one past the last
    int payoff = 0;  // 0-based index of the payment that leaves nothing owed
};

// Index of the payoff: the first payment that leaves nothing owed, else the last one (whose
// adjusted amount pays what is left), by the schedule's one rule of where it ends.
int PayoffIndex(const Mortgage& mortgage) {
    // The count is raised to at least 1, so the index returned is never negative on that account,
    // and the schedule's arrays must hold at least one payment. PaymentsToPayoff gives a count,
    // hence the 1 taken off for a 0-based index.
    const int n = std::max(UsablePayments(mortgage), 1);
    return PaymentsToPayoff(mortgage.BalanceByPayment.data(), n) - 1;
}

// The balance arrays hold what is owed after each payment, so the amount before payment `i` stands
// one entry earlier. Before the first payment it is the amount borrowed.
long long BalanceBefore(const Mortgage& mortgage, int i) {
    return i == 0 ? Cents(mortgage.Principal) : Cents(mortgage.BalanceByPayment[static_cast<std::size_t>(i - 1)]);
}

// Derives the principal from the change between two balances rounded to cents, not from the
// schedule's own principal column. The principal parts of consecutive payments therefore add up
// exactly to the fall in the balance, and a loan account fed by the export follows the schedule to
// the cent.
BooksPayment PaymentFigures(const Mortgage& mortgage, int i, int payoff, long long escrow) {
    const auto at = static_cast<std::size_t>(i);
    BooksPayment p;
    p.Number = i + 1;
    p.Date = mortgage.DateByPayment[at];
    const long long before = BalanceBefore(mortgage, i);
    const bool last = i == payoff;
    // The payoff is set to exactly 0, so whatever is still owed before it goes into this payment's
    // principal.
    p.Balance = last ? 0 : Cents(mortgage.BalanceByPayment[at]);
    const long long reduction = before - p.Balance;
    // The extra can be no more than the fall in the balance. If the balance rises, `reduction` is
    // negative; the upper bound is then held at 0, because std::clamp needs a lower bound that
    // does not exceed the upper one.
    p.Extra = std::clamp(Cents(mortgage.ExtraPrincipalByPayment[at]), 0LL, std::max(reduction, 0LL));
    p.Principal = reduction - p.Extra;
    if (mortgage.RateByPayment[at] <= 0.0) {
        p.Interest = 0;
    } else if (last) {
        // The payoff is an adjusted amount and not the level payment, so the interest cannot be
        // worked out from the level as below and is taken from the schedule.
        p.Interest = std::max(Cents(mortgage.InterestByPayment[at]), 0LL);
    } else {
        // The level payment of the engine is a whole number of cents at any rate above 0.
        const long long level = Cents(mortgage.PrincipalByPayment[at] + mortgage.InterestByPayment[at]);
        // Interest is what remains of the payment after principal and extra, so cent rounding
        // lands here and the total stays at level plus extra. With a level of 599.55, an extra of
        // 50.00 and a balance falling by 150.00, the principal is 100.00 and the interest 499.55,
        // together 649.55.
        p.Interest = level + p.Extra - reduction;
    }
    p.Escrow = escrow;
    p.Total = p.Principal + p.Extra + p.Interest + p.Escrow;
    return p;
}

// The extra is mentioned only when there is one, as in "Payment 3 of 360, extra $50.00". That
// comma is why the CSV writer passes memos through CsvCell.
std::string Memo(const BooksPayment& p, int count) {
    std::string memo = "Payment " + FormatCount(p.Number) + " of " + FormatCount(count);
    if (p.Extra != 0) memo += ", extra $" + Amount(p.Extra);
    return memo;
}

std::string OpeningMemo(const BooksOpening& opening, int count) {
    return opening.BeforePayment == 1
               ? std::string("Amount borrowed")
               : "Owed before payment " + FormatCount(opening.BeforePayment) + " of " + FormatCount(count);
}

// The names checked, in the order the dialog shows them.
struct Name {
    int control;
    const char* label;  // "the loan's account"
    const std::string* text;
    bool account;
};

// A refusal as the dialog shows it, naming the control to put the focus on.
InputProblem Problem(int control, std::string text) {
    return InputProblem{ValidationMessage{"Export to Accounts", std::move(text), MessageIcon::Exclamation}, control};
}

// Takes an unsigned char because plain char may be signed: the bytes of UTF-8 letters would then
// be negative, fall below 0x20 and be refused as control characters.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Turns "the payee" into "The payee", so one label serves both at the start and in the middle of a
// message.
std::string Capitalised(const char* label) {
    std::string text = label;
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::optional<InputProblem> Refuse(const Name& name, const std::string& why) {
    return Problem(name.control, Capitalised(name.label) + " " + Quoted(*name.text) + " " + why);
}

// Checks one part of an account name, the text between two colons. An empty part is refused, which
// catches "Assets:" and "Assets::Bank".
bool BeancountComponentOk(std::string_view part) {
    if (part.empty()) return false;
    const auto upperOrDigit = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    const auto allowed = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    };
    return upperOrDigit(part.front()) && std::all_of(part.begin(), part.end(), allowed);
}

// The general rules come first and the rules of the chosen format after them, and the first one
// broken is reported. The writers put account names into QIF, journal and Beancount text
// unescaped, so a character with a meaning there has to be stopped here.
std::optional<InputProblem> CheckName(const Name& name, BooksFormat format) {
    const std::string& text = *name.text;
    if (text.empty() || text.find_first_not_of(' ') == std::string::npos)
        return Problem(name.control, "Enter a name for " + std::string(name.label) + ".");
    if (std::any_of(text.begin(), text.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); }))
        return Refuse(name,
                      "holds a line break, a tab or another control character, which no file of accounts can "
                      "hold. Type it on one line.");
    if (text.front() == ' ' || text.back() == ' ')
        return Refuse(name,
                      "begins or ends with a blank, which the programs that read the file would drop. Take "
                      "the blank away.");
    switch (format) {
        case BooksFormat::Qif:
            // The loan and opening accounts are written as "[name]", where a bracket inside the
            // name would end it early. The payee stands on a line of its own and is exempt.
            if (name.account && text.find_first_of("[]/") != std::string::npos)
                return Refuse(name,
                              "holds \"[\", \"]\" or \"/\", which a QIF file uses to mark accounts and "
                              "classes. Choose a name without them.");
            break;
        case BooksFormat::Csv:
            break;
        case BooksFormat::Journal:
            if (name.account) {
                // Posting separates the account from the amount with two blanks, so a name
                // containing two blanks would be cut at that place when the journal is read.
                if (text.find("  ") != std::string::npos || text.find(';') != std::string::npos)
                    return Refuse(name,
                                  "holds two blanks in a row or a \";\", which end an account's name in a "
                                  "journal. Choose a name without them.");
                if (text.front() == '(' || text.front() == '[')
                    return Refuse(name,
                                  "begins with \"(\" or \"[\", which mark a virtual posting in a journal. "
                                  "Choose a name that begins otherwise.");
            } else if (text.find_first_of(";|") != std::string::npos) {
                return Refuse(name,
                              "holds \";\" or \"|\", which a journal reads as the start of a note. Choose a "
                              "payee without them.");
            }
            break;
        case BooksFormat::Beancount:
            // The payee has no rule here because BeanString escapes quotes and backslashes in it.
            // Account names are written bare and have to fit the syntax.
            if (name.account) {
                static constexpr std::array<std::string_view, 5> kRoots{"Assets", "Liabilities", "Equity", "Income",
                                                                        "Expenses"};
                const std::string_view view(text);
                const std::size_t colon = view.find(':');
                bool ok = colon != std::string_view::npos &&
                          std::find(kRoots.begin(), kRoots.end(), view.substr(0, colon)) != kRoots.end();
                // `start` is the position of a colon, and each pass checks the part up to the next
                // colon or the end. For "Liabilities:Mortgage:Home" the passes see "Mortgage" and
                // "Home". A name without a colon has already failed above, since a root alone is
                // not accepted.
                for (std::size_t start = colon; ok && start != std::string_view::npos;) {
                    const std::size_t next = view.find(':', start + 1);
                    ok = BeancountComponentOk(view.substr(
                        start + 1, next == std::string_view::npos ? std::string_view::npos : next - start - 1));
                    start = next;
                }
                if (!ok)
                    return Refuse(name,
                                  "is not a name Beancount takes for an account: it begins with Assets, "
                                  "Liabilities, Equity, Income or Expenses, and each part after a \":\" "
                                  "begins with a capital letter or a digit and holds only letters, digits "
                                  "and \"-\" (Liabilities:Mortgage).");
            }
            break;
    }
    return std::nullopt;
}

std::optional<InputProblem> CheckNames(const BooksRequest& request) {
    const BooksSettings& s = request.Settings;
    const Name names[] = {
        {books::kLoanAccount, "the loan's account", &s.LoanAccount, true},
        {books::kInterestAccount, "the interest account", &s.InterestAccount, true},
        {books::kFromAccount, "the paying account", &s.FromAccount, true},
        {books::kEscrowAccount, "the escrow account", &s.EscrowAccount, true},
        {books::kPayee, "the payee", &s.Payee, false},
        {books::kOpeningAccount, "the opening account", &s.OpeningAccount, true},
    };
    for (const Name& name : names) {
        // A name that will not be written is not checked, so an escrow or opening account left
        // blank does not block an export that has no use for it.
        if (name.control == books::kEscrowAccount && s.Escrow == 0.0) continue;
        if (name.control == books::kOpeningAccount && !s.Opening) continue;
        if (auto problem = CheckName(name, request.Format)) return problem;
    }
    return std::nullopt;
}

// The writers. Each gets the whole result's figures and appends the file's bytes.

struct Writer {
    const BooksResult& result;
    const BooksSettings& s;
    int count;  // the mortgage's number of payments, for the memos
    std::string& out;

    void Line(std::string_view a) {
        out += a;
        out += "\r\n";
    }
    // A QIF field: one code letter followed directly by its value.
    void Line(char code, std::string_view text) {
        out += code;
        out += text;
        out += "\r\n";
    }
    void AmountLine(char code, long long cents) {
        out += code;
        AppendAmount(out, cents);
        out += "\r\n";
    }

    // QIF: the opening in the loan's own register, then the paying register with one split
    // transaction per payment. A transaction whose splits add up to 0 would come into GnuCash
    // with its signs turned round, so the opening never stands in the paying register.
    void Qif() {
        const std::string loan = "[" + s.LoanAccount + "]";
        if (result.Opening) {
            // An "!Account" block names the register that the transactions after it belong to. The
            // loan's block has to come before its opening, and the paying account's block before
            // the payments.
            Line("!Account");
            Line('N', s.LoanAccount);
            Line("TOth L");
            Line("^");
            Line("!Type:Oth L");
            Line('D', FormatDate(result.Opening->Date));
            // Negative, because the register is that of a liability and the amount is owed.
            AmountLine('T', -result.Opening->Owed);
            Line('P', s.Payee);
            Line('M', OpeningMemo(*result.Opening, count));
            Line('L', "[" + s.OpeningAccount + "]");
            Line("^");
        }
        Line("!Account");
        Line('N', s.FromAccount);
        Line("TBank");
        Line("^");
        Line("!Type:Bank");
        for (const BooksPayment& p : result.Payments) {
            const std::string memo = Memo(p, count);
            Line('D', FormatDate(p.Date));
            AmountLine('T', -p.Total);
            Line('N', FormatCount(p.Number));
            Line('P', s.Payee);
            Line('M', memo);
            Line('L', loan);
            // Splits carry the same sign as the transaction's total, and those of 0 are left out
            // without changing the sum. Principal, extra, interest and escrow make up p.Total, so
            // the splits add up to the "T" amount above.
            const auto split = [&](const std::string& category, std::string_view what, long long cents) {
                if (cents == 0) return;
                Line('S', category);
                Line('E', what);
                AmountLine('$', -cents);
            };
            split(loan, "Principal", p.Principal);
            split(loan, "Extra principal", p.Extra);
            split(s.InterestAccount, "Interest", p.Interest);
            split(s.EscrowAccount, "Escrow", p.Escrow);
            Line("^");
        }
    }

    // Quotes a cell only when it holds a comma, a quote or a line break, and doubles the quotes
    // inside. The payee First, "Best" Bank becomes "First, ""Best"" Bank".
    static void CsvCell(std::string& out, std::string_view text) {
        if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
            out += text;
            return;
        }
        out += '"';
        for (char c : text) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }

    // CSV after RFC 4180: a heading row, one row per payment, CR LF line ends, amounts paid as
    // positive numbers.
    void Csv() {
        Line("Date,Payee,Memo,Payment,Total paid,Principal,Extra principal,Interest,Escrow,Balance after");
        if (result.Opening) {
            out += FormatIsoDate(result.Opening->Date);
            out += ',';
            CsvCell(out, s.Payee);
            out += ',';
            CsvCell(out, OpeningMemo(*result.Opening, count));
            // Seven commas: the first ends the memo and the others leave Payment through Escrow
            // empty, so the amount owed lands under "Balance after". A change to the heading's
            // columns has to be matched here.
            out += ",,,,,,,";
            AppendAmount(out, result.Opening->Owed);
            out += "\r\n";
        }
        for (const BooksPayment& p : result.Payments) {
            out += FormatIsoDate(p.Date);
            out += ',';
            CsvCell(out, s.Payee);
            out += ',';
            CsvCell(out, Memo(p, count));
            out += ',';
            out += FormatCount(p.Number);
            // The order follows the heading row, from "Total paid" to "Balance after".
            for (long long cents : {p.Total, p.Principal, p.Extra, p.Interest, p.Escrow, p.Balance}) {
                out += ',';
                AppendAmount(out, cents);
            }
            out += "\r\n";
        }
    }

    // The two blanks before the amount are part of the syntax: in a journal a single blank can
    // belong to the account's name.
    void Posting(std::string_view account, std::string_view amount) {
        out += "    ";
        out += account;
        out += "  ";
        out += amount;
        out += '\n';
    }

    // One journal that hledger and ledger both read: the accounts declared, then one
    // transaction per payment with the memo as its note.
    void Journal() {
        out += "; Mortgage payments exported by Quillmont\n";
        for (const std::string* account : UsedAccounts()) out += "account " + *account + "\n";
        // Puts the sign before the currency mark, "-$12.34", by passing Amount the value without
        // its sign.
        const auto dollars = [](long long cents) {
            return (cents < 0 ? "-$" : "$") + Amount(cents < 0 ? -cents : cents);
        };
        if (result.Opening) {
            Heading(result.Opening->Date, s.Payee, "  ; ", OpeningMemo(*result.Opening, count));
            // What is owed is a negative balance on the loan's account, and the opening account
            // takes the opposite amount, so the transaction adds up to 0. The payments then bring
            // the loan back towards 0 with positive postings.
            Posting(s.OpeningAccount, dollars(result.Opening->Owed));
            Posting(s.LoanAccount, dollars(-result.Opening->Owed));
        }
        for (const BooksPayment& p : result.Payments) {
            Heading(p.Date, s.Payee, "  ; ", Memo(p, count));
            PaymentPostings(p, dollars);
        }
    }

    // A transaction's first line, after an empty one: "2026-03-01 * payee<between>memo".
    void Heading(DayNumber date, std::string_view payee, std::string_view between, std::string_view memo) {
        out += '\n';
        out += FormatIsoDate(date);
        out += " * ";
        out += payee;
        out += between;
        out += memo;
        out += '\n';
    }

    // The parts are posted as positive amounts and the paying account gets the negated total, so
    // the postings sum to 0 as both formats require. `money` is a template parameter because the
    // journal and Beancount pass different lambdas for their amounts.
    template <typename Money>
    void PaymentPostings(const BooksPayment& p, const Money& money) {
        if (p.Principal != 0) Posting(s.LoanAccount, money(p.Principal));
        if (p.Extra != 0) Posting(s.LoanAccount, money(p.Extra));
        if (p.Interest != 0) Posting(s.InterestAccount, money(p.Interest));
        if (p.Escrow != 0) Posting(s.EscrowAccount, money(p.Escrow));
        Posting(s.FromAccount, money(-p.Total));
    }

    // Puts the text in double quotes with a backslash before each quote or backslash, so neither
    // can end the string early or change its meaning.
    static std::string BeanString(std::string_view text) {
        std::string quoted = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        return quoted + "\"";
    }

    // Beancount: the accounts opened on the first day, then "*" transactions.
    void Beancount() {
        // Beancount refuses a posting dated before its account was opened, so the earliest
        // transaction sets the date. Without an opening this reads the first payment, which exists
        // because ExportToBooks returns early when the range holds none.
        const DayNumber first = result.Opening ? result.Opening->Date : result.Payments.front().Date;
        for (const std::string* account : UsedAccounts()) {
            out += FormatIsoDate(first);
            out += " open ";
            out += *account;
            out += " USD\n";
        }
        const auto usd = [](long long cents) { return Amount(cents) + " USD"; };
        const std::string payee = BeanString(s.Payee);
        if (result.Opening) {
            Heading(result.Opening->Date, payee, " ", BeanString(OpeningMemo(*result.Opening, count)));
            Posting(s.OpeningAccount, usd(result.Opening->Owed));
            Posting(s.LoanAccount, usd(-result.Opening->Owed));
        }
        for (const BooksPayment& p : result.Payments) {
            Heading(p.Date, payee, " ", BeanString(Memo(p, count)));
            PaymentPostings(p, usd);
        }
    }

    // The accounts the transactions use, each once, in the order the dialog lists them.
    std::vector<const std::string*> UsedAccounts() const {
        std::vector<const std::string*> used;
        const auto add = [&](const std::string& account) {
            if (std::none_of(used.begin(), used.end(), [&](const std::string* a) { return *a == account; }))
                used.push_back(&account);
        };
        add(s.LoanAccount);
        if (result.Interest != 0) add(s.InterestAccount);
        add(s.FromAccount);
        if (result.Escrow != 0) add(s.EscrowAccount);
        if (result.Opening) add(s.OpeningAccount);
        return used;
    }
};

// Money as the report shows it, through FormatMoney; Amount is the plain form for the exported
// files.
std::string Money(long long cents) {
    return FormatMoney(static_cast<double>(cents) / 100.0);
}

}  // namespace

std::string_view BooksFormatName(BooksFormat format) {
    return kFormatNames[Index(format)];
}

// The match is exact, including case, and an unknown name gives no format.
std::optional<BooksFormat> BooksFormatFromName(std::string_view name) {
    for (std::size_t i = 0; i < kFormatNames.size(); ++i)
        if (kFormatNames[i] == name) return static_cast<BooksFormat>(i);
    return std::nullopt;
}

std::string_view BooksFormatExtension(BooksFormat format) {
    return kExtensions[Index(format)];
}

// Checks the request, picks the payments by due date, works out their figures and totals, adds the
// opening and lets a Writer produce the text. A refused request returns with Problem set and with
// no payments and no text.
BooksResult ExportToBooks(const Mortgage& mortgage, const BooksRequest& request) {
    BooksResult result;
    const BooksSettings& s = request.Settings;
    if (auto problem = CheckNames(request)) {
        result.Problem = std::move(problem);
        return result;
    }
    // Written as a negated range so that a NaN is refused as well: its comparisons are false,
    // which makes the condition true.
    if (!(s.Escrow >= 0.0 && s.Escrow <= 999999.99)) {
        result.Problem = Problem(books::kEscrow, "The escrow per payment must be between $0.00 and $999,999.99.");
        return result;
    }
    // Tested only when both ends are given; a missing one leaves that side open. Equal dates are
    // allowed and select the payments due on that day.
    if (request.From && request.Through && *request.From > *request.Through) {
        result.Problem = Problem(books::kThroughDate, "The last date, " + FormatDate(*request.Through) +
                                                          ", comes before the first, " + FormatDate(*request.From) +
                                                          ". Check the dates.");
        return result;
    }

    const int payoff = PayoffIndex(mortgage);
    int first = -1;
    int end = -1;
    // Stops at the payoff, so entries of the schedule after it are never exported. The `break`
    // relies on due dates in ascending order. [first, end) is half-open: with monthly payments
    // from 03/01/1996 and the range 01/01/1996 to 12/31/1996, it becomes 0 to 10, March to
    // December.
    for (int i = 0; i <= payoff; ++i) {
        const DayNumber date = mortgage.DateByPayment[static_cast<std::size_t>(i)];
        if (request.From && date < *request.From) continue;
        if (request.Through && date > *request.Through) break;
        if (first < 0) first = i;
        end = i + 1;
    }
    if (first < 0) {
        const DayNumber firstDue = mortgage.DateByPayment[0];
        const DayNumber lastDue = mortgage.DateByPayment[static_cast<std::size_t>(payoff)];
        // With neither date given, the loop above would have taken the first payment, so at least
        // one is set here. The wording follows which of them it is.
        std::string range = request.From && request.Through
                                ? "from " + FormatDate(*request.From) + " through " + FormatDate(*request.Through)
                            : request.From ? "on or after " + FormatDate(*request.From)
                                           : "on or before " + FormatDate(request.Through.value_or(0));
        result.Problem = Problem(books::kFromDate, "No payment of this mortgage is due " + range +
                                                       ", so there is nothing to export. Its payments are due "
                                                       "from " +
                                                       FormatDate(firstDue) + " through " + FormatDate(lastDue) + ".");
        return result;
    }

    // Converted once, so each payment carries the same whole number of cents.
    const long long escrow = Cents(s.Escrow);
    result.Payments.reserve(static_cast<std::size_t>(end - first));
    for (int i = first; i < end; ++i) {
        BooksPayment p = PaymentFigures(mortgage, i, payoff, escrow);
        result.Principal += p.Principal;
        result.Extra += p.Extra;
        result.Interest += p.Interest;
        result.Escrow += p.Escrow;
        result.Paid += p.Total;
        result.Payments.push_back(p);
    }
    if (s.Opening) {
        // The opening is dated before the first exported payment: the day before it is due, or the
        // loan's start date when the export begins with payment 1. If `first` is 12, it states
        // what was owed after payment 12, and BeforePayment is 13.
        const DayNumber date =
            first == 0 ? mortgage.StartDate : mortgage.DateByPayment[static_cast<std::size_t>(first)] - 1;
        result.Opening = BooksOpening{date, BalanceBefore(mortgage, first), first + 1};
    }

    // Created only now because the format methods read the finished figures. The count is the
    // mortgage's full number of payments, so memos keep counting "of 360" even if extra payments
    // end the loan sooner.
    Writer writer{result, s, mortgage.NumberPayments, result.Text};
    // An estimate that saves reallocations; the text may grow beyond it.
    result.Text.reserve(result.Payments.size() * 240 + 512);
    switch (request.Format) {
        case BooksFormat::Qif:
            writer.Qif();
            break;
        case BooksFormat::Csv:
            writer.Csv();
            break;
        case BooksFormat::Journal:
            writer.Journal();
            break;
        case BooksFormat::Beancount:
            writer.Beancount();
            break;
    }
    return result;
}

std::vector<std::string> BooksReportLines(const BooksResult& result) {
    std::vector<std::string> lines;
    // A refused export reports its message alone, since there are no figures to sum up.
    if (result.Problem) {
        lines.push_back(result.Problem->Message.text);
        return lines;
    }
    if (result.Payments.empty()) return lines;
    const BooksPayment& first = result.Payments.front();
    const BooksPayment& last = result.Payments.back();
    const std::size_t count = result.Payments.size();
    lines.push_back(FormatCount(static_cast<long long>(count)) + (count == 1 ? " payment, " : " payments, ") +
                    (count == 1 ? "due " + FormatDate(first.Date)
                                : "due " + FormatDate(first.Date) + " through " + FormatDate(last.Date)) +
                    " (payments " + FormatCount(first.Number) + (count == 1 ? "" : " to " + FormatCount(last.Number)) +
                    ")");
    if (result.Opening)
        lines.push_back("Starts with " + Money(result.Opening->Owed) + " owed on " + FormatDate(result.Opening->Date));
    std::string split = "Principal " + Money(result.Principal);
    // Extra and escrow are named only when they are not 0, while principal and interest are shown
    // in any case.
    if (result.Extra != 0) split += ", extra " + Money(result.Extra);
    split += ", interest " + Money(result.Interest);
    if (result.Escrow != 0) split += ", escrow " + Money(result.Escrow);
    lines.push_back(split);
    // The balance after the last exported payment, which is $0.00 if the range reaches the payoff.
    lines.push_back("Paid " + Money(result.Paid) + "; owed after the last: " + Money(last.Balance));
    return lines;
}

std::pair<DayNumber, DayNumber> DefaultBooksYear(const Mortgage& mortgage, DayNumber today) {
    const int payoff = PayoffIndex(mortgage);
    const int firstYear = DayNumberToDate(mortgage.DateByPayment[0]).year;
    const int lastYear = DayNumberToDate(mortgage.DateByPayment[static_cast<std::size_t>(payoff)]).year;
    // Takes the current year if payments fall due between the first and the payoff year, else the
    // nearer end of that span. For payments from 1996 to 2026 and a date in 2030, the range is
    // 01/01/2026 to 12/31/2026. The inner max keeps the bounds in the order std::clamp needs.
    const int year = std::clamp(DayNumberToDate(today).year, firstYear, std::max(firstYear, lastYear));
    return {DateToDayNumber(year, 1, 1), DateToDayNumber(year, 12, 31)};
}

}  // namespace qm
