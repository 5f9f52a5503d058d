// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/reports/statement_match_dialog.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "core/editing/modify_mortgage.h"
#include "core/engine/amortization.h"
#include "core/files/mortgage_file.h"
#include "core/files/statement_lines.h"
#include "core/output/report_text.h"
#include "report_test_support.h"
#include "ui/output/output_dialog.h"
#include "ui/services/state.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui/widgets/grid.h"
#include "ui/widgets/grid_editing.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

using D = StatementMatchDialog;

// Works the statement dialog as a user would, with keys, clipboard, buttons and scripted answers,
// over the built-in mortgage or one that already holds statements. Lines typed, pasted or imported
// go into the grid; the dialog then fills in the payment, schedule balance and drift beside them,
// rewrites its summary and lists explanations, and the tests read these back. Keys need a shown
// dialog with the focus, so this happens inside RunModal, and the resulting mortgage is checked
// after it returns. Rows and columns count from 1 here and in Cell, but from 0 in the model.
void SelectCell(TVbxSpreadSheet* grid, int row, int col) {
    grid->setFocus();
    grid->setCurrentIndex(grid->Model()->index(row - 1, col - 1));
}

// An item view places its cell editor inside the viewport, so a focused line edit counts only if
// it lies there. The result is null when no cell is being edited, and it goes stale once an editor
// closes, so the tests ask again for each step.
QLineEdit* CellEditor(const TVbxSpreadSheet* grid) {
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return editor && grid->viewport()->isAncestorOf(editor) ? editor : nullptr;
}

// The label carries the dialog's verdict on the lines as they stand: a prompt while there are
// none, the fault of a line that cannot be used, or how the statements compare with the schedule.
QString Summary(const QDialog& dialog) {
    return qobject_cast<QLabel*>(FindControl(&dialog, D::kSummaryId))->text();
}

// Statements of the built-in mortgage with an extra $500.00 at payment 14, as a bank exports them.
const QString kExtraRows = QStringLiteral("02/01/1997\t$78,419.20\r\n02/01/1998\t$77,769.03\r\n");

}  // namespace

class StatementMatchDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void typedAndPastedLinesAreExplainedAndApplied() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        messages.answers = {Answer::Yes};
        D dialog(ComputedNewMortgage(), nullptr);
        TVbxSpreadSheet* grid = dialog.Grid();
        const int result = RunModal(dialog, [&] {
            QCOMPARE(Summary(dialog), QStringLiteral("Type or paste the lines of your lender's statements: the date "
                                                     "and the balance after that payment."));
            QVERIFY(!Enabled(&dialog, D::kApplyId));
            // Typed: the date, Tab to the balance.
            SelectCell(grid, 1, D::kDate);
            // The first key goes to the grid and opens the editor, which then takes the rest. The
            // cell rewrites 2/1/1996 as 02/01/1996 once it is accepted.
            QTest::keyClick(grid, Qt::Key_2);
            QTest::keyClicks(CellEditor(grid), QStringLiteral("/1/1996"));
            QTest::keyClick(CellEditor(grid), Qt::Key_Tab);
            // Tab both accepts the date and moves on to the balance, so the next key can go
            // straight to the grid. The model's column counts from 0, hence the + 1.
            QCOMPARE(grid->currentIndex().column() + 1, int(D::kBalance));
            QCOMPARE(Summary(dialog), QStringLiteral("Line 1 has no balance."));
            // A decimal comma is refused with the line's message, not read as 7,841,920.
            QTest::keyClick(grid, Qt::Key_7);
            QTest::keyClicks(CellEditor(grid), QStringLiteral("8.419,20"));
            QTest::keyClick(CellEditor(grid), Qt::Key_Return);
            QVERIFY(!messages.shown.empty());
            QCOMPARE(messages.shown.back().text, QStringLiteral("Line 1: the balance \"78.419,20\" is not an amount of "
                                                                "money from $0.00 to $999,999,999.99."));
            messages.shown.clear();
            messages.answers = {Answer::Yes};  // the refusal took the answer meant for Apply
            // The editor may still be open with the refused text; Escape drops it, so that the
            // cell is empty for the second try.
            if (QLineEdit* editor = CellEditor(grid)) QTest::keyClick(editor, Qt::Key_Escape);
            QCOMPARE(Cell(grid, 1, D::kBalance), QString());
            SelectCell(grid, 1, D::kBalance);
            QTest::keyClick(grid, Qt::Key_7);
            QTest::keyClicks(CellEditor(grid), QStringLiteral("9,506.73"));
            QTest::keyClick(CellEditor(grid), Qt::Key_Return);
            QCOMPARE(Cell(grid, 1, D::kDate), QStringLiteral("02/01/1996"));
            QCOMPARE(Cell(grid, 1, D::kBalance), QStringLiteral("$79,506.73"));
            // The first payment is due 03/01/1995, so 02/01/1996 is the due date of payment 12.
            QCOMPARE(Cell(grid, 1, D::kPayment), QStringLiteral("12"));
            QCOMPARE(Summary(dialog), QStringLiteral("Your schedule matches every statement."));

            // Rows from a spreadsheet fill whole lines from the current one.
            SelectCell(grid, 2, D::kInterest);
            QGuiApplication::clipboard()->setText(kExtraRows);
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(Cell(grid, 2, D::kDate), QStringLiteral("02/01/1997"));
            QCOMPARE(Cell(grid, 3, D::kBalance), QStringLiteral("$77,769.03"));
            QCOMPARE(Cell(grid, 2, D::kSchedule), QStringLiteral("$78,964.50"));
            // Drift is the statement less the schedule: $78,419.20 - $78,964.50 = -$545.30. It is
            // more than the $500.00 paid because the extra also saved interest up to payment 24.
            QCOMPARE(Cell(grid, 2, D::kDrift), QStringLiteral("-$545.30"));
            QListWidget* list = dialog.Explanations();
            QCOMPARE(list->item(0)->text(), QStringLiteral("An extra principal payment of $500.00 with payment 14 "
                                                           "(04/01/1996) explains all 3 statements to the cent."));
            QVERIFY(Enabled(&dialog, D::kApplyId));
            // A lender's rule cannot be applied.
            list->setCurrentRow(1);
            QVERIFY(!Enabled(&dialog, D::kApplyId));
            list->setCurrentRow(0);

            // Ctrl+Z takes the paste back, and the match with it.
            QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(Cell(grid, 2, D::kDate), QString());
            QCOMPARE(list->count(), 0);
            SelectCell(grid, 2, D::kDate);
            // The clipboard still holds the two rows, so the same paste brings the explanations
            // back for Apply.
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(list->count(), 4);

            Click(&dialog, D::kApplyId);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // Only the question of Apply is left here, since the earlier refusal was cleared from the
        // record.
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Apply the Change")});
        QCOMPARE(messages.shown.front().text,
                 QStringLiteral("Change the extra principal of payment 14 (04/01/1996) to $500.00?  The schedule will "
                                "then match every statement, and the mortgage counts as changed."));
        const Mortgage& changed = dialog.Result();
        // The array counts from 0, so index 13 is payment 14.
        QCOMPARE(changed.ExtraPrincipalByPayment[13], 500.0);
        QCOMPARE(changed.Statements.size(), std::size_t(3));
        // Matching the result again tests the changed mortgage itself, not just what the dialog
        // said about it.
        QVERIFY(MatchStatements(changed, changed.Statements).Matches);
    }

    void refusedPastesAndLinesNameTheirRow() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        D dialog(ComputedNewMortgage(), nullptr);
        TVbxSpreadSheet* grid = dialog.Grid();
        RunModal(dialog, [&] {
            SelectCell(grid, 1, D::kDate);
            QGuiApplication::clipboard()->setText(QStringLiteral("02/01/1996\t79,506.73\n02/01/1997\tabout 78,000\n"));
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Cannot Paste Statement Lines")});
            QVERIFY2(messages.shown.back().text.contains(QStringLiteral("Row 2: the balance \"about 78,000\"")),
                     qPrintable(messages.shown.back().text));
            QCOMPARE(Cell(grid, 1, D::kDate), QString());

            // The same date twice, typed in two lines: named, and OK keeps the dialog open.
            for (int row : {1, 2}) {
                // Type enters a value without the keyboard and tells whether it was accepted. Each
                // value is fine by itself; only the two lines together break the rule of one line
                // for each date.
                QVERIFY(dialog.Editing()->Type(row, D::kDate, QStringLiteral("02/01/1996")));
                QVERIFY(dialog.Editing()->Type(row, D::kBalance, QStringLiteral("79506.73")));
            }
            QCOMPARE(Summary(dialog), QStringLiteral("Line 2 has the same date as line 1 (02/01/1996).  Each "
                                                     "statement line needs a date of its own."));
            // OK is held to the same rules as the summary: it reports the fault and does not
            // close, so lines that cannot be matched are not kept.
            Click(&dialog, ctl::kOk);
            QVERIFY(dialog.isVisible());
            QCOMPARE(messages.Captions().back(), QStringLiteral("Statement Lines"));
            // Delete empties the selected cells.
            SelectCell(grid, 2, D::kDate);
            // Only the date cell is selected, so the balance stays and the line counts as
            // incomplete, not as empty.
            QTest::keyClick(grid, Qt::Key_Delete);
            QCOMPARE(Summary(dialog), QStringLiteral("Line 2 has no date."));
            // A line before the first payment.
            dialog.Editing()->Type(2, D::kDate, QStringLiteral("02/15/1995"));
            QCOMPARE(Summary(dialog), QStringLiteral("The statement line of 02/15/1995 is dated before the first "
                                                     "payment, which is due 03/01/1995."));
        });
    }

    // A typed value the grid cannot read gets the message a pasted one gets, naming the line; a
    // long pasted value is quoted by its start only.
    void valuesTheGridCannotReadAreNamed() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        D dialog(ComputedNewMortgage(), nullptr);
        TVbxSpreadSheet* grid = dialog.Grid();
        struct Case {
            int row;
            int col;
            QString typed;
            QString message;
        };
        // The cases use different rows so that the line number in each message is tested too. The
        // interest of 1000000000 is one cent above the largest amount allowed, $999,999,999.99.
        const Case cases[] = {
            {1, D::kDate, QStringLiteral("13/01/1997"),
             QStringLiteral(
                 "Line 1: \"13/01/1997\" is not a date.  Please write dates as MM/DD/YYYY (ex: 01/25/1995).")},
            {3, D::kBalance, QStringLiteral("78,419.20 CR"),
             QStringLiteral("Line 3: the balance \"78,419.20 CR\" is marked CR, a credit: money paid beyond what was "
                            "owed, not an amount owed.  Please give what the statement shows you owe.")},
            {2, D::kInterest, QStringLiteral("1000000000"),
             QStringLiteral("Line 2: the interest \"1000000000\" is not an amount of money from $0.00 to "
                            "$999,999,999.99.")},
        };
        RunModal(dialog, [&] {
            for (const Case& c : cases) {
                // Cleared for each case, so that the message read below cannot be one left from
                // the case before.
                messages.shown.clear();
                SelectCell(grid, c.row, c.col);
                QTest::keyClick(grid, c.typed.at(0).toLatin1());
                QTest::keyClicks(CellEditor(grid), c.typed.mid(1));
                QTest::keyClick(CellEditor(grid), Qt::Key_Return);
                QVERIFY2(!messages.shown.empty(), qPrintable(c.typed));
                QCOMPARE(messages.shown.back().caption, QStringLiteral("Bad Number!"));
                QCOMPARE(messages.shown.back().text, c.message);
                // An editor still open after the refusal would take the next case's keys, so it is
                // closed without accepting its text.
                if (QLineEdit* editor = CellEditor(grid)) QTest::keyClick(editor, Qt::Key_Escape);
                QCOMPARE(Cell(grid, c.row, c.col), QString());
            }
            messages.shown.clear();
            SelectCell(grid, 1, D::kDate);
            QGuiApplication::clipboard()->setText(QStringLiteral("02/01/1996\t") + QString(300000, QLatin1Char('9')));
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QVERIFY(!messages.shown.empty());
            QCOMPARE(messages.shown.back().text,
                     QStringLiteral("Nothing was pasted.  Row 1: the balance \"999999999999999...\" is not an amount "
                                    "of money from $0.00 to $999,999,999.99.  (Rows are counted in the copied "
                                    "text.)"));
        });
    }

    // A lender's export with more columns: the date, balance, interest and principal columns are
    // picked by their headings, the grid shows the drifts of each, and a recurring extra is
    // explained and applied from its payment on.
    void aBankExportIsReadByItsHeadings() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        messages.answers = {Answer::Yes};
        D dialog(ComputedNewMortgage(), nullptr);
        TVbxSpreadSheet* grid = dialog.Grid();
        const int result = RunModal(dialog, [&] {
            SelectCell(grid, 1, D::kDate);
            QGuiApplication::clipboard()->setText(
                QStringLiteral("Posting Date,Description,Payment Amount,Principal,Interest,Escrow,Principal Balance\n"
                               "02/01/1996,Payment,672.68,42.91,629.78,0.00,\"79,506.73\"\n"
                               "02/01/1997,Payment,772.68,,,0.00,\"77,700.92\"\n"
                               "02/01/1998,Payment,772.68,,,0.00,\"75,715.90\"\n"));
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QVERIFY(messages.shown.empty());
            QVERIFY2(
                Summary(dialog).startsWith(QStringLiteral(
                    "Read the columns \"Posting Date\", \"Principal Balance\", \"Interest\" and \"Principal\".  ")),
                qPrintable(Summary(dialog)));
            QCOMPARE(Cell(grid, 1, D::kInterest), QStringLiteral("$629.78"));
            // The schedule splits the $672.68 of payment 12 into $629.77 interest and $42.91
            // principal, so the lender's $629.78 is a cent too high and the principal agrees.
            QCOMPARE(Cell(grid, 1, D::kInterestDrift), QStringLiteral("$0.01"));
            QCOMPARE(Cell(grid, 1, D::kPrincipalDrift), QStringLiteral("$0.00"));
            // An amount the statement does not give has no drift; $0.00 here would claim a match.
            QCOMPARE(Cell(grid, 2, D::kInterestDrift), QString());
            // The cent of interest drifts from the first line on, which no change after it explains.
            QListWidget* list = dialog.Explanations();
            QVERIFY(!list->item(0)->text().contains(QStringLiteral("explains all")));
            // With the interest as the schedule has it, the recurring extra explains every line.
            SelectCell(grid, 1, D::kInterest);
            QTest::keyClick(grid, Qt::Key_6);
            QTest::keyClicks(CellEditor(grid), QStringLiteral("29.77"));
            QTest::keyClick(CellEditor(grid), Qt::Key_Return);
            QCOMPARE(list->item(0)->text(), QStringLiteral("An extra $100.00 with every payment from payment 13 "
                                                           "(03/01/1996) on explains all 3 statements to the cent."));
            list->setFocus();
            list->setCurrentRow(0);
            QVERIFY(Enabled(&dialog, D::kApplyId));
            Click(&dialog, D::kApplyId);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(messages.shown.back().text,
                 QStringLiteral("Add $100.00 to the extra principal of every payment from payment 13 (03/01/1996) on?  "
                                "The schedule will then match every statement, and the mortgage counts as changed."));
        const Mortgage& changed = dialog.Result();
        // Payment 12, just before the change, keeps no extra; payments 13 and 360 are the first
        // and last to get it.
        QCOMPARE(changed.ExtraPrincipalByPayment[11], 0.0);
        QCOMPARE(changed.ExtraPrincipalByPayment[12], 100.0);
        QCOMPARE(changed.ExtraPrincipalByPayment[359], 100.0);
        QVERIFY(MatchStatements(changed, changed.Statements).Matches);
    }

    // Import reads a file as a paste below the last line: a lender's export saved with CR line
    // ends; a file with no lines and a missing file are each named.
    void importReadsAFileBelowTheLastLine() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ScriptedFiles files;
        scratch.Dir().Write("export.csv", "Due Date,Unpaid Principal\r02/01/1997,\"78,419.20\"\r02/01/1998,77769.03\r");
        scratch.Dir().Write("empty.csv", "Date,Balance\r\n");
        const QString path = QString::fromStdString(scratch.Dir().File("export.csv"));
        const QString empty = QString::fromStdString(scratch.Dir().File("empty.csv"));
        const QString missing = QString::fromStdString(scratch.Dir().File("missing.csv"));
        Mortgage m = ComputedNewMortgage();
        // The mortgage brings one line of its own, so the dialog opens with row 1 filled and the
        // import has to go on from row 2.
        m.Statements = ParseStatementText("02/01/1996,79506.73").lines;
        D dialog(m, nullptr);
        TVbxSpreadSheet* grid = dialog.Grid();
        RunModal(dialog, [&] {
            // The answers are used in order, one for each press of Alt+I. The two failures come
            // first, so the rows checked afterwards show that neither touched the grid nor stopped
            // the import that follows.
            files.answers = {empty, missing, path};
            for (int k = 0; k < 3; ++k) QTest::keyClick(&dialog, Qt::Key_I, Qt::AltModifier);
            // Two messages for three imports: the good file is read without one and reports its
            // columns in the summary.
            QCOMPARE(messages.Captions(),
                     (QStringList{QStringLiteral("Import Statement Lines"), QStringLiteral("Import Statement Lines")}));
            QCOMPARE(messages.shown[0].text, empty + QStringLiteral(" holds no statement lines."));
            QCOMPARE(messages.shown[1].text,
                     QStringLiteral("Couldn't read ") + missing + QStringLiteral(": No such file or directory."));
            QCOMPARE(Cell(grid, 1, D::kBalance), QStringLiteral("$79,506.73"));
            QCOMPARE(Cell(grid, 2, D::kBalance), QStringLiteral("$78,419.20"));
            QCOMPARE(Cell(grid, 3, D::kDate), QStringLiteral("02/01/1998"));
            QVERIFY2(
                Summary(dialog).startsWith(QStringLiteral("Read the columns \"Due Date\" and \"Unpaid Principal\".")),
                qPrintable(Summary(dialog)));
            QCOMPARE(dialog.Explanations()->item(0)->text(),
                     QStringLiteral("An extra principal payment of $500.00 with payment 14 (04/01/1996) explains all 3 "
                                    "statements to the cent."));
        });
    }

    void aStatementNothingExplainsAppliesNothing() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        D dialog(ComputedNewMortgage(), nullptr);
        RunModal(dialog, [&] {
            SelectCell(dialog.Grid(), 1, D::kDate);
            // The first balance is $1.00 above the schedule's $79,506.73 and the second $2.00
            // below its $78,964.50. Drifts that small and of opposite sign fit no single change.
            QGuiApplication::clipboard()->setText(QStringLiteral("02/01/1996,\"$79,507.73\"\n02/01/1997,78962.50\n"));
            QTest::keyClick(dialog.Grid(), Qt::Key_V, Qt::ControlModifier);
            QVERIFY2(Summary(dialog).contains(QStringLiteral("No single change explains every statement")),
                     qPrintable(Summary(dialog)));
            QCOMPARE(dialog.Explanations()->count(), 3);
            // Explanations are still listed, but each is selected in turn to show that none of
            // them can be applied.
            for (int row = 0; row < 3; ++row) {
                dialog.Explanations()->setCurrentRow(row);
                QVERIFY(!Enabled(&dialog, D::kApplyId));
            }
            // Enter on the list presses no button: the dialog stays open.
            dialog.Explanations()->setFocus();
            QTest::keyClick(dialog.Explanations(), Qt::Key_Return);
            QTest::keyClick(dialog.Explanations(), Qt::Key_Enter);
            QVERIFY(dialog.isVisible());
        });
        // RunModal ended the dialog without OK or Apply; had Enter pressed a button, the result or
        // the messages would show it.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(messages.shown.empty());
    }

    // Newest first, as many banks list them: each line's figures stay on its own row.
    void linesOutOfDateOrderKeepTheirFigures() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        D dialog(ComputedNewMortgage(), nullptr);
        RunModal(dialog, [&] {
            TVbxSpreadSheet* grid = dialog.Grid();
            SelectCell(grid, 1, D::kDate);
            QGuiApplication::clipboard()->setText(QStringLiteral("02/01/1998\t$77,769.03\r\n"));
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            SelectCell(grid, 2, D::kDate);
            QTest::keyClick(grid, Qt::Key_0);
            QTest::keyClicks(CellEditor(grid), QStringLiteral("2/01/1996"));
            QTest::keyClick(CellEditor(grid), Qt::Key_Tab);
            QTest::keyClick(grid, Qt::Key_7);
            QTest::keyClicks(CellEditor(grid), QStringLiteral("9506.73"));
            QTest::keyClick(CellEditor(grid), Qt::Key_Return);
            const QStringList first{Cell(grid, 1, D::kPayment), Cell(grid, 1, D::kSchedule), Cell(grid, 1, D::kDrift)};
            const QStringList second{Cell(grid, 2, D::kPayment), Cell(grid, 2, D::kSchedule), Cell(grid, 2, D::kDrift)};
            // 02/01/1998 is payment 36, and $77,769.03 - $78,368.46 = -$599.43. Figures filled in
            // by date order would put those of payment 12 in this row.
            QCOMPARE(first, (QStringList{"36", "$78,368.46", "-$599.43"}));
            QCOMPARE(second, (QStringList{"12", "$79,506.73", "$0.00"}));
        });
        QVERIFY(messages.shown.empty());
    }

    void printSendsLinesDriftsAndExplanations() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        Mortgage m = ComputedNewMortgage();
        m.Statements = ParseStatementText("02/01/1996,79506.73\n02/01/1997,78419.20").lines;
        D dialog(m, nullptr);
        std::vector<std::string> lines;
        RunModal(dialog, [&] {
            // Print opens the output dialog modally, so the handler is set first; it copies the
            // lines while that dialog exists and rejects it so that the click returns.
            WhenModal<OutputPCF>([&](OutputPCF* output) {
                lines = output->Lines();
                output->reject();
            });
            Click(&dialog, ctl::kPrint);
        });
        // The title and the mortgage's line first, as the other reports print them.
        QVERIFY(lines.size() >= 8);
        QCOMPARE(QString::fromStdString(lines[0]), QStringLiteral("Match Statements"));
        QCOMPARE(lines[1], ReportHeader(m));
        QCOMPARE(QString::fromStdString(lines[2]), QString());
        QCOMPARE(QString::fromStdString(lines[3]).trimmed(),
                 QStringLiteral("Date  Pymt#   Schedule Balance   Statement Balance         Drift"));
        // The rows follow the headings, and this is the second statement, with the same -$545.30
        // the grid shows for that date.
        QVERIFY(QString::fromStdString(lines[5]).endsWith(QStringLiteral("      -$545.30")));
        QVERIFY(QString::fromStdString(lines[8]).startsWith(QStringLiteral("An extra principal payment of $500.00")));
    }

    // Through the menu command: Cancel changes nothing; OK keeps the lines, which a save writes.
    void theCommandKeepsTheLinesOnlyOnOk() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        RecordingHelp help;
        qmApp app;
        QWidget* frame = app.InitMainWindow();
        const std::string before = MortgageFileText(CurrentMortgage());
        // Cancel comes first: its lines must leave the title without a star, so the star seen
        // after OK can come only from the second round.
        for (const int button : {ctl::kCancel, ctl::kOk}) {
            WhenModal<D>([&](D* dialog) {
                SelectCell(dialog->Grid(), 1, D::kDate);
                QGuiApplication::clipboard()->setText(kExtraRows);
                QTest::keyClick(dialog->Grid(), Qt::Key_V, Qt::ControlModifier);
                Click(dialog, button);
            });
            app.RunCommand(cmd::kMatchStatements);
            // The lines kept are a change of the mortgage: the title marks it.
            QCOMPARE(frame->windowTitle(), button == ctl::kOk ? QStringLiteral("Quillmont - <No Mortgage Loaded> *")
                                                              : QStringLiteral("Quillmont - <No Mortgage Loaded>"));
        }
        QCOMPARE(CurrentMortgage().Statements.size(), std::size_t(2));
        // The pasted lines have an explanation, but OK alone keeps just the lines; the extra of
        // payment 14 is set only by Apply.
        QCOMPARE(CurrentMortgage().ExtraPrincipalByPayment[13], 0.0);
        QVERIFY(MortgageFileText(CurrentMortgage()) != before);
        Mortgage saved;
        SetNewMortgage(saved);
        ComputeSchedule(saved);
        // The lines count as a difference by themselves: the terms are those of a new mortgage,
        // and its schedule is computed first so that only the statements differ.
        QVERIFY(MortgageChanged(saved, CurrentMortgage()));
        // Exit asks before the lines are lost; Cancel stays.
        messages.answers = {Answer::Cancel};
        QVERIFY(!frame->close());
        QCOMPARE(messages.Captions().last(), QStringLiteral("Save Mortgage?"));
        QCOMPARE(CurrentMortgage().Statements.size(), std::size_t(2));
    }

    void controlsAreNamedWithLettersOfTheirOwn() {
        ScratchDirectory scratch;
        D dialog(ComputedNewMortgage(), nullptr);
        RunModal(dialog, [&] {
            QCOMPARE(QAccessible::queryAccessibleInterface(dialog.Grid())->text(QAccessible::Name),
                     QStringLiteral("Statement lines (date, balance after the payment, and its interest and principal "
                                    "if shown):"));
            QCOMPARE(QAccessible::queryAccessibleInterface(dialog.Explanations())->text(QAccessible::Name),
                     QStringLiteral("Explanations:"));
            QStringList letters;
            // Qt takes the letter after an ampersand as the Alt shortcut, and two controls with
            // the same letter would compete for it. Case makes no difference to the shortcut, so
            // the letters are compared in lower case.
            for (const QWidget* w : dialog.findChildren<QWidget*>()) {
                QString text;
                if (const auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
                if (const auto* button = qobject_cast<const QPushButton*>(w)) text = button->text();
                const qsizetype amp = text.indexOf(QLatin1Char('&'));
                if (amp < 0 || amp + 1 >= text.size()) continue;
                const QString letter = text.mid(amp + 1, 1).toLower();
                QVERIFY2(!letters.contains(letter), qPrintable(text));
                letters << letter;
            }
            QCOMPARE(letters.size(), 6);  // Lines, Explanations, Import, Apply, Print, Help
            // The frame is measured with its title bar and borders, which exist only once the
            // dialog is shown. The whole window has to fit a 640 by 480 screen.
            QVERIFY(dialog.frameGeometry().width() <= 640);
            QVERIFY(dialog.frameGeometry().height() <= 480);
        });
    }
};

// QTEST_MAIN creates the application object that the widgets need. The generated moc code is
// included after it because the Q_OBJECT class is declared in this source and has no header.
QTEST_MAIN(StatementMatchDialogTest)
#include "statement_match_dialog_test.moc"
