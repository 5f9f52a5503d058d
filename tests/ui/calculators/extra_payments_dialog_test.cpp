// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Extra Payments run modally with keys and clicks, alone and from the main window's command.
#include "ui/calculators/extra_payments_dialog.h"

#include <QAccessible>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "core/engine/amortization.h"
#include "dialog_driving.h"
#include "reading_rules.h"
#include "ui/output/output_dialog.h"
#include "ui/services/state.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui/widgets/grid.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// A figure's control id is the id of its column's payment figure plus a row offset. The as-is
// column uses the same offsets on extra::kAsIsPayment, so a row constant serves both columns.
constexpr int kWithPayoffDate = extra::kWithPayment + extra::kRowPayoffDate;
constexpr int kWithPayoffPayment = extra::kWithPayment + extra::kRowPayoffPayment;

// Rows and columns count from 1 here and in TypeCell, but from 0 in the model. Tests that call
// Model()->index directly pass one less: index(1, ...) is the cell read back as Cell(grid, 2,
// ...).
QString Cell(const TVbxSpreadSheet* grid, int row, int col) {
    return QString::fromStdString(grid->CellText(row, col));
}

// Types a value into a cell of the lump-sum grid, as a user does: select it, type, Enter.
void TypeCell(TVbxSpreadSheet* grid, int row, int col, const QString& text) {
    // The grid needs the focus and the right current cell before the first key, because that key
    // is what opens the editor.
    grid->setFocus();
    grid->setCurrentIndex(grid->Model()->index(row - 1, col - 1));
    // Only the first character goes to the grid. For "10000" the grid gets "1" and opens an
    // editor, which then receives "0000".
    QTest::keyClicks(grid, text.left(1));
    // The editor is found through the focus, then checked to lie inside the grid's viewport, so
    // that a line edit elsewhere in the dialog is not typed into by mistake.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && grid->viewport()->isAncestorOf(editor));
    QTest::keyClicks(editor, text.mid(1));
    // Return commits the value. If the dialog refuses it the editor may stay open, so callers that
    // type a bad value send Escape afterwards.
    QTest::keyClick(editor, Qt::Key_Return);
}

}  // namespace

