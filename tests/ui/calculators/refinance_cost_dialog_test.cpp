// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Refinance Cost run as a user runs it: defaults from the mortgage and today's date, typed
// inputs, the results, refused input, the worksheet, the frequency, printing and the menu.
#include "ui/calculators/refinance_cost_dialog.h"

#include <QAccessible>
#include <QCategoryAxis>
#include <QChartView>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "core/engine/amortization.h"
#include "dialog_driving.h"
#include "ui/calculators/refinance_worksheet_dialog.h"
#include "ui/output/output_dialog.h"
#include "ui/services/state.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;
using namespace qm::refcost;

namespace {

// $250,000.00 at 7.250 % over 360 monthly payments from 06/01/2019.
Mortgage Current() {
    Mortgage m;
    // The figures of this loan are written after SetNewMortgage so that they stand over whatever
    // it sets, and ComputeSchedule comes last so that the schedule is built from them.
    SetNewMortgage(m);
    m.Principal = 250000.0;
    m.StartDate = DateToDayNumber(2019, 6, 1);
    m.LockedAverageInterestRate = 7.25;
    // The rate is held twice, as the locked average and payment by payment. Both are set to 7.25
    // so that the two agree when the schedule is computed.
    std::fill(m.RateByPayment.begin(), m.RateByPayment.end(), 7.25);
    ComputeSchedule(m);
    return m;
}

// With the loan starting on 06/01/2019, payment 1 falls on 07/01/2019 and payment 60 on
// 06/01/2024. Mid-June is therefore after payment 60 and before payment 61, which is why the
// dialogs opened on this day start from payment 60. Moving this date changes nearly every expected
// figure below.
const DayNumber kToday = DateToDayNumber(2024, 6, 15);

// The worked example's inputs, typed.
void TypeWorkedInputs(QWidget* dialog) {
    // These entries replace the opening rate of 7.250%, 300 payments, no closing costs and a stay
    // of 25 years. The costs they give are $4,500.00 plus 0.5% of the $235,946.99 balance,
    // $1,179.73, together $5,679.73.
    Type(dialog, kRate, QStringLiteral("6.25"));
    Click(dialog, kTerm30);
    Type(dialog, kClosingCosts, QStringLiteral("4500"));
    Type(dialog, kPoints, QStringLiteral("0.5"));
    Type(dialog, kHorizon, QStringLiteral("7"));
}

}  // namespace

