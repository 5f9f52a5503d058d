// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Adjustable Rate run modally with keys and clicks, alone and from the main window's command.
#include "ui/calculators/adjustable_rate_dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QtTest>

#include "core/engine/amortization.h"
#include "dialog_driving.h"
#include "ui/output/output_dialog.h"
#include "ui/services/state.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui/widgets/grid.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

using Self = AdjustableRateDialog;

namespace {

// $principal at `rate` over 360 monthly payments (the built-in mortgage's start date when
// `builtIn`, else 01/01/2001), with `extra` with every payment and `lump` with payment 73.
Mortgage Loan(double principal, double rate, bool builtIn, double extra = 0.0, double lump = 0.0) {
    Mortgage m;
    SetNewMortgage(m);
    // These settings must come before ComputeSchedule, which builds the schedule from the mortgage
    // as it stands at the call.
    m.LockedInterestRateActive = 0;
    m.Principal = principal;
    if (!builtIn) m.StartDate = DateToDayNumber(2001, 1, 1);
    // The fill covers the whole rate array, not just the first 360 entries, so
    // twoWeeklyMortgageCountsItsPayments can lengthen a loan made here to 650 payments and still
    // have its rate at each of them.
    std::fill(m.RateByPayment.begin(), m.RateByPayment.end(), rate);
    for (int i = 0; i < 360; ++i) m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = extra;
    // The arrays count from 0 and payments from 1, so index 72 is payment 73. The lump is added to
    // the regular extra rather than replacing it.
    m.ExtraPrincipalByPayment[72] += lump;
    ComputeSchedule(m);
    return m;
}

// Grid rows and columns count from 1 here. Column 0 is the row's heading, which holds the payment
// number in the change grid and the years in the range grid. Trimming drops any padding, so that
// the tests compare the figures alone.
QString Cell(const TVbxSpreadSheet* grid, int row, int col) {
    return QString::fromStdString(grid->CellText(row, col)).trimmed();
}

// Chooses a mode by its control id with a real click, then checks that the button ended up chosen.
// Picking the mode that is already on must leave it on, as happens in the rows of workedFigures
// that use kValueMode.
void Pick(const QWidget* root, int id) {
    auto* button = qobject_cast<QAbstractButton*>(FindControl(root, id));
    QVERIFY(button);
    // On its mark: a button across two columns is wider than its text.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    QVERIFY(button->isChecked());
}

// Types a value into a cell of the change grid, as a user does: select it, type, Enter.
void TypeCell(TVbxSpreadSheet* grid, int row, int col, const QString& text) {
    // The grid must have the focus and a current cell before the first key arrives, because that
    // key is what opens the cell's editor. The model counts from 0, hence the two subtractions.
    grid->setFocus();
    grid->setCurrentIndex(grid->Model()->index(row - 1, col - 1));
    QTest::keyClicks(grid, text.left(1));
    // The first character went to the grid and the rest must go to the editor it opened. Checking
    // that the focus is on a line edit inside this grid's viewport keeps the remaining keys from
    // landing in some other field.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && grid->viewport()->isAncestorOf(editor));
    QTest::keyClicks(editor, text.mid(1));
    // Return hands the text to the grid, which may still refuse it: lenderCheckTypedIntoTheGrid
    // relies on that with "6,37". This helper therefore does not check what the cell holds
    // afterwards.
    QTest::keyClick(editor, Qt::Key_Return);
}

// Columns of the change grid that hold the resulting rate and payment of each change. The lender's
// columns, which the user types into, are taken from the dialog's own constants instead.
constexpr int kRateColumn = 5;
constexpr int kPaymentColumn = 6;

}  // namespace