// Each slot builds its own dialog on a computed mortgage, except the command test, which gets it
// from the main window. Most then work it from a script inside the modal loop and compare the text
// on the controls. Tests that expect message boxes hold a ScriptedMessages, which records captions
// and texts and supplies the answers. The money figures are tied to ComputedNewMortgage: change
// that mortgage and they all have to be worked out again.
class ExtraPaymentsDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls init() before each test slot, so state left by one test does not carry over
    // into the next.
    void init() { ResetState(); }

    // One dialog stays open throughout, so the inputs add up: each block below starts from the
    // values typed by the one before. No button is pressed before a figure is read, which shows
    // that typing alone updates the results.
    void resultsFollowTheInputs() {
        ScriptedMessages messages;
        const Mortgage m = ComputedNewMortgage();
        ExtraPayments dialog(m, nullptr);
        RunModal(dialog, [&] {
            QCOMPARE(ControlText(&dialog, extra::kAsIsPayment + extra::kRowTotalInterest),
                     QStringLiteral("$162,171.64"));
            // With no extra typed yet the loan runs its full 360 payments, so the column with the
            // extra ends on the last scheduled date.
            QCOMPARE(ControlText(&dialog, kWithPayoffDate), QStringLiteral("02/01/2025"));
            QCOMPARE(ControlText(&dialog, ExtraPayments::kToEdit), QStringLiteral("360"));

            Type(&dialog, ExtraPayments::kAmountEdit, QStringLiteral("100"));
            QCOMPARE(ControlText(&dialog, kWithPayoffDate), QStringLiteral("03/01/2013"));
            QCOMPARE(ControlText(&dialog, extra::kInterestSaved), QStringLiteral("$74,783.17"));
            // From 03/01/2013 to 02/01/2025 is 143 months, or 11 years 11 months. That leaves 360
            // - 143 = 217 payments, the number the print and apply tests expect.
            QCOMPARE(ControlText(&dialog, extra::kSooner), QStringLiteral("Paid off 11 years 11 months sooner"));
            const QString description = dialog.Chart()->accessibleDescription();
            QVERIFY2(description.contains(QStringLiteral("02/01/2025")) &&
                         description.contains(QStringLiteral("03/01/2013")) &&
                         description.contains(QStringLiteral("$74,783.17")),
                     qPrintable(description));
            // Asks the accessibility interface as well as the widget property, since a screen
            // reader reads the interface.
            QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(dialog.Chart());
            QVERIFY(chart);
            QCOMPARE(chart->text(QAccessible::Description), description);

            // Once a year from payment 12 instead.
            Type(&dialog, ExtraPayments::kAmountEdit, QStringLiteral("1200"));
            Type(&dialog, ExtraPayments::kFromEdit, QStringLiteral("12"));
            Type(&dialog, ExtraPayments::kEveryEdit, QStringLiteral("12"));
            // 1,200 once a year is the same yearly sum as 100 a month but arrives later in each
            // year, so the loan ends at payment 221 instead of 217.
            QCOMPARE(ControlText(&dialog, kWithPayoffPayment), QStringLiteral("221"));

            // A first payment after the last: the line under the results says so.
            Type(&dialog, ExtraPayments::kFromEdit, QStringLiteral("300"));
            Type(&dialog, ExtraPayments::kToEdit, QStringLiteral("12"));
            QCOMPARE(ControlText(&dialog, extra::kProblem),
                     QStringLiteral("The first payment (300) comes after the last payment (12). Choose a first payment "
                                    "at or before the last one."));
            // While the inputs contradict each other the figures go blank, so results of the
            // earlier, valid inputs are not left standing beside the problem.
            QCOMPARE(ControlText(&dialog, kWithPayoffDate), QString());
            // Apply refuses it with the same words and leaves the dialog open.
            Click(&dialog, ExtraPayments::kApply);
            // Comparing the whole list also shows that no confirmation was asked: the refusal is
            // the only box so far.
            QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Cannot Apply")});
            QVERIFY(dialog.isVisible());
            SaveShot(dialog, QStringLiteral("26001_extra_payments_problem"));
        });
        // Neither the typing nor the refused Apply may reach the mortgage handed back, so its
        // extras must equal those the dialog was given.
        QCOMPARE(dialog.AppliedMortgage().ExtraPrincipalByPayment, m.ExtraPrincipalByPayment);
    }

    // Every letter that moves the focus or presses a button is the only one of its kind.
    void keyboardLettersAreUnique() {
        ExtraPayments dialog(ComputedNewMortgage(), nullptr);
        QStringList letters;
        // Collects the letter after the first "&", in lower case so that "&P" and "&p" count as a
        // clash. A doubled "&&" stands for a plain ampersand in Qt and gives no letter.
        const auto take = [&](const QString& text) {
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            if (at >= 0 && at + 1 < text.size() && text[at + 1] != QLatin1Char('&')) letters << text[at + 1].toLower();
        };
        // A label's letter moves the focus only if the label has a buddy, so the others are passed
        // over. Likewise, a group box below counts only when it can be checked.
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->buddy()) take(label->text());
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) take(button->text());
        for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())
            if (group->isCheckable()) take(group->title());
        QStringList unique = letters;
        unique.removeDuplicates();
        QCOMPARE(letters.size(), unique.size());
        // Without a lower limit the comparison above would also pass on an empty list, for example
        // if the controls were no longer found.
        QVERIFY(letters.size() >= 14);
    }

    void printSendsResultsAndBalances() {
        ExtraPayments dialog(ComputedNewMortgage(), nullptr);
        // Declared outside the script because the output dialog's driver fills it and the checks
        // run after both dialogs have closed.
        std::vector<std::string> lines;
        RunModal(dialog, [&] {
            Type(&dialog, ExtraPayments::kAmountEdit, QStringLiteral("100"));
            // Queued before the click, so that the driver is already waiting when Print opens the
            // output dialog.
            WhenOpen<OutputPCF>([&](OutputPCF& output) { lines = output.Lines(); });
            Click(&dialog, ctl::kPrint);
        });
        // Also guards the lines[0] below against an empty listing.
        QVERIFY(lines.size() > 370);
        QCOMPARE(QString::fromStdString(lines[0]), QStringLiteral("What paying extra buys"));
        QVERIFY(std::find(lines.begin(), lines.end(), "Interest saved: $74,783.17") != lines.end());
        // Payment 217 is the payoff with 100 extra, so the last column has reached zero while the
        // balance without the extra is still $57,458.90.
        QVERIFY(std::find(lines.begin(), lines.end(), "   217  03/01/2013      $57,458.90           $0.00") !=
                lines.end());
    }

    void lumpSumsTypedPastedAndUndone() {
        ScriptedMessages messages;
        ExtraPayments dialog(ComputedNewMortgage(), nullptr);
        RunModal(dialog, [&] {
            TVbxSpreadSheet* grid = dialog.LumpGrid();
            // A decimal comma is refused with the cell's message, not read as 12,345.
            TypeCell(grid, 1, ExtraPayments::kLumpAmountColumn, QStringLiteral("123,45"));
            QVERIFY(!messages.shown.empty());
            QCOMPARE(messages.shown.back().text, QStringLiteral("\"123,45\" for lump sum 1 is not a number."));
            // Escape is sent only while an editor inside the grid has the focus. Sent to the
            // dialog itself, it would close it and end the script's work early.
            if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                editor && grid->viewport()->isAncestorOf(editor))
                QTest::keyClick(editor, Qt::Key_Escape);
            QCOMPARE(Cell(grid, 1, ExtraPayments::kLumpAmountColumn), QString());
            // Cleared because the paste refused further down is compared with a list of exactly
            // one caption.
            messages.shown.clear();
            TypeCell(grid, 1, ExtraPayments::kLumpAmountColumn, QStringLiteral("10000"));
            TypeCell(grid, 1, ExtraPayments::kLumpPaymentColumn, QStringLiteral("12"));
            // The grid formats the amount with a leading space, thousands separators and two
            // decimals, so the expected text needs that space.
            QCOMPARE(Cell(grid, 1, ExtraPayments::kLumpAmountColumn), QStringLiteral(" 10,000.00"));
            // 10,000 paid with payment 12 ends the loan at payment 228 instead of 360.
            QCOMPARE(ControlText(&dialog, kWithPayoffPayment), QStringLiteral("228"));

            // The recast keeps the term and lowers the payment from payment 13.
            QTest::mouseClick(qobject_cast<QAbstractButton*>(FindControl(&dialog, ExtraPayments::kRecast)),
                              Qt::LeftButton);
            QCOMPARE(ControlText(&dialog, extra::kWithPayment + extra::kRowPaymentAfterRecast),
                     QStringLiteral("$587.41 from payment 13"));
            QCOMPARE(ControlText(&dialog, extra::kInterestSaved), QStringLiteral("$19,686.73"));
            // Goes back to the shortened loan that ends at payment 228. The last check in this
            // test puts a lump sum at payment 300 and expects it to fall after the payoff, which
            // it would not do with the term kept.
            QTest::mouseClick(qobject_cast<QAbstractButton*>(FindControl(&dialog, ExtraPayments::kKeepPayment)),
                              Qt::LeftButton);

            // A column pasted from a spreadsheet fills the rows below; Ctrl+Z takes it back.
            grid->setFocus();
            grid->setCurrentIndex(grid->Model()->index(1, ExtraPayments::kLumpAmountColumn - 1));
            // The text carries a currency sign, thousands separators and Windows line ends on
            // purpose: the paste has to read all three. Its two values go to rows 2 and 3, below
            // the 10,000 already in row 1.
            QGuiApplication::clipboard()->setText(QStringLiteral("$1,000.00\r\n2,500\r\n"));
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(Cell(grid, 3, ExtraPayments::kLumpAmountColumn), QStringLiteral(" 2,500.00"));
            grid->setCurrentIndex(grid->Model()->index(1, ExtraPayments::kLumpPaymentColumn - 1));
            QGuiApplication::clipboard()->setText(QStringLiteral("24\n36\n"));
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            // 10,000 + 1,000 + 2,500: lump sums count once they have both an amount and a payment.
            QCOMPARE(dialog.Figures().WithExtra.TotalExtra, 13500.0);
            QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
            // The amounts pasted before are still there, so rows 2 and 3 now lack a payment. The
            // blank is treated as payment 0, which the message below reports for the first of
            // them.
            QCOMPARE(Cell(grid, 2, ExtraPayments::kLumpPaymentColumn), QString());
            // An amount without its payment is pointed out.
            QCOMPARE(ControlText(&dialog, extra::kProblem),
                     QStringLiteral("The lump sum of $1,000.00 is set for payment 0, but the payment must be between 1 "
                                    "and 360."));
            // A paste is one undo step. The first Ctrl+Z took back the payment column and this one
            // takes back both amounts, which leaves only the 10,000 of row 1.
            QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(Cell(grid, 2, ExtraPayments::kLumpAmountColumn), QString());
            QCOMPARE(dialog.Figures().WithExtra.TotalExtra, 10000.0);

            // Six values do not fit the five rows: nothing is pasted.
            grid->setCurrentIndex(grid->Model()->index(0, ExtraPayments::kLumpAmountColumn - 1));
            QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n3\n4\n5\n6\n"));
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Too Many Values!")});
            // The paste starts at row 1, so filling as many rows as fit would have put 1 here. The
            // old amount shows that the size is checked before anything is written.
            QCOMPARE(Cell(grid, 1, ExtraPayments::kLumpAmountColumn), QStringLiteral(" 10,000.00"));

            // A lump sum after the payoff with the extra is pointed out.
            TypeCell(grid, 4, ExtraPayments::kLumpAmountColumn, QStringLiteral("500"));
            // Payment 300 lies within the 360 scheduled payments but after the payoff at 228, so
            // the number itself is valid and only the shortened loan makes it too late.
            TypeCell(grid, 4, ExtraPayments::kLumpPaymentColumn, QStringLiteral("300"));
            QVERIFY(ControlText(&dialog, extra::kProblem)
                        .startsWith(QStringLiteral("The lump sum of $500.00 at payment 300")));
            SaveShot(dialog, QStringLiteral("26001_extra_payments"));
        });
    }

    // The reading table, typed into the extra amount: a plain number is read; a negative, "1e3"
    // or a decimal comma is refused at once under the results, with no figure worked from it,
    // and Apply refuses it in a box.
    void amountIsReadByTheOneRule() {
        ScriptedMessages messages;
        ExtraPayments dialog(ComputedNewMortgage(), nullptr);
        RunModal(dialog, [&] {
            // The cases and their expected faults come from the shared table, so a rule added
            // there is tested here too, provided its fault is one of the three handled below.
            for (const reading::Rule& rule : reading::kRules) {
                const QString typed = QString::fromLatin1(rule.text);
                Type(&dialog, ExtraPayments::kAmountEdit, typed);
                const QString problem = ControlText(&dialog, extra::kProblem);
                switch (rule.fault) {
                    case NumberTextFault::None:
                        // For a number that is accepted, the check is only that the problem line
                        // does not name the typed text.
                        QVERIFY2(!problem.contains(typed), qPrintable(typed + ": " + problem));
                        break;
                    case NumberTextFault::Negative:
                        QCOMPARE(problem, QStringLiteral("The value typed, %1, must not be negative.").arg(typed));
                        // A blank payoff date shows that the schedule was not worked from the part
                        // of the text that could be read.
                        QCOMPARE(ControlText(&dialog, kWithPayoffDate), QString());
                        break;
                    case NumberTextFault::NotANumber:
                        QVERIFY2(problem.startsWith(QStringLiteral("Error in the extra amount (%1).").arg(typed)),
                                 qPrintable(problem));
                        QCOMPARE(ControlText(&dialog, kWithPayoffDate), QString());
                        break;
                }
            }
            // "4,5" shows no figures for $4.00, and Apply names it.
            Type(&dialog, ExtraPayments::kAmountEdit, QStringLiteral("4,5"));
            QCOMPARE(ControlText(&dialog, kWithPayoffDate), QString());
            QCOMPARE(ControlText(&dialog, extra::kInterestSaved), QString());
            Type(&dialog, ExtraPayments::kAmountEdit, QStringLiteral("-5"));
            Click(&dialog, ExtraPayments::kApply);
            // The list is not cleared after the loop, so a single caption also proves that the
            // faulty values typed earlier raised no box. Only Apply does.
            QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Bad Number!")});
            QCOMPARE(messages.shown.back().text, QStringLiteral("The value typed, -5, must not be negative."));
            // After the refusal the focus is back in the field at fault, ready for the value to be
            // retyped.
            QCOMPARE(QApplication::focusWidget(), FindControl(&dialog, ExtraPayments::kAmountEdit));
            QVERIFY(dialog.isVisible());
        });
    }

    // A lump sum above the balance is cut to it, and the line under the results says so; a
    // recast on a mortgage that already pays extra says it ends later.
    void sentencesSayWhatHappened() {
        ExtraPayments dialog(ComputedNewMortgage(), nullptr);
        RunModal(dialog, [&] {
            TVbxSpreadSheet* grid = dialog.LumpGrid();
            TypeCell(grid, 1, ExtraPayments::kLumpAmountColumn, QStringLiteral("100000"));
            TypeCell(grid, 1, ExtraPayments::kLumpPaymentColumn, QStringLiteral("7"));
            // The total shows what is really paid, $79,759.19, and not the 100,000 typed.
            QCOMPARE(ControlText(&dialog, extra::kWithPayment + extra::kRowTotalExtra), QStringLiteral("$79,759.19"));
            QCOMPARE(ControlText(&dialog, extra::kProblem),
                     QStringLiteral("The lump sum with payment 7 is more than is owed: $100,000.00 is cut to "
                                    "$79,759.19, what is left to pay."));
        });
        Mortgage extra100 = ComputedNewMortgage();
        std::fill(extra100.ExtraPrincipalByPayment.begin(), extra100.ExtraPrincipalByPayment.end(), 100.0);
        // The extras were written straight into the mortgage, so its schedule has to be computed
        // again before the dialog takes it as the starting point.
        ComputeSchedule(extra100);
        ExtraPayments later(extra100, nullptr);
        RunModal(later, [&] {
            TVbxSpreadSheet* grid = later.LumpGrid();
            TypeCell(grid, 1, ExtraPayments::kLumpAmountColumn, QStringLiteral("5157.83"));
            TypeCell(grid, 1, ExtraPayments::kLumpPaymentColumn, QStringLiteral("32"));
            QTest::mouseClick(qobject_cast<QAbstractButton*>(FindControl(&later, ExtraPayments::kRecast)),
                              Qt::LeftButton);
            // This mortgage already pays 100 extra and ends at payment 217. The recast lowers the
            // payment, so it now ends at 231, 14 payments or 1 year 2 months later.
            QCOMPARE(ControlText(&later, kWithPayoffPayment), QStringLiteral("231"));
            // Interest saved goes negative when the change costs money. The sentence below gives
            // the same amount without its sign, as more interest.
            QCOMPARE(ControlText(&later, extra::kInterestSaved), QStringLiteral("-$894.41"));
            QCOMPARE(ControlText(&later, extra::kSooner),
                     QStringLiteral("Paid off 1 year 2 months later; $894.41 more interest"));
        });
    }

    // A refused cell is named by its row, as a paste of it is; a block goes in as a block; Del
    // empties a cell and Ctrl+Z brings it back.
    void lumpGridRefusesPastesAndClearsLikeTheOtherGrids() {
        ScriptedMessages messages;
        ExtraPayments dialog(ComputedNewMortgage(), nullptr);
        RunModal(dialog, [&] {
            TVbxSpreadSheet* grid = dialog.LumpGrid();
            // Types one bad value and checks all that should follow: exactly one box, its text,
            // and a cell that is still empty once the editor is left. Clearing the messages first
            // makes shown[0] belong to this attempt.
            const auto refused = [&](int row, int col, const QString& typed, const QString& text) {
                messages.shown.clear();
                TypeCell(grid, row, col, typed);
                QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Bad Number!")});
                QCOMPARE(messages.shown[0].text, text);
                if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    editor && grid->viewport()->isAncestorOf(editor))
                    QTest::keyClick(editor, Qt::Key_Escape);
                QCOMPARE(Cell(grid, row, col), QString());
            };
            // All digits, yet refused: the amount column has an upper limit and reports a value
            // beyond it in the same words as text that is no number.
            refused(3, ExtraPayments::kLumpAmountColumn, QStringLiteral("1000000000"),
                    QStringLiteral("\"1000000000\" for lump sum 3 is not a number."));
            // 12.5 would do as an amount but not in this column, which holds the number of a
            // payment.
            refused(2, ExtraPayments::kLumpPaymentColumn, QStringLiteral("12.5"),
                    QStringLiteral("\"12.5\" for lump sum 2 is not a number."));

            messages.shown.clear();
            grid->setFocus();
            grid->setCurrentIndex(grid->Model()->index(0, ExtraPayments::kLumpAmountColumn - 1));
            // Tabs part the columns and line ends the rows, so this is a block of two rows by two
            // columns: 10,000 with payment 12 and 5,000 with payment 24.
            QGuiApplication::clipboard()->setText(QStringLiteral("10000\t12\n5000\t24\n"));
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(messages.Captions(), QStringList());
            QCOMPARE(Cell(grid, 1, ExtraPayments::kLumpAmountColumn), QStringLiteral(" 10,000.00"));
            QCOMPARE(Cell(grid, 1, ExtraPayments::kLumpPaymentColumn), QStringLiteral("12"));
            QCOMPARE(Cell(grid, 2, ExtraPayments::kLumpAmountColumn), QStringLiteral(" 5,000.00"));
            QCOMPARE(Cell(grid, 2, ExtraPayments::kLumpPaymentColumn), QStringLiteral("24"));
            QCOMPARE(dialog.Figures().WithExtra.TotalExtra, 15000.0);
            // From the payment column the block has one column to go to: nothing is pasted.
            grid->setCurrentIndex(grid->Model()->index(3, ExtraPayments::kLumpPaymentColumn - 1));
            // The clipboard still holds the block from above. Rows 4 and 5 would take its two
            // rows, so the missing second column is what makes it too large.
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Too Many Values!")});
            QCOMPARE(Cell(grid, 4, ExtraPayments::kLumpPaymentColumn), QString());

            grid->setCurrentIndex(grid->Model()->index(1, ExtraPayments::kLumpAmountColumn - 1));
            // Del goes to the grid with no editor open, so it empties the current cell. Payment 24
            // stays in its column but has no amount, and the total drops to the 10,000 of row 1.
            QTest::keyClick(grid, Qt::Key_Delete);
            QCOMPARE(Cell(grid, 2, ExtraPayments::kLumpAmountColumn), QString());
            QCOMPARE(dialog.Figures().WithExtra.TotalExtra, 10000.0);
            QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(Cell(grid, 2, ExtraPayments::kLumpAmountColumn), QStringLiteral(" 5,000.00"));
            QCOMPARE(dialog.Figures().WithExtra.TotalExtra, 15000.0);
        });
    }

    // On the smallest screen the form scrolls, and every control Tab reaches is brought into
    // view; where the screen has room the dialog opens showing the whole form.
    void theFocusedControlIsScrolledIntoView() {
        ExtraPayments dialog(ComputedNewMortgage(), nullptr);
        auto* scroll = dialog.findChild<QScrollArea*>();
        QVERIFY(scroll);
        // Taken before the dialog is run, so it is the size the dialog chose for itself and not
        // the one set further down.
        const QSize opened = dialog.size();
        QStringList hidden;
        int reached = 0;
        RunModal(dialog, [&] {
            const QRect room = dialog.screen()->availableGeometry();
            if (opened.height() < room.height() - 48) QVERIFY(!scroll->verticalScrollBar()->isVisible());
            // Qt disables the contents of an unchecked group box, and Tab skips disabled fields.
            // Checking the box brings the insurance fields into the round.
            qobject_cast<QGroupBox*>(FindControl(&dialog, ExtraPayments::kInsurance))->setChecked(true);
            // At least 600 by 400 and at most 620 by 440, whatever the layout asks for: a hint of
            // 610 by 500 gives 610 by 440.
            dialog.resize(dialog.minimumSizeHint().expandedTo(QSize(600, 400)).boundedTo(QSize(620, 440)));
            QCoreApplication::processEvents();
            // If the form fitted whole there would be nothing to scroll, and the checks below
            // would pass without testing anything.
            QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
            // Counts a visit when the focus is inside the scrolled form and ignores controls
            // outside it. A control not fully in view is noted with the key that led to it, not
            // failed at once, so the final comparison lists all of them.
            const auto check = [&](const QString& how) {
                QCoreApplication::processEvents();
                QWidget* focused = QApplication::focusWidget();
                if (!focused || !scroll->widget()->isAncestorOf(focused)) return;
                ++reached;
                // Mapped to the viewport, so the rectangle reflects the current scroll position
                // and can be compared directly with the visible area.
                const QRect shown(focused->mapTo(scroll->viewport(), QPoint(0, 0)), focused->size());
                if (!scroll->viewport()->rect().contains(shown))
                    hidden << how + QStringLiteral(": ") + focused->objectName();
            };
            // Each field's letter, from the last field backwards, then Tab through the form.
            QList<const QLabel*> labels;
            // Prepending reverses the order of the children, so the first letter pressed is the
            // last field's, which makes the form scroll far down and then work its way up.
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                if (label->buddy() && label->text().contains(QLatin1Char('&'))) labels.prepend(label);
            for (const QLabel* label : labels) {
                const QChar letter = label->text()[label->text().indexOf(QLatin1Char('&')) + 1].toLower();
                QTest::keyClick(QApplication::focusWidget(), letter.toLatin1(), Qt::AltModifier);
                check(QStringLiteral("Alt+") + letter);
            }
            FindControl(&dialog, ExtraPayments::kAmountEdit)->setFocus();
            for (int k = 0; k < 40; ++k) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                check(QStringLiteral("Tab"));
            }
        });
        // Counts visits, not different controls. It makes sure that the empty list below does not
        // come from a focus that never entered the form.
        QVERIFY(reached >= 8);
        QCOMPARE(hidden, QStringList());
    }

    // What a screen reader is told: how to leave the lump-sum grid and which column a figure
    // stands in (its name follows the figure); an Alt letter nothing takes is not typed.
    void screenReaderHearsTheColumnsAndTheWayOutOfTheGrid() {
        ExtraPayments dialog(ComputedNewMortgage(), nullptr);
        // Filled while the dialog is open and compared after it has closed.
        QString grid, withDate, asIsDate, typed;
        RunModal(dialog, [&] {
            grid = QAccessible::queryAccessibleInterface(dialog.LumpGrid())->text(QAccessible::Description);
            Type(&dialog, ExtraPayments::kAmountEdit, QStringLiteral("100"));
            withDate =
                QAccessible::queryAccessibleInterface(FindControl(&dialog, kWithPayoffDate))->text(QAccessible::Name);
            asIsDate =
                QAccessible::queryAccessibleInterface(FindControl(&dialog, extra::kAsIsPayment + extra::kRowPayoffDate))
                    ->text(QAccessible::Name);

            // Gathers the letters of all labels, buttons and group boxes, whether or not they act
            // on anything, so the letter picked below is certainly free.
            QSet<QChar> used;
            for (const QWidget* w : dialog.findChildren<QWidget*>()) {
                QString text;
                if (const auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
                if (const auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
                if (const auto* group = qobject_cast<const QGroupBox*>(w)) text = group->title();
                if (const QChar letter = MnemonicLetter(text); !letter.isNull()) used.insert(letter);
            }
            char unused = 0;
            // Stops at the first free letter from a to z. If all are taken, unused stays 0 and the
            // check after the loop fails.
            for (char c = 'a'; c <= 'z' && !unused; ++c)
                if (!used.contains(QLatin1Char(c))) unused = c;
            QVERIFY(unused != 0);
            QWidget* amount = FindControl(&dialog, ExtraPayments::kAmountEdit);
            amount->setFocus();
            QTest::keyClick(amount, unused, Qt::AltModifier);
            typed = ControlText(&dialog, ExtraPayments::kAmountEdit);
        });
        QVERIFY2(grid.contains(QStringLiteral("Ctrl+Tab leaves the grid")), qPrintable(grid));
        QCOMPARE(withDate, QStringLiteral("Payoff date, With the extra: 03/01/2013"));
        QCOMPARE(asIsDate, QStringLiteral("02/01/2025"));
        QCOMPARE(typed, QStringLiteral("100"));
    }

    void applyConfirmsAndHandsBackTheExtra() {
        ScriptedMessages messages;
        const Mortgage m = ComputedNewMortgage();
        ExtraPayments dialog(m, nullptr);
        // The answers are used up in order: the first confirmation gets No and the second Yes.
        messages.answers = {Answer::No, Answer::Yes};
        const int result = RunModal(dialog, [&] {
            Type(&dialog, ExtraPayments::kAmountEdit, QStringLiteral("100"));
            Click(&dialog, ExtraPayments::kApply);  // No: the dialog stays
            QVERIFY(dialog.isVisible());
            Click(&dialog, ExtraPayments::kApply);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(messages.Captions(),
                 (QStringList{QStringLiteral("Apply Extra Payments?"), QStringLiteral("Apply Extra Payments?")}));
        // The range ends at the payoff, payment 217, and not at the 360 in the To field.
        QVERIFY2(messages.shown[0].text.contains(QStringLiteral("to payments 1 to 217 (03/01/1995 to 03/01/2013)")),
                 qPrintable(messages.shown[0].text));
        QCOMPARE(dialog.AppliedMortgage().ExtraPrincipalByPayment[0], 100.0);
        // The array counts from 0, so index 216 is payment 217, the last one with the extra, and
        // index 217 is the first without it.
        QCOMPARE(dialog.AppliedMortgage().ExtraPrincipalByPayment[216], 100.0);
        QCOMPARE(dialog.AppliedMortgage().ExtraPrincipalByPayment[217], 0.0);
    }

    void theCommandStoresOnApplyAndCancelChangesNothing() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        qmApp app;
        SDIDecFrame* frame = app.InitMainWindow();
        frame->show();
        // A copy, so the comparisons below still have the old values after the command has stored
        // new ones.
        const Mortgage before = CurrentMortgage();
        const QString title = frame->windowTitle();

        // The driver has to be queued before RunCommand, which opens the dialog.
        WhenOpen<ExtraPayments>([](ExtraPayments& dialog) {
            Type(&dialog, ExtraPayments::kAmountEdit, QStringLiteral("250"));
            Click(&dialog, ctl::kCancel);
        });
        app.RunCommand(cmd::kExtraPayments);
        QCOMPARE(CurrentMortgage().ExtraPrincipalByPayment, before.ExtraPrincipalByPayment);
        QCOMPARE(CurrentMortgage().TotalInterest, before.TotalInterest);
        // An unchanged title shows that Cancel did not mark the mortgage as changed. Apply,
        // further down, adds the mark to this same title.
        QCOMPARE(frame->windowTitle(), title);

        messages.answers = {Answer::Yes};
        WhenOpen<ExtraPayments>([](ExtraPayments& dialog) {
            Type(&dialog, ExtraPayments::kAmountEdit, QStringLiteral("100"));
            Click(&dialog, ExtraPayments::kApply);
        });
        app.RunCommand(cmd::kExtraPayments);
        QCOMPARE(CurrentMortgage().PaymentsPerYear, before.PaymentsPerYear);
        // The stored mortgage has been recomputed and not just given the extras: its payoff date
        // is already that of 100 extra a month.
        QCOMPARE(QString::fromStdString(FormatDate(CurrentMortgage().PayoffDate)), QStringLiteral("03/01/2013"));
        QCOMPARE(frame->windowTitle(), title + QString::fromLatin1(kChangedMark));
    }

    void twoWeeklyOnlyWhereItFits() {
        Mortgage changing = ComputedNewMortgage();
        // A locked rate would count as one interest rate and leave the two-weekly box on offer, so
        // it is switched off before the rates are made to differ.
        changing.LockedInterestRateActive = 0;
        // Index 60 is payment 61, so the rate changes after the first 60 payments.
        for (int i = 60; i < kMaxPayments; ++i) changing.RateByPayment[static_cast<std::size_t>(i)] = 7.25;
        ComputeSchedule(changing);
        {
            ExtraPayments dialog(changing, nullptr);
            RunModal(dialog, [&] {
                QVERIFY(!Enabled(&dialog, ExtraPayments::kTwoWeekly));
                QCOMPARE(ControlText(&dialog, ExtraPayments::kTwoWeeklyWhy),
                         QStringLiteral("Half the payment every two weeks is offered only for a mortgage with one "
                                        "interest rate (or a locked rate)."));
            });
        }
        ExtraPayments dialog(ComputedNewMortgage(), nullptr);
        RunModal(dialog, [&] {
            auto* box = qobject_cast<QCheckBox*>(FindControl(&dialog, ExtraPayments::kTwoWeekly));
            QVERIFY(box && box->isEnabled());
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            // With the box checked, this column shows the two-weekly payment in place of the
            // monthly one.
            QCOMPARE(ControlText(&dialog, extra::kWithPayment), QStringLiteral("$336.34"));
            QCOMPARE(ControlText(&dialog, kWithPayoffDate), QStringLiteral("06/08/2016"));
            // Insurance, off until asked for.
            auto* insurance = qobject_cast<QGroupBox*>(FindControl(&dialog, ExtraPayments::kInsurance));
            QVERIFY(insurance && !insurance->isChecked());
            insurance->setChecked(true);
            // The home value decides from which payment on the insurance can be questioned, and so
            // how many premiums are paid.
            Type(&dialog, ExtraPayments::kHomeValueEdit, QStringLiteral("85000"));
            QCOMPARE(ControlText(&dialog, extra::kAsIsAskAfter), QStringLiteral("After payment 156 (02/01/2008)"));
            // 156 premiums of $33.33 make $5,199.48.
            QCOMPARE(ControlText(&dialog, extra::kAsIsPremiums), QStringLiteral("$5,199.48"));
            // Two-weekly: a 26th of the year's premium, paid until payment 190.
            QCOMPARE(ControlText(&dialog, extra::kPremium), QStringLiteral("$33.33 a payment ($15.38 two-weekly)"));
            QCOMPARE(ControlText(&dialog, extra::kWithAskAfter),
                     QStringLiteral("After two-weekly payment 190 (05/15/2002)"));
            // 190 two-weekly premiums of $15.38 make $2,922.20.
            QCOMPARE(ControlText(&dialog, extra::kWithPremiums), QStringLiteral("$2,922.20"));
            SaveShot(dialog, QStringLiteral("26001_extra_payments_two_weekly"));
        });
    }
};

// Supplies main() with a QApplication, which widgets need, and runs the slots. The moc include
// after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ExtraPaymentsDialogTest)
#include "extra_payments_dialog_test.moc"
