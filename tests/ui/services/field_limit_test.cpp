// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A field's length limit holds back typing only: what the program writes into a field (a
// result, a value it opens with, a step of the arrows, a mode switch) is shown whole.
#include <QRegularExpression>
#include <QtTest>
#include <functional>

#include "core/engine/amortization.h"
#include "dialog_driving.h"
#include "report_test_support.h"
#include "ui/calculators/piti_dialog.h"
#include "ui/calculators/rate_conversion_dialog.h"
#include "ui/calculators/refinance_dialog.h"
#include "ui/calculators/refinance_worksheet_dialog.h"
#include "ui/calculators/what_if_dialog.h"
#include "ui/files/preferences_dialog.h"
#include "ui/output/output_dialog.h"
#include "ui/reports/mortgage_compare_dialog.h"
#include "ui/services/spin_edit.h"
#include "ui/services/state.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Control numbers through which the cases find the fields they type into or read.
constexpr int kCompareStartRate = 7088;
constexpr int kBracket1 = 7089;
constexpr int kOutputLast = 25055;
constexpr int kOutputRange = 25056;
constexpr int kNewPrincipal = kNewSideControls.principal;

// A whole money text, however many digit groups it has.
const QString kWholeMoney = QStringLiteral(R"(\$\d{1,3}(,\d{3})*\.\d\d)");

// Builds a mortgage with one rate for all payments. The order matters: SetNewMortgage supplies
// NumberPayments, which sets how many rates are written, and the schedule is computed last so that
// it rests on the new rates.
Mortgage NewMortgage(double rate = 8.0) {
    Mortgage m;
    SetNewMortgage(m);
    m.LockedInterestRateActive = 0;
    std::fill_n(m.RateByPayment.begin(), m.NumberPayments, rate);
    ComputeSchedule(m);
    return m;
}

// Runs `dialog` through exec(); `drive` works it and returns the text it reads.
template <class D>
QString Run(D& dialog, const std::function<QString(D&)>& drive) {
    // This text matches none of the expected patterns, so a dialog whose driver never ran shows up
    // as a failure and not as an empty field.
    QString seen = QStringLiteral("<driver did not run>");
    RunModal(dialog, [&](D& d) { seen = drive(d); });
    return seen;
}

// Solves for one variable in the Missing Variable dialog and returns the text of the control
// `shown`. The entries of `typed` are principal, payment and rate in that order, at most three; an
// empty one leaves its field as it opened.
QString WhatIfResult(const char* solveFor, const QStringList& typed, int shown) {
    const Mortgage m = NewMortgage();
    WhatIf dialog(m, SolveFor::Payment, kWhatIfLogName, nullptr);
    return Run<WhatIf>(dialog, [&](WhatIf& d) {
        Choose(&d, whatif::kSolveFor, QString::fromLatin1(solveFor));
        const int fields[] = {whatif::kPrincipal, whatif::kPayment, whatif::kRate};
        for (int i = 0; i < typed.size(); ++i)
            if (!typed[i].isEmpty()) Type(&d, fields[i], typed[i]);
        Click(&d, ctl::kCalculate);
        return ControlText(&d, shown);
    });
}

// The taxes field of PITI after `keys` in the percent mode.
QString PitiPercentAfter(const QString& typed, Qt::KeyboardModifiers modifiers) {
    const Mortgage m = NewMortgage();
    PITI dialog(m, nullptr);
    return Run<PITI>(dialog, [&](PITI& d) {
        // The mode is chosen before typing, so that the text and the key both apply to the percent
        // mode.
        Click(&d, PITI::kTaxesPercent);
        Type(&d, PITI::kTaxesEdit, typed);
        // The modifiers choose the size of the step. A plain Up adds 1, so 99.5 becomes 100.500;
        // with Ctrl and Shift together it goes straight to the top of the range.
        QTest::keyClick(FindControl(&d, PITI::kTaxesEdit), Qt::Key_Up, modifiers);
        return ControlText(&d, PITI::kTaxesEdit);
    });
}