// The tests give the dialog a finished Mortgage, drive it with keys and clicks inside RunModal,
// and read back the texts it shows. The last test goes through the main window's command instead,
// and so also covers what is stored in the current mortgage.
class AdjustableRateDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this before every test function and every data row, so a mortgage changed by
    // one test does not reach the next.
    void init() { ResetState(); }

    // The worked figures: the terms' starting values are those of the table (61, every 12,
    // 2.250 %, 2 / 2 / 5, floor 2.250 %, nearest 0.125 %).
    void workedFigures_data() {
        // These columns must keep the names and types that workedFigures fetches with QFETCH, and
        // each row below must stream its values in this order.
        QTest::addColumn<double>("principal");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("builtIn");
        QTest::addColumn<double>("extra");
        QTest::addColumn<double>("lump");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("changes");  // rate and payment at 61, 73, 85, 97
        QTest::addColumn<QString>("highest");
        QTest::addColumn<QString>("interest");
        // Worst case from 9.5 %: the first change adds 2 to give 11.5, the second adds 2 to give
        // 13.5, and the third stops at 14.5, which is 9.5 plus the lifetime 5. It stays there, so
        // the highest payment starts with payment 85.
        const QStringList builtInWorst{"11.500%", "$782.61", "13.500%", "$895.51",
                                       "14.500%", "$952.59", "14.500%", "$952.59"};
        QTest::newRow("built-in worst") << 80000.0 << 9.5 << true << 0.0 << 0.0 << Self::kWorstMode << builtInWorst
                                        << "$952.59 from payment 85"
                                        << "$243,411.96";
        // Best case from 9.5 %: the rate falls by 2 at each change to 7.5, 5.5 and 3.5, and then
        // stops at the 2.25 floor instead of 1.5. The lifetime 5 does not hold it at 4.5, as it
        // limits only the way up. The first payment therefore remains the highest.
        QTest::newRow("built-in best") << 80000.0 << 9.5 << true << 0.0 << 0.0 << Self::kBestMode
                                       << QStringList{"7.500%", "$568.97", "5.500%", "$475.22",
                                                      "3.500%", "$392.50", "2.250%", "$346.95"}
                                       << "$672.68 from payment 1"
                                       << "$69,197.05";
        // Index 4 plus margin 2.25 gives 6.25. The first change may fall by only 2, from 9.5 to
        // 7.5, so 6.25 is reached at the second change and kept.
        QTest::newRow("built-in 4 %") << 80000.0 << 9.5 << true << 0.0 << 0.0 << Self::kValueMode
                                      << QStringList{"7.500%", "$568.97", "6.250%", "$509.44",
                                                     "6.250%", "$509.44", "6.250%", "$509.44"}
                                      << "$672.68 from payment 1"
                                      << "$113,909.25";
        // The rate stays at 6.25 from payment 73 on, yet the payment falls at each change, because
        // it is worked out anew from a balance the extra has lowered. The extra also ends the loan
        // early, which the interest text adds in brackets.
        QTest::newRow("$100 extra every payment")
            << 80000.0 << 9.5 << true << 100.0 << 0.0 << Self::kValueMode
            << QStringList{"7.500%", "$512.05", "6.250%", "$450.09", "6.250%", "$441.60", "6.250%", "$432.93"}
            << "$672.68 from payment 1"
            << "$89,898.68 (paid off with payment 347)";
        // The lump goes in with payment 73, after that change's payment has been set, so $509.44
        // still stands there and the lower $473.05 comes only with payment 85. With no further
        // extra, payment 97 keeps the same amount, and the loan still runs its full term.
        QTest::newRow("$5,000 with payment 73")
            << 80000.0 << 9.5 << true << 0.0 << 5000.0 << Self::kValueMode
            << QStringList{"7.500%", "$568.97", "6.250%", "$509.44", "6.250%", "$473.05", "6.250%", "$473.05"}
            << "$672.68 from payment 1"
            << "$108,863.68";
        // From 3 % the steps are 5, 7 and then 8, which is the starting rate plus the lifetime 5,
        // where a third full step would give 9.
        QTest::newRow("$216,000 worst") << 216000.0 << 3.0 << false << 0.0 << 0.0 << Self::kWorstMode
                                        << QStringList{"5.000%", "$1,122.64", "7.000%", "$1,349.95",
                                                       "8.000%", "$1,467.45", "8.000%", "$1,467.45"}
                                        << "$1,467.45 from payment 85"
                                        << "$273,328.67";
        // A fall of 2 from 3 % would give 1, so the 2.25 floor already holds at the first change
        // and the payment does not move again.
        QTest::newRow("$216,000 best") << 216000.0 << 3.0 << false << 0.0 << 0.0 << Self::kBestMode
                                       << QStringList{"2.250%", "$837.54", "2.250%", "$837.54",
                                                      "2.250%", "$837.54", "2.250%", "$837.54"}
                                       << "$910.66 from payment 1"
                                       << "$89,900.35";
        // The aim is again 6.25, this time from below: the first change is held to 3 plus 2, or 5,
        // and the second arrives. The highest payment thus begins at 73 and not at 1.
        QTest::newRow("$216,000 4 %") << 216000.0 << 3.0 << false << 0.0 << 0.0 << Self::kValueMode
                                      << QStringList{"5.000%", "$1,122.64", "6.250%", "$1,262.34",
                                                     "6.250%", "$1,262.34", "6.250%", "$1,262.34"}
                                      << "$1,262.34 from payment 73"
                                      << "$215,664.72";
    }

    void workedFigures() {
        QFETCH(double, principal);
        QFETCH(double, rate);
        QFETCH(bool, builtIn);
        QFETCH(double, extra);
        QFETCH(double, lump);
        QFETCH(int, mode);
        QFETCH(QStringList, changes);
        QFETCH(QString, highest);
        QFETCH(QString, interest);
        // The dialog gets its mortgage before it opens. The terms typed below are the same for
        // each data row; only the loan and the chosen mode differ.
        Self dialog(Loan(principal, rate, builtIn, extra, lump), nullptr);
        RunModal(dialog, [&] {
            // Typed as the note states them, over the starting values.
            Type(&dialog, Self::kFirstChangeEdit, QStringLiteral("61"));
            Type(&dialog, Self::kEveryEdit, QStringLiteral("12"));
            Type(&dialog, Self::kMarginEdit, QStringLiteral("2.25"));
            Type(&dialog, Self::kIndexValueEdit, QStringLiteral("4"));
            Pick(&dialog, mode);
            const TVbxSpreadSheet* grid = dialog.ChangeGrid();
            // Row k + 1 is the change at payment 61 + 12k, so the rows read 61, 73, 85 and 97. Its
            // expected rate and payment are the pair at 2k and 2k + 1 in the list.
            for (int k = 0; k < 4; ++k) {
                QCOMPARE(Cell(grid, k + 1, 0), QString::number(61 + 12 * k));
                QCOMPARE(Cell(grid, k + 1, kRateColumn), changes[2 * k]);
                QCOMPARE(Cell(grid, k + 1, kPaymentColumn), changes[2 * k + 1]);
            }
            QCOMPARE(ControlText(&dialog, arm::kHighestPayment), highest);
            QCOMPARE(ControlText(&dialog, arm::kInterestChosen), interest);
        });
    }

    void publishedStreamsTextbookAndHandbook() {
        struct Case {
            const char* name;
            Mortgage mortgage;
            QString first, firstCap, lifetime, index;
            bool lifetimeMax;
            QStringList rows;  // rate and payment of the first two changes
            QString highest;
        };
        // The margin of 2.25, the yearly step and the floor keep their starting values. In "3/1"
        // the index 3 gives 5.25, but the first cap allows only 3.125 + 2 = 5.125, so 5.25 waits
        // for the second change. In "5/1" the cap would allow 5.375, so 5.25 comes at once.
        const Case cases[] = {
            {"3/1",
             Loan(550001.0, 3.125, false),
             "37",
             "2",
             "5",
             "3",
             false,
             {"5.125%", "$2,939.08", "5.250%", "$2,976.67"},
             "$2,976.67 from payment 49"},
            {"5/1",
             Loan(550001.0, 3.375, false),
             "61",
             "2",
             "5",
             "3",
             false,
             {"5.250%", "$2,949.91", "5.250%", "$2,949.91"},
             "$2,949.91 from payment 61"},
            {"7/1",
             Loan(550001.0, 3.5, false),
             "85",
             "2",
             "5",
             "3",
             false,
             {"5.250%", "$2,922.30", "5.250%", "$2,922.30"},
             "$2,922.30 from payment 85"},
            {"textbook",
             Loan(100000.0, 6.0, false),
             "13",
             "4",
             "6",
             "7.75",
             false,
             {"10.000%", "$871.64", "10.000%", "$871.64"},
             "$871.64 from payment 13"},
            {"handbook, lifetime maximum 8 %",
             Loan(216000.0, 3.0, false),
             "61",
             "2",
             "8",
             "9",
             true,
             {"5.000%", "$1,122.64", "7.000%", "$1,349.95"},
             "$1,467.45 from payment 85"},
        };
        for (const Case& c : cases) {
            Self dialog(c.mortgage, nullptr);
            RunModal(dialog, [&] {
                Type(&dialog, Self::kFirstChangeEdit, c.first);
                Type(&dialog, Self::kFirstCapEdit, c.firstCap);
                // The lifetime limit is either a highest rate or a rise above the starting rate,
                // each with its own field. In the handbook case 8 is the rate itself: the changes
                // go 5, 7, 8, and the third shows only in the highest payment, from 85.
                if (c.lifetimeMax) {
                    Pick(&dialog, Self::kLifetimeMaxMode);
                    Type(&dialog, Self::kLifetimeMaxEdit, c.lifetime);
                } else {
                    Type(&dialog, Self::kLifetimeCapEdit, c.lifetime);
                }
                Type(&dialog, Self::kIndexValueEdit, c.index);
                const TVbxSpreadSheet* grid = dialog.ChangeGrid();
                QCOMPARE(Cell(grid, 1, kRateColumn), c.rows[0]);
                QCOMPARE(Cell(grid, 1, kPaymentColumn), c.rows[1]);
                QCOMPARE(Cell(grid, 2, kRateColumn), c.rows[2]);
                QCOMPARE(Cell(grid, 2, kPaymentColumn), c.rows[3]);
                QVERIFY2(ControlText(&dialog, arm::kHighestPayment) == c.highest, c.name);
            });
        }
    }

    void rangesChartAndPrint() {
        Self dialog(Loan(80000.0, 9.5, true), nullptr);
        std::vector<std::string> lines;
        RunModal(dialog, [&] {
            const TVbxSpreadSheet* ranges = dialog.RangeGrid();
            // Years with the same payments share a row. Changes at payments 61, 73, 85 and 97 fall
            // at the start of years 6, 7, 8 and 9, which leaves the rows 1-5, 6, 7, 8 and 9-30.
            // Column 1 is the best case, column 2 the worst.
            QCOMPARE(ranges->MaxRows(), 5);
            QCOMPARE(Cell(ranges, 1, 0), QStringLiteral("1-5"));
            QCOMPARE(Cell(ranges, 4, 1), QStringLiteral("$392.50"));
            QCOMPARE(Cell(ranges, 5, 0), QStringLiteral("9-30"));
            QCOMPARE(Cell(ranges, 5, 2), QStringLiteral("$952.59"));
            const QString description = dialog.Chart()->accessibleDescription();
            QCOMPARE(description, QStringLiteral("Highest payments: worst case $952.59 from payment 85; best case "
                                                 "$672.68 from payment 1; index 4.000%: $672.68 from payment 1."));
            // The description is also asked for through the accessibility interface, since that is
            // where a screen reader gets it, and not from the widget's property.
            QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(dialog.Chart());
            QVERIFY(chart);
            QCOMPARE(chart->text(QAccessible::Description), description);
            Type(&dialog, Self::kIndexNameEdit, QStringLiteral("1-Year CMT"));
            // The handler must be set up before Print is clicked, because the click opens the
            // output dialog. The lines are kept in a variable outside the lambda, to be checked
            // once both dialogs are closed.
            WhenOpen<OutputPCF>([&](OutputPCF& output) { lines = output.Lines(); });
            Click(&dialog, ctl::kPrint);
            SaveShot(dialog, QStringLiteral("26701_adjustable_rate"));
        });
        // This check comes first so that lines[0] is read only when the output was really
        // captured; the list is empty if the output dialog never opened.
        QVERIFY(lines.size() > 40);
        QCOMPARE(QString::fromStdString(lines[0]), QStringLiteral("Adjustable rate: 1-Year CMT + 2.250%"));
        QVERIFY(std::find(lines.begin(), lines.end(), "Highest payment: $672.68 from payment 1") != lines.end());
        QVERIFY(std::find(lines.begin(), lines.end(), "      9-30     $346.95     $952.59") != lines.end());
    }

    void lenderCheckTypedIntoTheGrid() {
        ScriptedMessages messages;
        Self dialog(Loan(80000.0, 9.5, true), nullptr);
        RunModal(dialog, [&] {
            TVbxSpreadSheet* grid = dialog.ChangeGrid();
            // Row 2 is the change at payment 73. With only a rate typed, the lender's payment is
            // worked out from it: the note's $509.44 and the $5.82 difference make $515.26 at
            // 6.375 %.
            TypeCell(grid, 2, Self::kLenderRateColumn, QStringLiteral("6.375"));
            QCOMPARE(ControlText(&dialog, arm::kLenderCheck),
                     QStringLiteral("Your lender charged 6.375% from payment 73; the note's terms give 6.250%, $5.82 "
                                    "a month less."));
            // A typed payment takes the place of the one worked out from the rate: 526.65 less
            // 509.44 is the 17.21 expected here.
            TypeCell(grid, 2, Self::kLenderPaymentColumn, QStringLiteral("526.65"));
            QCOMPARE(ControlText(&dialog, arm::kLenderCheck),
                     QStringLiteral("Your lender charged 6.375% from payment 73; the note's terms give 6.250%, $17.21 "
                                    "a month less."));
            // Filled in last but standing first in the text: the line for payment 61 comes before
            // the one for 73. The closing line break shows that the other line still follows.
            TypeCell(grid, 1, Self::kLenderRateColumn, QStringLiteral("7.5"));
            QVERIFY(ControlText(&dialog, arm::kLenderCheck)
                        .startsWith(QStringLiteral("Your lender charged 7.500% from payment 61, as the note's terms "
                                                   "give.\n")));
            // A decimal comma is refused with the cell's message, not read as 637.
            TypeCell(grid, 3, Self::kLenderRateColumn, QStringLiteral("6,37"));
            QVERIFY(!messages.shown.empty());
            QCOMPARE(messages.shown.back().text, QStringLiteral("\"6,37\" for change 3 is not a number."));
            // If the refused entry left its editor open, Escape closes it, so that "6,37" is no
            // longer pending when the focus moves to the margin field.
            if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                editor && grid->viewport()->isAncestorOf(editor))
                QTest::keyClick(editor, Qt::Key_Escape);
            // The typed figures stay with their change while the terms move around them.
            Type(&dialog, Self::kMarginEdit, QStringLiteral("2.5"));
            Type(&dialog, Self::kMarginEdit, QStringLiteral("2.25"));
            QCOMPARE(Cell(grid, 2, Self::kLenderRateColumn), QStringLiteral("6.375"));
        });
    }

    void indexHistoryChosenWithBrowse() {
        ScriptedFiles files;
        // The answer must be waiting before Browse is clicked, as it stands in for the user's
        // choice in the file dialog.
        files.answers = {QStringLiteral(QM_TEST_DATA "/index_history.csv")};
        Self dialog(Loan(216000.0, 3.0, false), nullptr);
        RunModal(dialog, [&] {
            QVERIFY(!Enabled(&dialog, Self::kBrowse));
            Pick(&dialog, Self::kHistoryMode);
            QCOMPARE(ControlText(&dialog, arm::kProblem),
                     QStringLiteral("Choose the file of your index history first."));
            Click(&dialog, Self::kBrowse);
            const TVbxSpreadSheet* grid = dialog.ChangeGrid();
            // The loan starts on 01/01/2001, so payment 61 is that of 01/01/2006, and its index
            // figure is the one for 45 days earlier, 11/17/2005.
            QCOMPARE(Cell(grid, 1, 2), QStringLiteral("11/17/2005"));
            // 4.0625 lies exactly halfway between 4.000 and 4.125, so this row also proves that
            // rounding to the nearest 0.125 takes a tie upwards.
            QCOMPARE(Cell(grid, 1, 4), QStringLiteral("4.0625%"));
            QCOMPARE(Cell(grid, 1, kRateColumn), QStringLiteral("4.125%"));
            QCOMPARE(Cell(grid, 2, kPaymentColumn), QStringLiteral("$1,244.51"));
            // The same 45 days put payment 85 at 11/17/2007, one day inside the file, and payment
            // 97 at 11/17/2008, past its end. A late gap is only noted and filled with the last
            // value, while the early gap below is a problem.
            QCOMPARE(ControlText(&dialog, arm::kIndexNote),
                     QStringLiteral("Your index history ends on 11/18/2007; the changes from payment 97 on use its "
                                    "last value."));
            // A change the file does not reach back to.
            Type(&dialog, Self::kFirstChangeEdit, QStringLiteral("49"));
            QVERIFY(ControlText(&dialog, arm::kProblem)
                        .startsWith(QStringLiteral("The change with payment 49 takes the index figure of 11/17/2004")));
        });
        // One request in all: typing another first change uses the file already read and does not
        // ask for it again.
        QCOMPARE(files.requests.size(), std::size_t(1));
    }

    void badInputIsPointedOut() {
        ScriptedMessages messages;
        Self dialog(Loan(80000.0, 9.5, true), nullptr);
        RunModal(dialog, [&] {
            Pick(&dialog, Self::kLifetimeMaxMode);
            Type(&dialog, Self::kLifetimeMaxEdit, QStringLiteral("8"));
            Type(&dialog, Self::kFloorEdit, QStringLiteral("9"));
            QCOMPARE(ControlText(&dialog, arm::kProblem),
                     QStringLiteral("The floor (9.000%) is above the lifetime highest rate (8.000%), so no rate could "
                                    "keep to both. Check the floor and the lifetime limit."));
            // Terms that contradict each other empty the change grid, so no figures from the
            // earlier terms stay beside the message.
            QCOMPARE(dialog.ChangeGrid()->MaxRows(), 0);
            Click(&dialog, Self::kApply);
            QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Cannot Apply")});
            // Apply is refused, the dialog stays open and the focus goes to the field at fault.
            QCOMPARE(ControlId(QApplication::focusWidget()), int(Self::kFloorEdit));
            Type(&dialog, Self::kFloorEdit, QStringLiteral("2.25"));
            // With the floor back at 2.25 the problem is gone, although the lifetime highest rate
            // of 8 is below the loan's present 9.5; that alone is accepted.
            QCOMPARE(ControlText(&dialog, arm::kProblem), QString());

            // First change bounds the wrong way round.
            Pick(&dialog, Self::kFirstBoundsMode);
            QVERIFY(!Enabled(&dialog, Self::kFirstCapEdit));
            Type(&dialog, Self::kFirstMinEdit, QStringLiteral("6"));
            Type(&dialog, Self::kFirstMaxEdit, QStringLiteral("5"));
            QCOMPARE(ControlText(&dialog, arm::kProblem),
                     QStringLiteral("The first change's lowest rate (6.000%) is above its highest rate (5.000%)."));
            Type(&dialog, Self::kFirstMinEdit, QStringLiteral("4"));

            // A decimal comma is never read as another number.
            messages.shown.clear();
            // Emptying the list first lets the count below prove that this one Apply shows exactly
            // one message, which quotes the text as typed.
            Type(&dialog, Self::kMarginEdit, QStringLiteral("2,25"));
            Click(&dialog, Self::kApply);
            QCOMPARE(messages.shown.size(), std::size_t(1));
            QVERIFY2(messages.shown[0].text.contains(QStringLiteral("2,25")), qPrintable(messages.shown[0].text));
            QCOMPARE(ControlId(QApplication::focusWidget()), int(Self::kMarginEdit));
        });
        // Read after the dialog has closed: neither refused Apply left any rate in the result.
        QCOMPARE(dialog.Result().RateByPayment, Loan(80000.0, 9.5, true).RateByPayment);
    }

    void twoWeeklyMortgageCountsItsPayments() {
        Mortgage m = Loan(120000.0, 6.75, false);
        // 650 payments at 26 a year make 25 years. Loan worked out its schedule for monthly
        // payments, so it must be computed again after these two fields change.
        m.PaymentsPerYear = 26;
        m.NumberPayments = 650;
        ComputeSchedule(m);
        Self dialog(m, nullptr);
        RunModal(dialog, [&] {
            // The starting terms follow the payments per year: five years are 130 payments, so the
            // first change is 131 and the next, 26 later, is 157. The worst rate there is 6.75 + 2
            // + 2 = 10.75, still under the lifetime 11.75.
            QCOMPARE(ControlText(&dialog, Self::kFirstChangeEdit), QStringLiteral("131"));
            QCOMPARE(ControlText(&dialog, Self::kEveryEdit), QStringLiteral("26"));
            Pick(&dialog, Self::kWorstMode);
            QCOMPARE(Cell(dialog.ChangeGrid(), 2, 0), QStringLiteral("157"));
            QCOMPARE(Cell(dialog.ChangeGrid(), 2, kRateColumn), QStringLiteral("10.750%"));
            QCOMPARE(Cell(dialog.RangeGrid(), 2, 0), QStringLiteral("6"));
        });
    }

    void theCommandStoresOnApplyAndCancelChangesNothing() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        qmApp app;
        SDIDecFrame* frame = app.InitMainWindow();
        frame->show();
        const Mortgage before = CurrentMortgage();
        const QString title = frame->windowTitle();

        // Set up before the command runs, because RunCommand returns only when the modal dialog
        // has closed. The worst case is picked first so that Cancel has a real change to discard.
        WhenOpen<Self>([](Self& dialog) {
            Pick(&dialog, Self::kWorstMode);
            Click(&dialog, ctl::kCancel);
        });
        app.RunCommand(cmd::kAdjustableRate);
        QCOMPARE(CurrentMortgage().RateByPayment, before.RateByPayment);
        QCOMPARE(frame->windowTitle(), title);

        // One answer for each Apply below, in order: No keeps the dialog open with nothing stored,
        // Yes stores the rates and closes it.
        messages.answers = {Answer::No, Answer::Yes};
        WhenOpen<Self>([](Self& dialog) {
            Click(&dialog, Self::kApply);  // No: the dialog stays
            QVERIFY(dialog.isVisible());
            Click(&dialog, Self::kApply);
        });
        app.RunCommand(cmd::kAdjustableRate);
        QCOMPARE(messages.Captions(),
                 (QStringList{QStringLiteral("Apply Adjustable Rates?"), QStringLiteral("Apply Adjustable Rates?")}));
        QVERIFY2(messages.shown[0].text.contains(QStringLiteral("7.500% from payment 61, 6.250% from payment 73.")),
                 qPrintable(messages.shown[0].text));
        // Index 59 is payment 60, the last before the first change, and must keep its rate. Index
        // 60 is payment 61, where 7.5 begins, and index 72 is payment 73, where 6.25 begins.
        QCOMPARE(CurrentMortgage().RateByPayment[59], before.RateByPayment[59]);
        QCOMPARE(CurrentMortgage().RateByPayment[60], 7.5);
        QCOMPARE(CurrentMortgage().RateByPayment[72], 6.25);
        QCOMPARE(frame->windowTitle(), title + QString::fromLatin1(kChangedMark));
    }
};

// Creates the application the widgets need and runs the private slots. The moc include after it is
// required because a class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(AdjustableRateDialogTest)
#include "adjustable_rate_dialog_test.moc"
