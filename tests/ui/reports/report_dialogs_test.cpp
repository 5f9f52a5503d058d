// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The amortization schedule, Mortgage Details and Cost of Mortgage dialogs, and the whole
// road of a typical request: open a file, show its schedule, print it to a file.
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "core/engine/amortization.h"
#include "core/files/mortgage_file.h"
#include "core/output/report_text.h"
#include "core/reports/amortization_table.h"
#include "report_test_support.h"
#include "ui/output/file_export.h"
#include "ui/output/output_dialog.h"
#include "ui/reports/amortization_table_dialog.h"
#include "ui/reports/details_cost_dialog.h"
#include "ui/services/status_display.h"
#include "ui/shell/mortgage_commands.h"
#include "ui/widgets/graph.h"
#include "ui/widgets/grid.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Checks the report dialogs by building them over a mortgage, reading cells and controls back as
// text, and driving the dialogs they open. Tests that change the mortgage call ComputeSchedule
// before they construct the dialog, so the figures shown belong to the changed terms. Dialogs
// opened from others run modally, so a WhenModal handler is set before the click or call that
// opens them, and it closes its dialog to let the test go on. The helper here gives the loan paid
// off early that several tests share: $100.00 extra with each of 360 payments.
void PayExtraEveryMonth(Mortgage& m) {
    m.LockedInterestRateActive = 0;
    m.StartDate = DateToDayNumber(1994, 12, 1);
    for (int i = 0; i < 360; ++i) m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = 100.0;
}

}  // namespace