// One way for the program to write a long text into a field. `run` builds its own dialog, works it
// and returns the field's text, so cases do not depend on each other's dialogs.
struct Case {
    const char* name;
    std::function<QString()> run;
    QString expected;  // a pattern the whole text matches
};

// The table is set up before main runs, when there is no QApplication and no widget may be
// created. That is why each case holds a function that builds its dialog only when called.
const Case kCases[] = {
    {"Missing Variable: a solved term of five digits",
     [] {
         // The first month's interest is 300000 * 0.5% / 12 = 125, so a payment of 126 pays off
         // only 1 of the principal and the term grows to 11609 payments. That is five digits in a
         // field that takes four when typed.
         return WhatIfResult("Term", {QStringLiteral("300000"), QStringLiteral("126"), QStringLiteral("0.5")},
                             whatif::kNumberPayments);
     },
     QStringLiteral("11609")},
    {"Missing Variable: a solved principal of a hundred billions",
     [] {
         // The principal is what gets solved, so its entry is empty. The pattern does not fix the
         // amount; it asks for complete digit groups and two decimals, which a text cut at the end
         // would lack.
         return WhatIfResult("Principal", {QString(), QStringLiteral("999999999.99"), QStringLiteral("0.5")},
                             whatif::kPrincipal);
     },
     kWholeMoney},
    {"Refinance: a worksheet total above a billion",
     [] {
         ScriptedMessages messages;
         // Answers a question from the program with Yes, as no user is there to do it.
         messages.answers = {Answer::Yes};
         const Mortgage m = NewMortgage();
         Refinance dialog(m, false, nullptr);
         return Run<Refinance>(dialog, [](Refinance& d) {
             Type(&d, kNewPrincipal, QStringLiteral("999999999.99"));
             // Has to be arranged before the click: the worksheet is modal, so it must be closed
             // while Click is still at work.
             WhenModal<RefinanceWorksheet>([](RefinanceWorksheet* sheet) { Click(sheet, ctl::kOk); });
             Click(&d, Refinance::kWorksheet);
             // The field held 999,999,999.99 and the worksheet's total is 20,001,000.00 higher,
             // which makes the amount one digit longer than what was typed.
             return ControlText(&d, kNewPrincipal);
         });
     },
     QStringLiteral(R"(\$1,020,000,999\.99)")},
    {"PITI: dollars a year through a switch to percent and back",
     [] {
         const Mortgage m = NewMortgage();
         PITI dialog(m, nullptr);
         return Run<PITI>(dialog, [](PITI& d) {
             Click(&d, PITI::kTaxesDollars);
             // Typed with a comma and two decimals, but expected back as 12345.670: the switch to
             // percent and back rewrites the text with three decimals and no grouping, and must
             // neither cut it nor change the amount.
             Type(&d, PITI::kTaxesEdit, QStringLiteral("12,345.67"));
             Click(&d, PITI::kTaxesPercent);
             Click(&d, PITI::kTaxesDollars);
             return ControlText(&d, PITI::kTaxesEdit);
         });
     },
     QStringLiteral(R"(12345\.670)")},
    {"PITI: percent stepped up past 100", [] { return PitiPercentAfter(QStringLiteral("99.5"), Qt::NoModifier); },
     QStringLiteral(R"(100\.500)")},
    {"PITI: percent stepped to the maximum",
     [] { return PitiPercentAfter(QStringLiteral("1"), Qt::ControlModifier | Qt::ShiftModifier); },
     QStringLiteral(R"(999999999\.990)")},
    {"Preferences: a tax bracket of 100",
     [] {
         ScratchDirectory scratch;
         Preferences prefs = State().Prefs;
         // 100.000% has one character more than 99.999%. The dialog opens with this value, so the
         // text is written by the program and never typed.
         prefs.TaxBracket1 = 100.0;
         Prefer dialog(prefs, PreferencesFilePath(), nullptr);
         return Run<Prefer>(dialog, [](Prefer& d) { return ControlText(&d, kBracket1); });
     },
     QStringLiteral(R"(100\.000%)")},
    {"Mortgage Comparisons: a start rate of 100",
     [] {
         const Mortgage m = NewMortgage();
         MortgageCompare dialog(m, nullptr);
         return Run<MortgageCompare>(dialog, [](MortgageCompare& d) {
             // Enter calculates without leaving the field, so the rate is not pulled into range.
             Type(&d, kCompareStartRate, QStringLiteral("100"));
             QTest::keyClick(FindControl(&d, kCompareStartRate), Qt::Key_Return);
             return ControlText(&d, kCompareStartRate);
         });
     },
     QStringLiteral(R"(100\.000%)")},
    {"Rate Conversion: a rate of 100",
     [] {
         // The rate of 100 comes from the mortgage itself, so the field already shows it when the
         // dialog opens and the driver only reads it.
         const Mortgage m = NewMortgage(100.0);
         InterestRateConversion dialog(m, nullptr);
         return Run<InterestRateConversion>(
             dialog, [](InterestRateConversion& d) { return ControlText(&d, InterestRateConversion::kRateEdit); });
     },
     QStringLiteral(R"(100\.000%)")},
    {"Output Contents: the last of 99998 lines",
     [] {
         std::vector<std::string> lines;
         for (int i = 1; i <= 99998; ++i) lines.push_back("line " + std::to_string(i));
         OutputPCF dialog(lines, State().Output, nullptr);
         return Run<OutputPCF>(dialog, [](OutputPCF& d) {
             // Joins the field and the range text so that one pattern can compare them: \1 stands
             // for the five digits found in the field, so "99998 beside Range is 1 to 99998."
             // matches while a field cut to 9999 does not.
             return ControlText(&d, kOutputLast) + QStringLiteral(" beside ") + ControlText(&d, kOutputRange);
         });
     },
     QStringLiteral(R"((\d{5}) beside Range is 1 to \1\.)")},
};

}  // namespace

