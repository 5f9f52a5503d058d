// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Remaining Balance, Equity vs Balance, Mortgage Comparisons, Yearly Principal and
// Interest and the two tax dialogs, run as a user runs them: through exec(), with keys and
// clicks.
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "core/engine/amortization.h"
#include "core/output/report_text.h"
#include "core/reports/balance_equity.h"
#include "core/reports/mortgage_compare.h"
#include "report_test_support.h"
#include "ui/output/output_dialog.h"
#include "ui/reports/balance_equity_dialog.h"
#include "ui/reports/mortgage_compare_dialog.h"
#include "ui/reports/tax_savings_dialog.h"
#include "ui/reports/yearly_pi_dialog.h"
#include "ui/services/spin_edit.h"
#include "ui/services/status_display.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui/widgets/graph.h"
#include "ui/widgets/grid.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Drives the balance, comparison, yearly and tax dialogs with typed text, keys and mouse clicks,
// then compares the shown texts, grid cells and graph values with known figures. The sample loans
// include a plain new mortgage and one with extra principal that ends early, which brings out what
// is shown after a payoff. RunModal calls its lambda while the dialog is open. A WhenModal handler
// for a nested window has to be set before the click or command that opens it, and closes that
// window itself. Values are read inside the lambda or from the dialog object afterwards.
constexpr int kPaymentEdit = balance_ctl::kPaymentEdit;
constexpr int kBalanceText = balance_ctl::kBalance;
constexpr int kEquityText = balance_ctl::kEquity;
constexpr int kStartPrincipal = compare_ctl::kStartPrincipal;
constexpr int kPrincipalSteps = compare_ctl::kPrincipalSteps;
constexpr int kStartRate = compare_ctl::kStartRate;
constexpr int kRateSteps = compare_ctl::kRateSteps;
constexpr int kRateStep = compare_ctl::kRateStep;

// The new mortgage from 12/01/1994 with $100 extra on every payment: paid off at payment 217,
// which leaves a balance of $-283.08.
Mortgage EarlyPayoff() {
    Mortgage m;
    SetNewMortgage(m);
    m.LockedInterestRateActive = 0;
    m.StartDate = DateToDayNumber(1994, 12, 1);
    // Element 0 belongs to payment 1. All 360 elements are filled, though the loan ends at 217,
    // and this has to precede ComputeSchedule() for the schedule to count the extras.
    for (int i = 0; i < 360; ++i) m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = 100.0;
    ComputeSchedule(m);
    return m;
}

}  // namespace

class PositionCompareTaxTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest calls init() before each test function and each data row, so the delay of 0 also
    // holds when one test is run alone.
    void init() { StatusDisplay::SetShowDelay(0); }

    // Pairs what is typed with the payment that must stand in the field afterwards. Zero, or text
    // without a number, ends at payment 1, and too large a number ends at the last payment.
    void paymentFieldIsHeldWithinThePayments_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("payment");
        QTest::newRow("0") << "0"
                           << "1";
        QTest::newRow("empty") << ""
                               << "1";
        QTest::newRow("letters") << "abc"
                                 << "1";
        QTest::newRow("999 of 360") << "999"
                                    << "360";
        // Had the sign been kept, -5 would be held at 1 like 0 is; the expected 5 shows that the
        // sign is lost before the limits apply.
        QTest::newRow("minus dropped") << "-5"
                                       << "5";
        QTest::newRow("in range") << "120"
                                  << "120";
    }
    void paymentFieldIsHeldWithinThePayments() {
        QFETCH(QString, typed);
        QFETCH(QString, payment);
        const Mortgage m = ComputedNewMortgage();
        RemainingBalance dialog(m, nullptr);
        QString shown;
        QString balance;
        RunModal(dialog, [&] {
            QCOMPARE(ControlText(&dialog, kPaymentEdit), QStringLiteral("1"));
            QCOMPARE(QApplication::focusWidget(), FindControl(&dialog, kPaymentEdit));
            Type(&dialog, kPaymentEdit, typed);
            QTest::keyClick(FindControl(&dialog, kPaymentEdit), Qt::Key_Return);  // Calculate
            shown = ControlText(&dialog, kPaymentEdit);
            balance = ControlText(&dialog, kBalanceText);
        });
        QCOMPARE(shown, payment);
        QCOMPARE(dialog.Payment(), payment.toInt());
        // Balances are stored from index 0, so payment 120 is compared with element 119.
        QCOMPARE(balance, QStringLiteral("Balance:  ") +
                              QString::fromStdString(FormatMoney(m.BalanceByPayment[payment.toUInt() - 1])));
        auto* edit = qobject_cast<TRangeSpinEdit*>(FindControl(&dialog, kPaymentEdit));
        // Three characters are enough for 360 but also let 999 in, which is why the field needs
        // the upper limit beside the length.
        QCOMPARE(edit->maxLength(), 3);
        QCOMPARE(edit->Maximum(), 360.0);
    }

    // The last payment overshoots the debt by 283.08. The dialog has to show that as a zero
    // balance and hold the equity at the principal; taken straight from the schedule it would be
    // $80,283.08, or 100.354%.
    void atThePayoffTheEquityIsThePrincipal() {
        const Mortgage m = EarlyPayoff();
        Equity equity(m, nullptr);
        // Opened, it has already calculated payment 1.
        QVERIFY(ControlText(&equity, kEquityText).startsWith(QStringLiteral("Equity:  $")));
        QStringList texts;
        std::vector<double> pie;
        RunModal(equity, [&] {
            Type(&equity, kPaymentEdit, QStringLiteral("217"));
            QTest::mouseClick(Button(&equity, ctl::kCalculate), Qt::LeftButton);
            texts << ControlText(&equity, kBalanceText) << ControlText(&equity, kEquityText);
            // Payment 217 of 360 is 60.277...%, so at two decimals the slices are 60.28 and the
            // remaining 39.72.
            pie = equity.Graph()->Values();
        });
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("Balance:  $0.00"), QStringLiteral("Equity:  $80,000.00 (100.000%)")}));
        // The equity pie counts the payments made.
        QCOMPARE(pie, (std::vector<double>{60.28, 39.72}));
        QCOMPARE(equity.Graph()->Title(), QStringLiteral("Percent of Payments Made (black)"));

        RemainingBalance balance(m, nullptr);
        RunModal(balance, [&] {
            // Payment 300 lies beyond the payoff at 217 and is still accepted: the balance stays
            // at zero and the whole pie goes to its first slice.
            Type(&balance, kPaymentEdit, QStringLiteral("300"));
            QTest::keyClick(FindControl(&balance, kPaymentEdit), Qt::Key_Return);
        });
        QCOMPARE(ControlText(&balance, kBalanceText), QStringLiteral("Balance:  $0.00"));
        QCOMPARE(balance.Graph()->Values(), (std::vector<double>{100.0, 0.0}));
        QCOMPARE(balance.Graph()->Colors(), (std::vector<int>{8, 12}));
    }

    void comparisonFieldsAndGrid() {
        const Mortgage m = ComputedNewMortgage();
        MortgageCompare dialog(m, nullptr);
        const TVbxSpreadSheet* grid = dialog.Grid();
        QCOMPARE(grid->MaxRows(), 11);
        QCOMPARE(grid->MaxCols(), 5);
        QCOMPARE(ControlText(&dialog, kStartPrincipal), QStringLiteral("$76,000.00"));
        QCOMPARE(ControlText(&dialog, kStartRate), QStringLiteral("7.600%"));
        QCOMPARE(Cell(grid, 0, 0), QStringLiteral("% vs $"));
        // This is the same $672.68 that taxGridsFollowTheBrackets() expects as the level payment
        // under a 0 % bracket.
        QCOMPARE(Cell(grid, 5, 3), QStringLiteral("$672.68"));
        QStringList written;
        RunModal(dialog, [&] {
            Type(&dialog, kStartPrincipal, QStringLiteral("80,000"));
            Type(&dialog, kStartRate, QStringLiteral("45"));
            Type(&dialog, kRateStep, QStringLiteral("4"));
            Type(&dialog, kRateSteps, QStringLiteral("4"));
            Type(&dialog, kPrincipalSteps, QStringLiteral("9999"));
            QTest::keyClick(FindControl(&dialog, kPrincipalSteps), Qt::Key_Return);  // Calculate, field kept
            written << ControlText(&dialog, kStartPrincipal) << ControlText(&dialog, kStartRate)
                    << ControlText(&dialog, kPrincipalSteps);
        });
        QCOMPARE(written,
                 (QStringList{QStringLiteral("$80,000.00"), QStringLiteral("45.000%"), QStringLiteral("1000")}));
        QCOMPARE(grid->MaxCols(), 1000);
        QCOMPARE(grid->MaxRows(), 4);
        // The rates start at 45 and rise by 4, so the four rows would be 45, 49, 53 and 57; the
        // last two are held at 50.
        QCOMPARE(Cell(grid, 2, 0), QStringLiteral("49.000%"));
        QCOMPARE(Cell(grid, 3, 0), QStringLiteral("50.000%"));
        QCOMPARE(Cell(grid, 4, 0), QStringLiteral("50.000%"));
        QCOMPARE(Cell(grid, 0, 1), QStringLiteral("$80,000.00"));
        // What the view shows is what the report reads.
        const QAbstractItemModel* model = grid->model();
        // The model leaves out the heading row and column that Cell() counts as 0, so its index
        // (3, 999) is Cell(4, 1000).
        QCOMPARE(model->columnCount(), 1000);
        QCOMPARE(model->data(model->index(3, 999)).toString(), Cell(grid, 4, 1000));
        QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("45.000%"));
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
    }

    void printingTheLargestComparison() {
        const Mortgage m = ComputedNewMortgage();
        MortgageCompare dialog(m, nullptr);
        int lines = 0;
        QString lastLine;
        std::vector<std::string> printed;
        RunModal(dialog, [&] {
            // Print is clicked with no Calculate in between, and the report is still expected to
            // hold all 1000 rate rows.
            Type(&dialog, kPrincipalSteps, QStringLiteral("1000"));
            Type(&dialog, kRateSteps, QStringLiteral("1000"));
            WhenModal<OutputPCF>([&](OutputPCF* output) {
                printed = output->Lines();
                lines = output->LineCount();
                // The last entry, at index lines - 1, is the empty one after the final line end,
                // so the last grid row is at lines - 2.
                lastLine = QString::fromStdString(output->Lines()[static_cast<std::size_t>(lines - 2)]);
                output->reject();
            });
            QTest::mouseClick(Button(&dialog, ctl::kPrint), Qt::LeftButton);
        });
        std::vector<std::string> expected = GridReportLines(*dialog.Grid(), m, true);
        expected.emplace_back();  // the text's final line end
        QCOMPARE(printed, expected);
        // Two lines open the report, then come the heading row and 1000 rate rows, then the empty
        // entry: 1004 in all. A change to the report's opening lines changes the 2 here and the
        // index 2 in the yearly test.
        QCOMPARE(lines, 2 + 1001 + 1);
        QVERIFY2(lastLine.contains(Cell(dialog.Grid(), 1000, 9)), qPrintable(lastLine));
        QVERIFY(lastLine.startsWith(QStringLiteral(" ")));
    }

    void yearlySharesAndTheRowsAfterThePayoff() {
        const Mortgage m = EarlyPayoff();
        YearlyPI dialog(m, nullptr);
        QString printedFrom;
        RunModal(dialog, [&] {
            WhenModal<OutputPCF>([&](OutputPCF* output) {
                // Index 2 is the grid's heading row, after the two lines that open the report.
                printedFrom = QString::fromStdString(output->Lines()[2]);
                output->reject();
            });
            QTest::mouseClick(Button(&dialog, ctl::kPrint), Qt::LeftButton);
        });
        QVERIFY2(printedFrom.contains(QStringLiteral("$Balance")), qPrintable(printedFrom));
        const TVbxSpreadSheet* grid = dialog.Grid();
        const TVbxGraph* graph = dialog.Graph();
        QCOMPARE(grid->MaxRows(), 30);
        QCOMPARE(graph->Values().size(), std::size_t(30));
        QCOMPARE(graph->GetProp(GraphProp::GraphType), double(TVbxGraph::kBars));
        QCOMPARE(graph->Colors().front(), 9);
        // "%Pri" is the bar's share: 18.948 % in 1995, where counting the extra twice gave 28.235 %.
        QCOMPARE(Cell(grid, 1, 5), QStringLiteral("18.948%"));
        QCOMPARE(QString::fromStdString(FormatRate(graph->Values()[0])), QStringLiteral("18.948%"));
        // The payoff year holds its one payment, what it owed: $486.54 principal ($100.00 of it
        // extra) and $3.06 interest; the years after it hold nothing, so their bars are 0.
        QCOMPARE(Cell(grid, 19, 1), QStringLiteral("2013"));
        // Payments 1 to 216 fill the 18 rows from 1995 to 2012, so payment 217 stands alone in row
        // 19. The level payment and the extra would bring 672.68 + 100.00 - 3.06 = 769.62 of
        // principal, which is 283.08 more than the $486.54 owed, the same amount by which the
        // schedule's balance falls below zero.
        QCOMPARE(Cell(grid, 19, 3), QStringLiteral("$486.54"));
        QCOMPARE(Cell(grid, 19, 4), QStringLiteral("$100.00"));
        QCOMPARE(Cell(grid, 19, 6), QStringLiteral("$3.06"));
        QCOMPARE(Cell(grid, 19, 8), QStringLiteral("$0.00"));
        for (std::size_t k = 19; k < 30; ++k) QCOMPARE(graph->Values()[k], 0.0f);
        QCOMPARE(Cell(grid, 20, 1), QStringLiteral("2014"));
        QCOMPARE(Cell(grid, 20, 3), QString());
        // Thirty years label every fifth year.
        const QStringList labels = graph->ShownBarLabels();
        // Each of the 30 bars has an entry, but four-digit years stand just at 1995, 2000, 2005,
        // 2010, 2015 and 2020, which makes the 6 counted below.
        QCOMPARE(labels.size(), 30);
        QCOMPARE(labels[0], QStringLiteral("1995"));
        QCOMPARE(labels[5], QStringLiteral("2000"));
        QCOMPARE(labels.filter(QRegularExpression(QStringLiteral("^\\d{4}$"))).size(), 6);
    }

    void yearlyLabelsStayReadableFor51Years() {
        Mortgage m;
        SetNewMortgage(m);
        // 1300 payments at 26 a year last 50 years, and starting in December makes them touch 51
        // calendar years, one bar each.
        m.PaymentsPerYear = 26;
        m.NumberPayments = 1300;
        m.StartDate = DateToDayNumber(1994, 12, 1);  // the first payment in December: 1994 .. 2044
        ComputeSchedule(m);
        YearlyPI dialog(m, nullptr);
        const QStringList labels = dialog.Graph()->ShownBarLabels();
        QCOMPARE(labels.size(), 51);
        QCOMPARE(labels.filter(QRegularExpression(QStringLiteral("^\\d{4}$"))).size(), 10);  // 1995, 2000 .. 2040
        QCOMPARE(labels[1], QStringLiteral("1995"));
        QCOMPARE(labels[50], QString());
    }

    void taxGridsFollowTheBrackets() {
        const Mortgage m = EarlyPayoff();
        YearlyTaxSavings savings(m, TaxBrackets{0.0, 28.0, 31.5}, nullptr);
        QStringList adjusted;
        RunModal(savings, [&] {
            WhenModal<YearlyTaxSavingsByPayment>([&](YearlyTaxSavingsByPayment* payments) {
                // This is the inner dialog's grid, not the savings grid of the same name further
                // down. Its texts are copied while the window is open, in the order of the list
                // compared at the end.
                const TVbxSpreadSheet* grid = payments->Grid();
                adjusted << Cell(grid, 0, 2) << Cell(grid, 0, 4) << Cell(grid, 1, 2) << Cell(grid, 1, 1);
                // Nothing is paid after the payoff, so nothing is adjusted: 2014 and 2024.
                adjusted << Cell(grid, 20, 0) << Cell(grid, 20, 3) << Cell(grid, 30, 4);
                // Escape closes the inner dialog, so that the click that opened it can return and
                // the savings dialog can end too.
                QTest::keyClick(payments, Qt::Key_Escape);
            });
            QTest::mouseClick(Button(&savings, YearlyTaxSavings::kAdjustedPayments), Qt::LeftButton);
        });
        const TVbxSpreadSheet* grid = savings.Grid();
        QCOMPARE(Cell(grid, 0, 2), QStringLiteral("Save 0.000%"));
        QCOMPARE(Cell(grid, 0, 4), QStringLiteral("Save 31.500%"));
        QCOMPARE(Cell(grid, 1, 2), QStringLiteral("$0.00"));
        QCOMPARE(Cell(grid, 1, 0), QStringLiteral("1995"));
        // A 0 % bracket leaves the level payment.
        QCOMPARE(adjusted, (QStringList{QStringLiteral("Pymt 0.000%"), QStringLiteral("Pymt 31.500%"),
                                        QStringLiteral("$672.68"), Cell(grid, 1, 1), QStringLiteral("2014"),
                                        QStringLiteral("$0.00"), QStringLiteral("$0.00")}));
    }

    void changedBracketsShowNextTime() {
        ScratchDirectory scratch;
        RecordingHelp help;
        qmApp app;
        app.InitMainWindow();
        QStringList headings;
        for (double bracket : {15.0, 22.5}) {
            // The bracket changes before each command while the application object stays the same,
            // so a second heading of 15.000% would mean an old value was kept.
            State().Prefs.TaxBracket1 = bracket;
            WhenModal<YearlyTaxSavings>([&](YearlyTaxSavings* dialog) {
                headings << Cell(dialog->Grid(), 0, 2);
                dialog->reject();
            });
            app.RunCommand(cmd::kYearlyTaxSavings);
        }
        QCOMPARE(headings, (QStringList{QStringLiteral("Save 15.000%"), QStringLiteral("Save 22.500%")}));
    }

    void helpTopics() {
        RecordingHelp help;
        const Mortgage m = ComputedNewMortgage();
        RemainingBalance balance(m, nullptr);
        Equity equity(m, nullptr);
        MortgageCompare compare(m, nullptr);
        YearlyPI yearly(m, nullptr);
        YearlyTaxSavings savings(m, TaxBrackets{15, 28, 31}, nullptr);
        YearlyTaxSavingsByPayment payments(m, TaxBrackets{15, 28, 31}, nullptr);
        for (QDialog* dialog :
             std::initializer_list<QDialog*>{&balance, &equity, &compare, &yearly, &savings, &payments})
            RunModal(*dialog, [dialog] { QTest::mouseClick(Button(dialog, ctl::kHelp), Qt::LeftButton); });
        // Topics are recorded in the order the Help buttons are clicked, so this list has to
        // follow the order of the dialogs in the loop.
        QCOMPARE(help.topics, (QList<int>{12160, 12190, 12150, 12050, 12060, 12070}));
    }

    void screenshots() {
        QVERIFY(QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR)));
        const Mortgage m = EarlyPayoff();
        RemainingBalance balance(m, nullptr);
        Equity equity(m, nullptr);
        MortgageCompare compare(m, nullptr);
        YearlyPI yearly(m, nullptr);
        YearlyTaxSavings savings(m, TaxBrackets{15, 28, 31}, nullptr);
        YearlyTaxSavingsByPayment payments(m, TaxBrackets{15, 28, 31}, nullptr);
        const std::pair<QDialog*, const char*> shots[] = {
            {&balance, "7037_remaining_balance"}, {&equity, "7084_equity"},
            {&compare, "7007_mortgage_compare"},  {&yearly, "1110_yearly_pi"},
            {&savings, "7017_tax_savings"},       {&payments, "7018_tax_adjusted_payments"},
        };
        for (const auto& [dialog, name] : shots) {
            // Unlike a modal run, show() returns at once, so the test itself waits until the
            // window is exposed and its events are handled before grabbing the picture.
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QCoreApplication::processEvents();
            // QM_SCREENSHOT_DIR has to be a macro holding a string literal, since it is joined to
            // "/%1.png" at compile time.
            const QString path = QStringLiteral(QM_SCREENSHOT_DIR "/%1.png").arg(QLatin1String(name));
            QVERIFY2(dialog->grab().save(path), qPrintable(path));
            // Dialogs fit the smallest screen the program supports.
            QVERIFY2(FitsSmallestScreen(*dialog), name);
            dialog->hide();
        }
    }
};

// QTEST_MAIN supplies main() with a QApplication, which widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(PositionCompareTaxTest)
#include "position_compare_tax_test.moc"