// Qt Test finds the private slots by itself; one whose name ends in _data only supplies rows for
// the test it is named after. The tests share the program's current mortgage: aFillIsOneModelReset
// leaves 1300 payments in it and the next test expects the built-in loan's $672.68, so each has to
// begin from fresh state.
class ReportDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { StatusDisplay::SetShowDelay(0); }

    void scheduleListsEveryPaymentAfterAnEarlyPayoff() {
        ScratchDirectory scratch;
        Mortgage& m = CurrentMortgage();
        PayExtraEveryMonth(m);
        ComputeSchedule(m);
        AmortizationTable dialog(CurrentMortgage(), nullptr);
        const TVbxSpreadSheet* grid = dialog.Grid();
        QVERIFY(dialog.Filled());
        // The constructor fills the grid, and no task may be left marked active when it returns,
        // or the next schedule dialog would refuse to fill as in aRunningTaskIsNotInterrupted.
        QVERIFY(!State().TaskActive);
        QCOMPARE(grid->MaxRows(), 360);
        QCOMPARE(grid->MaxCols(), 6);
        // Cell has the headings in row 0 and the payment numbers in column 0, so its data starts
        // at 1. The model counts data cells from 0: Cell(grid, 1, 1) and index(0, 0) are the same
        // date.
        QCOMPARE(Cell(grid, 0, 0), QStringLiteral("Pymt#"));
        QCOMPARE(Cell(grid, 0, 6), QStringLiteral("Balance"));
        // The headings as the view shows them, each over its own column (the payment number
        // is the row heading).
        const QAbstractItemModel* shown = grid->model();
        QStringList headings;
        for (int section = 0; section < shown->columnCount(); ++section)
            headings << shown->headerData(section, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"Date", "To Pri", "Extra Pri", "To Int", "Rate", "Balance"}));
        QCOMPARE(shown->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
        QCOMPARE(shown->data(shown->index(0, 0)).toString(), QStringLiteral("01/01/1995"));
        QCOMPARE(Cell(grid, 1, 1), QStringLiteral("01/01/1995"));
        // Payment 217 owes less than a full payment, so taking the usual $672.68 and the $100.00
        // extra carries the balance $283.08 below zero. The schedule shows that overshoot and does
        // not cut it to zero.
        QCOMPARE(Cell(grid, 217, 6), QStringLiteral("$-283.08"));
        for (int col : {2, 4, 6}) QCOMPARE(Cell(grid, 218, col), QStringLiteral("$0.00"));
        // The extra and the rate stay filled in after the payoff, although the principal, interest
        // and balance columns are zero from row 218 on.
        QCOMPARE(Cell(grid, 360, 3), QStringLiteral("$100.00"));
        QCOMPARE(Cell(grid, 360, 5), QStringLiteral("9.500%"));
        QCOMPARE(grid->ColWidth(0), 5.1f);
        // The payment number and the date are locked, the amounts are not.
        QVERIFY(!(grid->Model()->flags(grid->Model()->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(grid->Model()->flags(grid->Model()->index(0, 1)) & Qt::ItemIsEditable);
        QCOMPARE(ControlText(&dialog, 7024), QStringLiteral("$80,000.00"));
        QCOMPARE(ControlText(&dialog, 7026), QStringLiteral("9.500%"));
        QCOMPARE(ControlText(&dialog, 7020), QStringLiteral("360 months"));
        QCOMPARE(ControlText(&dialog, 7023), QStringLiteral("(30.00 years)"));
        QCOMPARE(ControlText(&dialog, 4606), QStringLiteral("12/01/1994"));
    }

    void aFillIsOneModelReset() {
        ScratchDirectory scratch;
        Mortgage& m = CurrentMortgage();
        m.PaymentsPerYear = 26;
        // 26 payments a year for 50 years make 1300 rows; with 6 columns, a signal for each cell
        // would come to 7800.
        m.NumberPayments = 1300;
        ComputeSchedule(m);
        TVbxSpreadSheet grid;
        QSignalSpy resets(grid.Model(), &QAbstractItemModel::modelReset);
        QSignalSpy changes(grid.Model(), &QAbstractItemModel::dataChanged);
        grid.Fill(AmortizationGrid(m));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(grid.MaxRows(), 1300);
        QCOMPARE(grid.GetProp(GridProp::Visible), 1.0);
        // The fill carries each column's alignment: amounts right, the payment number centred.
        const QAbstractItemModel* model = grid.Model();
        QCOMPARE(model->data(model->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(model->headerData(1299, Qt::Vertical, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignHCenter | Qt::AlignVCenter);
        // Outside a fill, a cell change is one cell's change.
        grid.SetProp(GridProp::Row, 5);
        grid.SetProp(GridProp::Col, 2);
        grid.SetProp(GridProp::Text, "$1.00");
        QCOMPARE(changes.count(), 1);
        QCOMPARE(grid.GetPropText(GridProp::Text), QStringLiteral("$1.00"));
        QCOMPARE(grid.Model()->data(grid.Model()->index(4, 1), Qt::DisplayRole).toString(), QStringLiteral("$1.00"));
        // Typing goes into unlocked cells only.
        QVERIFY(grid.Model()->setData(grid.Model()->index(0, 1), QStringLiteral("$2.00"), Qt::EditRole));
        QVERIFY(!grid.Model()->setData(grid.Model()->index(0, 0), QStringLiteral("01/01/2000"), Qt::EditRole));
    }

    void moreDetailsOpensTheDetails() {
        ScratchDirectory scratch;
        ComputeSchedule(CurrentMortgage());
        AmortizationTable schedule(CurrentMortgage(), nullptr);
        QString payment;
        // The click returns only when the details dialog closes, so the handler is set first,
        // reads the payment while that dialog exists and then accepts it.
        WhenModal<MortgageDetails>([&payment](MortgageDetails* details) {
            payment = ControlText(details, 7028);
            details->accept();
        });
        qobject_cast<QPushButton*>(FindControl(&schedule, 187))->click();
        QCOMPARE(payment, QStringLiteral("$672.68"));
        Cost cost(CurrentMortgage(), nullptr);
        bool opened = false;
        WhenModal<MortgageDetails>([&opened](MortgageDetails* details) {
            opened = true;
            details->accept();
        });
        qobject_cast<QPushButton*>(FindControl(&cost, 187))->click();
        QVERIFY(opened);
    }

    void onePaymentGivesOneRow() {
        ScratchDirectory scratch;
        Mortgage& m = CurrentMortgage();
        m.NumberPayments = 1;
        ComputeSchedule(m);
        AmortizationTable dialog(CurrentMortgage(), nullptr);
        QCOMPARE(dialog.Grid()->MaxRows(), 1);
        QCOMPARE(Cell(dialog.Grid(), 1, 6), QStringLiteral("$0.00"));
    }

    void aRunningTaskIsNotInterrupted() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ComputeSchedule(CurrentMortgage());
        // Set before the dialog is built, because the constructor does the filling. It has to
        // refuse with one message, leave the grid hidden and keep the flag up, since the flag
        // belongs to the task already running.
        State().TaskActive = true;
        AmortizationTable dialog(CurrentMortgage(), nullptr);
        QVERIFY(!dialog.Filled());
        QVERIFY(!dialog.Grid()->isVisibleTo(&dialog));
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Task Active")});
        QVERIFY(State().TaskActive);
    }

    void printSendsTheSchedule() {
        ScratchDirectory scratch;
        ComputeSchedule(CurrentMortgage());
        AmortizationTable dialog(CurrentMortgage(), nullptr);
        std::vector<std::string> printed;
        WhenModal<OutputPCF>([&printed](OutputPCF* output) {
            printed = output->Lines();
            output->reject();
        });
        dialog.Print();
        std::vector<std::string> expected = GridReportLines(*dialog.Grid(), CurrentMortgage(), true);
        expected.emplace_back();  // the text's final line end
        QCOMPARE(printed, expected);
    }

    // A figure adjusted before a print is written in its column's form; text that is no number
    // there is refused and the figure kept.
    void aTypedFigureTakesItsColumnsForm() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ComputeSchedule(CurrentMortgage());
        AmortizationTable dialog(CurrentMortgage(), nullptr);
        TVbxSpreadSheet* grid = dialog.Grid();
        const QAbstractItemModel* model = grid->model();
        int toPrincipal = -1, rate = -1;
        for (int col = 0; col < model->columnCount(); ++col) {
            const QString heading = model->headerData(col, Qt::Horizontal).toString();
            if (heading == QLatin1String("To Pri")) toPrincipal = col;
            if (heading == QLatin1String("Rate")) rate = col;
        }
        QVERIFY(toPrincipal >= 0 && rate >= 0);
        const QString kept = model->index(1, rate).data().toString();
        RunModal(dialog, [&] {
            // The first character goes to the grid, which opens an editor and gives it the focus.
            // The rest and Return go to the widget that has the focus by then, so it is looked up
            // anew for each call.
            const auto type = [grid](int row, int col, const QString& text) {
                grid->setFocus();
                grid->setCurrentIndex(grid->model()->index(row, col));
                QTest::keyClicks(grid, text.left(1));
                QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            };
            type(0, toPrincipal, QStringLiteral("1234.5"));
            type(0, rate, QStringLiteral("7.25"));
            // A decimal comma is refused, not read as 725 or 7.25. It is typed in row 1 so that
            // the 7.250% accepted in row 0 can be checked as well.
            type(1, rate, QStringLiteral("7,25"));
        });
        QCOMPARE(model->index(0, toPrincipal).data().toString(), QStringLiteral("$1,234.50"));
        QCOMPARE(model->index(0, rate).data().toString(), QStringLiteral("7.250%"));
        QCOMPARE(model->index(1, rate).data().toString(), kept);
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Bad Number!")});
    }

    void detailsShowThePayoffAndTheExtraPaid() {
        // The dialog shows the mortgage it is given, whatever the program holds.
        ScratchDirectory scratch;
        Mortgage m;
        SetNewMortgage(m);
        PayExtraEveryMonth(m);
        ComputeSchedule(m);
        MortgageDetails dialog(m, nullptr);
        QCOMPARE(ControlText(&dialog, 7028), QStringLiteral("$672.68"));
        // The last payment is the usual one less the overshoot: $672.68 - $283.08 = $389.60.
        QCOMPARE(ControlText(&dialog, 7022), QStringLiteral("$389.60"));
        // Payment 1 is due 01/01/1995, so payment 217 comes 216 months, or 18 years, later.
        QCOMPARE(ControlText(&dialog, 7025), QStringLiteral("01/01/2013"));
        QCOMPARE(ControlText(&dialog, 4606), QStringLiteral("12/01/1994"));
        // 217 extras of $100.00 make $21,700.00; those stored for payments 218 to 360 do not
        // count.
        QCOMPARE(ControlText(&dialog, 7064), QStringLiteral("$21,700.00"));
        QCOMPARE(ControlText(&dialog, 7020), QStringLiteral("360 months"));
    }

    void costPie_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("principalShare");
        QTest::addColumn<double>("interestShare");
        // 360 payments of $672.68 come to $242,164.80, of which the $80,000.00 borrowed is 33.04 %
        // and the interest 66.96 %. The shares are cut to whole numbers, not rounded, so they add
        // up to 99.
        QTest::newRow("9.5 %") << 9.5 << 33.0 << 66.0;
        // The usual payment formula divides by zero at a rate of 0, so this row also covers the
        // schedule's handling of that case.
        QTest::newRow("no interest") << 0.0 << 100.0 << 0.0;
    }
    void costPie() {
        QFETCH(double, rate);
        QFETCH(double, principalShare);
        QFETCH(double, interestShare);
        ScratchDirectory scratch;
        Mortgage& m = CurrentMortgage();
        m.LockedInterestRateActive = 0;
        std::fill(m.RateByPayment.begin(), m.RateByPayment.end(), rate);
        ComputeSchedule(m);
        Cost dialog(CurrentMortgage(), nullptr);
        const TVbxGraph* graph = dialog.Graph();
        QCOMPARE(graph->Title(), QStringLiteral("Principal (black) vs Interest (red)"));
        QCOMPARE(graph->Values(), (std::vector<double>{principalShare, interestShare}));
        QCOMPARE(graph->Colors(), (std::vector<int>{8, 12}));
        QCOMPARE(GraphColor(8), QColor(Qt::black));
        QCOMPARE(GraphColor(12), QColor(Qt::red));
    }

    void typicalRequestPrintsTheScheduleToAFile() {
        ScratchDirectory scratch;
        // A mortgage of its own, saved without a ComputeSchedule call: the extras can reach the
        // current mortgage only through the file, and the schedule has to be worked out between
        // opening and printing.
        Mortgage file;
        SetNewMortgage(file);
        PayExtraEveryMonth(file);
        QVERIFY(WriteMortgageFile(scratch.Dir().Dir(), "house.MOR", file).ok);
        ScriptedFiles files;
        files.answers = {QString::fromStdString(scratch.Path("house.MOR"))};
        QVERIFY(OpenMortgage(nullptr));
        QCOMPARE(CurrentMortgage().ExtraPrincipalByPayment[0], 100.0);

        AmortizationTable schedule(CurrentMortgage(), nullptr);
        State().Output = OutputMode::File;
        WhenModal<OutputPCF>([](OutputPCF* output) {
            // The inner handler is set before Output brings up the file dialog. Button 1 is
            // clicked with the name left as offered, which gives Export.TXT.
            WhenModal<OutputToFile>(
                [](OutputToFile* toFile) { qobject_cast<QPushButton*>(FindControl(toFile, 1))->click(); });
            output->Output();
        });
        qobject_cast<QPushButton*>(FindControl(&schedule, 114))->click();

        QFile exported(QString::fromStdString(scratch.Path("Export.TXT")));
        QVERIFY(exported.open(QIODevice::ReadOnly));
        const QByteArray bytes = exported.readAll();

        QProcess cli;
        cli.start(QStringLiteral(QM_CLI_PATH), {QStringLiteral("report"), QStringLiteral("amortization"),
                                                QString::fromStdString(scratch.Path("house.MOR"))});
        QVERIFY(cli.waitForFinished(10000));
        QCOMPARE(cli.exitCode(), 0);
        // The command line program reports on the same file, so both ways must give the same
        // bytes, line ends included.
        QCOMPARE(bytes, cli.readAllStandardOutput());
        QVERIFY(bytes.contains("$-283.08\r\n"));
    }

    // Only takes pictures and compares nothing. The output dialog is built over the schedule's
    // grid, so the schedule has to outlive it.
    void screenshots() {
        ScratchDirectory scratch;
        ComputeSchedule(CurrentMortgage());
        AmortizationTable schedule(CurrentMortgage(), nullptr);
        SaveShot(schedule, QStringLiteral("amortization_schedule"), ScreenFit::Unchecked);
        MortgageDetails details(CurrentMortgage(), nullptr);
        SaveShot(details, QStringLiteral("mortgage_details"), ScreenFit::Unchecked);
        Cost cost(CurrentMortgage(), nullptr);
        SaveShot(cost, QStringLiteral("cost_of_mortgage"), ScreenFit::Unchecked);
        OutputPCF output(*schedule.Grid(), CurrentMortgage(), State().Output, nullptr);
        SaveShot(output, QStringLiteral("output_contents"), ScreenFit::Unchecked);
        ExportToFile toFile(nullptr, {}, 1, 1);
        SaveShot(toFile, QStringLiteral("output_to_file"), ScreenFit::Unchecked);
    }
};

QTEST_MAIN(ReportDialogsTest)
#include "report_dialogs_test.moc"