// Runs the table of cases in which the program writes the text, then checks the opposite side,
// that typing is still held back. Each case returns the text a field shows, and the whole of it
// must match the case's pattern. The dialogs are real ones run through exec(), with a driver that
// works them while they are open.
class FieldLimitTest : public QObject {
    Q_OBJECT
  private slots:

    void writtenTextsAreWhole() {
        // Failures are gathered and reported together, so one bad field does not hide those in
        // later cases.
        QStringList wrong;
        for (const Case& c : kCases) {
            const QString shown = c.run();
            // The pattern is anchored at both ends; without that, a text with something extra
            // around the expected part would pass.
            if (!QRegularExpression(QRegularExpression::anchoredPattern(c.expected)).match(shown).hasMatch())
                wrong << QStringLiteral("%1: \"%2\"").arg(QString::fromLatin1(c.name), shown);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // The limit still holds back typing, also in a field the program wrote a longer text into.
    void typingStaysWithinTheLimit() {
        const Mortgage m = NewMortgage();
        WhatIf dialog(m, SolveFor::Term, kWhatIfLogName, nullptr);
        RunModal(dialog, [&] {
            auto* count = EditOf(&dialog, whatif::kNumberPayments);
            // Only the first four of the six keys are taken.
            Type(count, QStringLiteral("123456"));
            QCOMPARE(count->text(), QStringLiteral("1234"));
            // Writes as the program does, so five digits go in although typing stops at four.
            SetFieldText(count, QStringLiteral("11609"));
            count->setFocus();
            QTest::keyClick(count, Qt::Key_End);
            // The cursor is at the end and the field already holds more than its limit, so the 7
            // is refused and the written text stays whole.
            QTest::keyClicks(count, QStringLiteral("7"));
            QCOMPARE(count->text(), QStringLiteral("11609"));
            // Two deletions turn 11609 into 116, which leaves room for one character: the 7 is
            // taken, the 8 is not, and 1167 remains.
            QTest::keyClick(count, Qt::Key_Backspace);
            QTest::keyClick(count, Qt::Key_Backspace);
            QTest::keyClicks(count, QStringLiteral("78"));
            QCOMPARE(count->text(), QStringLiteral("1167"));
        });
    }
};

QTEST_MAIN(FieldLimitTest)
#include "field_limit_test.moc"