// Most tests here build the dialog from Current() and kToday, then drive it inside the function
// passed to RunModal, which types, clicks and copies control texts into locals. Those locals are
// compared once RunModal has returned. A QCOMPARE that fails inside the function returns from that
// function alone, so the later steps there are skipped and the locals they would fill stay as they
// were initialised.
class RefinanceCostDialogTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls init before every test function and again before every data row, so what one
    // test leaves in the state, such as the pinned date and the kept worksheet of the menu test,
    // does not reach the next.
    void init() { ResetState(); }

    void opensOnTheLastPaymentDueAndTheLoansRemainingTerm() {
        // The second argument is the worksheet already filled in, if there is one. With
        // std::nullopt the closing costs open at $0.00; the worksheet test passes a filled one and
        // opens at its total.
        RefinanceCostDialog dialog(Current(), std::nullopt, kToday, nullptr);
        RunModal(dialog, [&] {
            QCOMPARE(ControlText(&dialog, kAfterPayment), QStringLiteral("60"));
            QCOMPARE(ControlText(&dialog, kRefinanceDate), QStringLiteral("On 06/01/2024,"));
            QCOMPARE(ControlText(&dialog, kBalance), QStringLiteral("balance $235,946.99"));
            QCOMPARE(ControlText(&dialog, kRate), QStringLiteral("7.250%"));
            QCOMPARE(ControlText(&dialog, kFrequency), QStringLiteral("Monthly (12/yr)"));
            // 360 payments less the 60 already due leave 300, and 300 monthly payments are the 25
            // years offered as the stay.
            QCOMPARE(ControlText(&dialog, kNumberPayments), QStringLiteral("300"));
            QCOMPARE(ControlText(&dialog, kHorizon), QStringLiteral("25"));
            QCOMPARE(ControlText(&dialog, kClosingCosts), QStringLiteral("$0.00"));
            QVERIFY(qobject_cast<QRadioButton*>(FindControl(&dialog, kPaidInCash))->isChecked());
        });
    }

    void showsTheWorkedExample() {
        RefinanceCostDialog dialog(Current(), std::nullopt, kToday, nullptr);
        QString answer, cash, rolledAnswer, rolledPrincipal, description, spoken;
        RunModal(dialog, [&] {
            TypeWorkedInputs(&dialog);
            Click(&dialog, ctl::kCalculate);
            QCOMPARE(ControlText(&dialog, kCurrentPayment), QStringLiteral("$1,705.44"));
            QCOMPARE(ControlText(&dialog, kNewPayment), QStringLiteral("$1,452.77"));
            // The cost over the stay is what is paid less the principal it clears, plus the cash
            // at closing. For the current loan, 84 payments of $1,705.44 are $143,256.96, and the
            // balance falls by $30,514.67, leaving $112,742.29. For the new loan, 84 payments of
            // $1,452.77 are $122,032.68, less $23,515.84 of principal, plus $5,679.73, which gives
            // $104,196.57.
            QCOMPARE(ControlText(&dialog, kCurrentCost), QStringLiteral("$112,742.29"));
            QCOMPARE(ControlText(&dialog, kNewCost), QStringLiteral("$104,196.57"));
            QCOMPARE(ControlText(&dialog, kCurrentBalanceLeft), QStringLiteral("$205,432.32"));
            QCOMPARE(ControlText(&dialog, kNewBalanceLeft), QStringLiteral("$212,431.15"));
            QCOMPARE(ControlText(&dialog, kCashAtClosing), QStringLiteral("$5,679.73"));
            QCOMPARE(ControlText(&dialog, kHorizonDate), QStringLiteral("to 06/01/2031"));
            // The answer and break-even texts are copied before the costs are rolled in below,
            // because that choice rewrites the answer.
            answer = ControlText(&dialog, kAnswer);
            cash = ControlText(&dialog, kCashBreakEven);
            description = dialog.findChild<QChartView*>()->accessibleDescription();
            // The text is read a second time through the accessibility interface, the way a screen
            // reader gets it, so a description set on the widget but not passed on would be
            // noticed.
            spoken =
                QAccessible::queryAccessibleInterface(dialog.findChild<QChartView*>())->text(QAccessible::Description);
            // Choosing how the costs are paid shows its figures at once.
            QTest::mouseClick(FindControl(&dialog, kRolledIn), Qt::LeftButton, {}, QPoint(4, 8));
            rolledAnswer = ControlText(&dialog, kAnswer);
            rolledPrincipal = ControlText(&dialog, kNewPrincipal);
        });
        // The two costs shown differ by $8,545.72, yet the answer says $8,545.71. The saving is
        // not the difference of the two rounded figures, so this text cannot be derived from the
        // labels to the cent.
        QCOMPARE(answer, QStringLiteral("Refinancing saves $8,545.71 over 7 years"));
        // The payment drops by $252.67, from $1,705.44 to $1,452.77. $5,679.73 divided by $252.67
        // is about 22.5, so payment 23 of the new loan is the first to cover the costs; counted
        // from 06/01/2024 it falls on 05/01/2026.
        QCOMPARE(cash,
                 QStringLiteral("The lower payment has paid back the $5,679.73 you paid at closing with payment 23 "
                                "(05/01/2026)"));
        QCOMPARE(rolledAnswer, QStringLiteral("Refinancing saves $6,174.19 over 7 years"));
        // Rolled in, the $5,679.73 is added to the balance of $235,946.99 instead of being paid in
        // cash. The points are still taken on the balance before the costs are added.
        QCOMPARE(rolledPrincipal, QStringLiteral("$241,626.72"));
        // A screen reader hears the three figures of the graph.
        QVERIFY2(description.contains(answer), qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("payment 23 (05/01/2026)")), qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("ahead from payment 31 (01/01/2027)")), qPrintable(description));
        QCOMPARE(spoken, description);
    }

    // The advantage axis writes money as the tables do: "-$5,000", never "$-5000".
    void chartAxisPutsTheMinusFirst() {
        RefinanceCostDialog dialog(Current(), std::nullopt, kToday, nullptr);
        QStringList labels;
        RunModal(dialog, [&] {
            TypeWorkedInputs(&dialog);
            Click(&dialog, ctl::kCalculate);
            // The chart may have more than one vertical axis, and just a category axis carries
            // label texts, so the cast picks it out. If no such axis is found, labels stays empty
            // and the checks below fail.
            for (QAbstractAxis* axis : dialog.findChild<QChartView*>()->chart()->axes(Qt::Vertical))
                if (auto* categories = qobject_cast<QCategoryAxis*>(axis)) labels = categories->categoriesLabels();
        });
        // The curve starts at minus the $5,679.73 paid at closing.
        QVERIFY2(labels.contains(QStringLiteral("-$6,000")) || labels.contains(QStringLiteral("-$10,000")),
                 qPrintable(labels.join(QLatin1Char('|'))));
        // Zero must be labelled too, since it is the line where the refinance starts to be ahead.
        QVERIFY2(labels.contains(QStringLiteral("$0")), qPrintable(labels.join(QLatin1Char('|'))));
        for (const QString& label : labels) QVERIFY2(!label.startsWith(QStringLiteral("$-")), qPrintable(label));
    }

    // The worked table's other rows, set as a user sets them: the figures the calculator's
    // rows hold reach the dialog.
    void showsTheWorkedVariants_data() {
        // Each row changes one control after the worked inputs are typed, so the other inputs keep
        // their worked values. The answer is the gap between the two costs: $112,742.29 less
        // $98,742.68 is $13,999.61 saved, while $33,724.18 less $34,838.64 is $1,114.46 more.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");  // empty: the field is clicked
        QTest::addColumn<QString>("currentCost");
        QTest::addColumn<QString>("newCost");
        QTest::addColumn<QString>("answer");
        QTest::newRow("keep paying") << kKeepPayment << ""
                                     << "$112,742.29"
                                     << "$98,742.68"
                                     << "Refinancing saves $13,999.61 over 7 years";
        QTest::newRow("two years") << kHorizon << "2"
                                   << "$33,724.18"
                                   << "$34,838.64"
                                   << "Refinancing costs $1,114.46 more over 2 years";
        QTest::newRow("discounted 4 %") << kDiscount << "4"
                                        << "$45,207.76"
                                        << "$37,677.18"
                                        << "Refinancing saves $7,530.58 over 7 years";
    }
    void showsTheWorkedVariants() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        RefinanceCostDialog dialog(Current(), std::nullopt, kToday, nullptr);
        QString currentCost, newCost, answer;
        RunModal(dialog, [&] {
            // The worked inputs go in first because the row's value has to replace one of them:
            // "two years" types 2 over the stay of 7 set here.
            TypeWorkedInputs(&dialog);
            if (typed.isEmpty())
                Click(&dialog, field);
            else
                Type(&dialog, field, typed);
            Click(&dialog, ctl::kCalculate);
            currentCost = ControlText(&dialog, kCurrentCost);
            newCost = ControlText(&dialog, kNewCost);
            answer = ControlText(&dialog, kAnswer);
        });
        // QFETCH would declare a variable named after the column, and currentCost, newCost and
        // answer are already locals holding what the dialog showed. QM_DATA gives the expected
        // value without a second declaration.
        QCOMPARE(currentCost, QM_DATA(QString, currentCost));
        QCOMPARE(newCost, QM_DATA(QString, newCost));
        QCOMPARE(answer, QM_DATA(QString, answer));
    }

    // Figures follow every keystroke, before the field is left; a new refinance payment takes
    // the new loan and the stay to the current loan's payoff from there.
    void everyChangeShowsItsFigures() {
        RefinanceCostDialog dialog(Current(), std::nullopt, kToday, nullptr);
        QString answer, horizonDate, graphed, payments, years, refinanceDate;
        RunModal(dialog, [&] {
            TypeWorkedInputs(&dialog);
            // Calculate is not clicked anywhere in this test. The figures must already be there
            // from the typing alone.
            QCOMPARE(ControlText(&dialog, kAnswer), QStringLiteral("Refinancing saves $8,545.71 over 7 years"));
            Type(&dialog, kHorizon, QStringLiteral("2"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
            answer = ControlText(&dialog, kAnswer);
            horizonDate = ControlText(&dialog, kHorizonDate);
            graphed = dialog.findChild<QChartView*>()->accessibleDescription();

            // Payment 120 falls on 06/01/2029 and leaves 360 - 120 = 240 payments, or 20 years.
            // Both the typed stay of 2 years and the 30 year term give way to these values.
            Type(&dialog, kAfterPayment, QStringLiteral("120"));
            payments = ControlText(&dialog, kNumberPayments);
            years = ControlText(&dialog, kHorizon);
            refinanceDate = ControlText(&dialog, kRefinanceDate);
        });
        QVERIFY2(answer.endsWith(QStringLiteral(" over 2 years")), qPrintable(answer));
        QCOMPARE(horizonDate, QStringLiteral("to 06/01/2026"));
        QVERIFY2(graphed.contains(answer), qPrintable(graphed));
        QCOMPARE(refinanceDate, QStringLiteral("On 06/01/2029,"));
        QCOMPARE(payments, QStringLiteral("240"));
        QCOMPARE(years, QStringLiteral("20"));
    }

    // The graph is reached by Tab, and the new loan's figures say they are the new loan's.
    void screenReaderReachesTheGraphAndHearsTheNewColumn() {
        RefinanceCostDialog dialog(Current(), std::nullopt, kToday, nullptr);
        bool reached = false;
        QString newPayment;
        RunModal(dialog, [&] {
            TypeWorkedInputs(&dialog);
            newPayment =
                QAccessible::queryAccessibleInterface(FindControl(&dialog, kNewPayment))->text(QAccessible::Name);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
            // The count of 60 presses ends the loop if Tab never arrives at the chart, so the test
            // fails instead of hanging. The focus widget is asked for again at each press because
            // the press before may have moved it.
            for (int k = 0; k < 60 && !reached; ++k) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                reached = QApplication::focusWidget() == dialog.findChild<QChartView*>();
            }
        });
        QVERIFY(reached);
        QCOMPARE(newPayment, QStringLiteral("Payment, New: $1,452.77"));
    }

    // Over a main window that fills a 640 x 480 screen, the dialog opens whole inside it.
    void opensWholeOnTheSmallestScreen() {
        QWidget frame;
        frame.setGeometry(0, 0, 640, 480);
        frame.show();
        RefinanceCostDialog dialog(Current(), std::nullopt, kToday, &frame);
        QRect placed;
        RunModal(dialog, [&] {
            // Pending events are handled before the position is read, so that moves or resizes
            // still in the queue are counted. frameGeometry includes the window's title bar and
            // border, which must fit on the screen as well.
            QCoreApplication::processEvents();
            placed = dialog.frameGeometry();
        });
        QVERIFY2(QRect(0, 0, 640, 480).contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                        .arg(placed.x())
                                                                        .arg(placed.y())
                                                                        .arg(placed.width())
                                                                        .arg(placed.height())));
    }

    void refusesInputOutsideItsLimits_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("horizon 51") << kHorizon << "51"
                                    << "Invalid Horizon!"
                                    << "The years you stay must be from 1 to 50.";
        QTest::newRow("horizon 0") << kHorizon << "0"
                                   << "Invalid Horizon!"
                                   << "The years you stay must be from 1 to 50.";
        // At least one payment must remain to be refinanced, so the highest value accepted is 360
        // - 1 = 359.
        QTest::newRow("after the payoff") << kAfterPayment << "360"
                                          << "Invalid Payment!"
                                          << "Refinance after payment must be from 1 to 359: the current mortgage is "
                                             "paid off with payment 360.";
        // What is not a plain number, as the reading table has it: a minus sign, "1e3".
        QTest::newRow("cash out negative") << kCashOut << "-5000"
                                           << "Bad Number!"
                                           << "The value typed, -5000, must not be negative.";
        QTest::newRow("rate negative") << kRate << "-6.25"
                                       << "Invalid Interest Rate!"
                                       << "The value typed, -6.25, must not be negative.";
        // The expected text is built with the program's own message functions, so this row checks
        // that the dialog uses that wording for this field and this typed text, and not the
        // wording itself.
        QTest::newRow("closing costs 1e3")
            << kClosingCosts << "1e3"
            << "Bad Number!"
            << QString::fromStdString(RefuseNumberText(BadNumberMessage("the closing costs"), "1e3")->text);
        QTest::newRow("points 100") << kPoints << "100"
                                    << "Invalid Points!"
                                    << "Points must be from 0.000% to 50.000% of the amount borrowed.";
    }
    void refusesInputOutsideItsLimits() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        ScriptedMessages messages;
        RefinanceCostDialog dialog(Current(), std::nullopt, kToday, nullptr);
        QWidget* focused = nullptr;
        RunModal(dialog, [&] {
            // Typed without leaving the field, as a user who presses Enter does.
            Type(&dialog, field, typed);
            QTest::keyClick(FindControl(&dialog, field), Qt::Key_Return);
            focused = QApplication::focusWidget();
        });
        // Comparing the whole list requires exactly one message, and a failure here returns before
        // shown[0] is read from what could be an empty list.
        QCOMPARE(messages.Captions(), QStringList{QM_DATA(QString, caption)});
        QCOMPARE(messages.shown[0].text, QM_DATA(QString, text));
        QCOMPARE(focused, FindControl(&dialog, field));
        // A refusal must leave a problem in the result and blank the cost, so no figure from
        // earlier input stays beside a refused value.
        QVERIFY(dialog.Result().Problem);
        QCOMPARE(ControlText(&dialog, kNewCost), QString());
    }

    void worksheetFillsTheCostsAndIsKeptForTheRun() {
        RefinanceCosts filled;
        // The points are kept apart from the closing costs: the field opens at 1,200 + 800 =
        // $2,000.00 with nothing added for the 1% entered here.
        filled.PointsPercent = 1.0;
        filled.OriginationFees = 1200.0;
        filled.TitleInsurance = 800.0;
        RefinanceCostDialog dialog(Current(), filled, kToday, nullptr);
        QString opened, after, points, sheetPrincipal;
        RunModal(dialog, [&] {
            opened = ControlText(&dialog, kClosingCosts);
            // The watcher has to be in place before the click on the worksheet button, because the
            // sheet runs modally and the lines after the click read what it left behind.
            WhenModal<RefinanceWorksheet>([&](RefinanceWorksheet* sheet) {
                sheetPrincipal = ControlText(sheet, worksheet::kPrincipal);
                Type(sheet, worksheet::kPoints, QStringLiteral("0.5"));
                Type(sheet, worksheet::kLegal, QStringLiteral("250"));
                Type(sheet, worksheet::kOther1, QStringLiteral("100"));
                Type(sheet, worksheet::kOther2, QStringLiteral("40"));
                Click(sheet, ctl::kOk);
            });
            Click(&dialog, kWorksheet);
            after = ControlText(&dialog, kClosingCosts);
            points = ControlText(&dialog, kPoints);
        });
        QCOMPARE(opened, QStringLiteral("$2,000.00"));
        QCOMPARE(sheetPrincipal, QStringLiteral("$235,946.99"));
        // The worksheet's own defaults (origination and title) plus the legal and both other
        // costs typed.
        QCOMPARE(after, QStringLiteral("$1,390.00"));
        QCOMPARE(points, QStringLiteral("0.500%"));
        // This check must come before the next line, which reads through the optional value.
        QVERIFY(dialog.Worksheet());
        QCOMPARE(dialog.Worksheet()->LegalFees, 250.0);
    }

    void anotherFrequencyConvertsTheTermAndCannotKeepThePayment() {
        RefinanceCostDialog dialog(Current(), std::nullopt, kToday, nullptr);
        // It starts as true, the opposite of what is expected, so the check fails if the steps
        // never reach the line that sets it.
        bool keepEnabled = true;
        QString payments, back, thirty, ten;
        RunModal(dialog, [&] {
            Click(&dialog, kKeepPayment);
            ChooseByKeys(&dialog, kFrequency, QStringLiteral("Two week (26/yr)"));
            // The length in years is kept: 300 monthly payments are 25 years, and 25 times 26 is
            // 650. In the same way the 30 and 10 year buttons give 780 and 260.
            payments = ControlText(&dialog, kNumberPayments);
            keepEnabled = Enabled(&dialog, kKeepPayment);
            // The term buttons count payments of the frequency chosen.
            Click(&dialog, kTerm30);
            thirty = ControlText(&dialog, kNumberPayments);
            Click(&dialog, kTerm10);
            ten = ControlText(&dialog, kNumberPayments);
            ChooseByKeys(&dialog, kFrequency, QStringLiteral("Monthly (12/yr)"));
            back = ControlText(&dialog, kNumberPayments);
        });
        QCOMPARE(payments, QStringLiteral("650"));
        QCOMPARE(thirty, QStringLiteral("780"));
        QCOMPARE(ten, QStringLiteral("260"));
        QVERIFY(!keepEnabled);
        // Going back to monthly enables the box again but does not restore its tick, which was
        // dropped with the change of frequency.
        QVERIFY(!qobject_cast<QCheckBox*>(FindControl(&dialog, kKeepPayment))->isChecked());
        QCOMPARE(back, QStringLiteral("300"));
        QVERIFY(Enabled(&dialog, kKeepPayment));
    }

    void printsInputsResultsAndYearsThroughOutputContents() {
        RefinanceCostDialog dialog(Current(), std::nullopt, kToday, nullptr);
        QString report;
        RunModal(dialog, [&] {
            TypeWorkedInputs(&dialog);
            WhenModal<OutputPCF>([&](OutputPCF* output) {
                report = QString::fromStdString([&] {
                    std::string all;
                    for (const std::string& line : output->Lines()) all += line + "\n";
                    return all;
                }());
                // The output dialog must be closed here, since the click on Print does not return
                // while it is open.
                output->reject();
            });
            Click(&dialog, ctl::kPrint);
        });
        QVERIFY2(report.contains(QStringLiteral("Refinance after payment 60 (06/01/2024), balance $235,946.99")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Refinancing saves $8,545.71 over 7 years")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("   7  06/01/2031")), qPrintable(report));
    }

    void keyboardLettersAreUnique() {
        RefinanceCostDialog dialog(Current(), std::nullopt, kToday, nullptr);
        dialog.show();
        QMap<QChar, QString> seen;
        QStringList clashes;
        // Letters are gathered from labels, buttons and tab titles into one map, so two controls
        // on different tabs that share a letter still count as a clash. Texts without a letter are
        // passed over.
        const auto take = [&](const QString& text) {
            const QChar letter = MnemonicLetter(text);
            if (letter.isNull()) return;
            if (seen.contains(letter)) clashes << seen[letter] + " / " + text;
            seen[letter] = text;
        };
        // A label's letter works by moving the focus to its buddy, so a label without one takes no
        // letter.
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->buddy()) take(label->text());
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) take(button->text());
        auto* pages = dialog.findChild<QTabWidget*>();
        for (int i = 0; i < pages->count(); ++i) take(pages->tabText(i));
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral(", "))));
        // Without a lower bound the test would pass if the searches found nothing to compare.
        QVERIFY(seen.size() >= 20);
    }

    void menuCommandOpensOnTodayAndKeepsTheWorksheet() {
        ScratchDirectory scratch;
        qmApp app;
        SDIDecFrame* frame = app.InitMainWindow();
        frame->show();
        CopyMortgage(Current(), CurrentMortgage());
        // The command takes no date, so the day is pinned in the state. It is the very day payment
        // 21 falls due, which shows that a payment due today counts as made.
        State().PinnedToday = DateToDayNumber(2021, 3, 1);
        QString after;
        WhenModal<RefinanceCostDialog>([&](RefinanceCostDialog* dialog) {
            after = ControlText(dialog, kAfterPayment);
            // This inner watcher is set while the outer dialog is already open, and before the
            // click that opens the sheet. The sheet is accepted untouched, so its default
            // origination fee of 500 is what the state must hold afterwards.
            WhenModal<RefinanceWorksheet>([](RefinanceWorksheet* sheet) { Click(sheet, ctl::kOk); });
            Click(dialog, kWorksheet);
            dialog->accept();
        });
        app.RunCommand(cmd::kRefinanceCost);
        QCOMPARE(after, QStringLiteral("21"));  // payment 21 falls on 03/01/2021
        QVERIFY(State().RefinanceWorksheet);
        QCOMPARE(State().RefinanceWorksheet->OriginationFees, 500.0);
    }
};

// QTEST_MAIN supplies main and runs the private slots. The .moc include that follows is needed
// because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(RefinanceCostDialogTest)
#include "refinance_cost_dialog_test.moc"
