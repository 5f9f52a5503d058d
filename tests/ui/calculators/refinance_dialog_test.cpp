// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The refinance dialog, its worksheet and the break-even analysis, run as a user runs them.
#include "ui/calculators/refinance_dialog.h"

#include <QCheckBox>
#include <QListView>
#include <QPlainTextEdit>
#include <QtTest>

#include "core/engine/amortization.h"
#include "dialog_driving.h"
#include "report_test_support.h"
#include "ui/calculators/break_even_dialog.h"
#include "ui/calculators/refinance_worksheet_dialog.h"
#include "ui/output/output_dialog.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Both sides of the dialog have the same set of controls under different ids, so a helper or test
// that takes one of these can work on either side.
constexpr RefinanceSideControls kCurrent = kCurrentSideControls;
constexpr RefinanceSideControls kNew = kNewSideControls;
constexpr int kBrowseButton = ctl::kBrowse;
constexpr int kWorksheetButton = Refinance::kWorksheet;
constexpr int kFurtherReduceBox = Refinance::kFurtherReduce;

// Takes plain ints so the calls stay short, then narrows them to the 16-bit fields. The largest
// count used here, 1300, fits; a value above 32767 would be changed by the cast without notice.
RefinanceLoan Loan(double principal, double rate, int perYear, int payments, DayNumber start) {
    RefinanceLoan loan;
    loan.Principal = principal;
    loan.RatePercent = rate;
    loan.PaymentsPerYear = static_cast<std::int16_t>(perYear);
    loan.NumberPayments = static_cast<std::int16_t>(payments);
    loan.StartDate = start;
    return loan;
}

// A break-even list's rows, joined as the lines of a text.
QString ListText(const QListView* list) {
    // Rows are read from the model, not the screen, so lines scrolled out of view are included.
    // The join puts no newline after the last row, which the print test has to add and the
    // cut-list test relies on.
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row) rows << list->model()->index(row, 0).data().toString();
    return rows.join(QLatin1Char('\n'));
}

// Gives one side as principal, rate, start date, frequency and number of payments, parted by bars,
// for example "$80,000.00|7.125%|03/15/1996|Two week (26/yr)|520". The expected texts in the tests
// depend on this order.
QString Side(QWidget* dialog, const RefinanceSideControls& c) {
    return QStringList{ControlText(dialog, c.principal), ControlText(dialog, c.rate), ControlText(dialog, c.startDate),
                       ControlText(dialog, c.frequency), ControlText(dialog, c.numberPayments)}
        .join(QLatin1Char('|'));
}

void Check(QWidget* dialog, int id, bool on) {
    auto* box = qobject_cast<QCheckBox*>(FindControl(dialog, id));
    QVERIFY(box);
    // The click is made only when the state differs, since a second click would undo it. It lands
    // near the left edge, where the box itself is drawn. The comparison after it catches a click
    // that had no effect, as on a disabled box.
    if (box->isChecked() != on) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QCOMPARE(box->isChecked(), on);
}

}  // namespace

// The tests follow the user's path: both sides of Refinance are filled from a mortgage, by typing
// or from a file, the worksheet may replace the new principal, and Calculate opens
// DisplayRefinance on the two loans. The break-even tests build DisplayRefinance directly from
// Loan(). Nested dialogs are handled by a WhenModal watcher, which must be set before the click or
// command that opens them.
class RefinanceDialogTest : public QObject {
    Q_OBJECT
  private slots:

    void bothSidesStartFromTheMortgage() {
        ScratchDirectory scratch;
        Mortgage m = ComputedNewMortgage();
        // Rate, frequency, term and date are all changed from the new mortgage's own, so a side
        // that showed defaults instead of this mortgage would not match. The schedule is computed
        // again after the changes.
        m.LockedAverageInterestRate = 7.125;
        m.PaymentsPerYear = 26;
        m.NumberPayments = 520;
        m.StartDate = DateToDayNumber(1996, 3, 15);
        ComputeSchedule(m);
        Refinance dialog(m, true, nullptr);
        const QString expected = QStringLiteral("$80,000.00|7.125%|03/15/1996|Two week (26/yr)|520");
        QCOMPARE(Side(&dialog, kCurrent), expected);
        QCOMPARE(Side(&dialog, kNew), expected);
        // Neither side is ticked for loading when the dialog opens, so Browse has nothing to load
        // into and stays disabled.
        QVERIFY(!Enabled(&dialog, kBrowseButton));
        QVERIFY(qobject_cast<QCheckBox*>(FindControl(&dialog, kFurtherReduceBox))->isChecked());
        QVERIFY(!qobject_cast<QCheckBox*>(FindControl(&dialog, kCurrent.browseCheck))->isChecked());
    }

    void validation_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        // Tells two kinds of message apart. With false the value is refused and no analysis opens;
        // with true the value is brought within its limits, the user is told, and the analysis
        // opens all the same.
        QTest::addColumn<bool>("analysed");
        // One cent below the lower limit of $100.00.
        QTest::newRow("current principal") << kCurrent.principal << "99.99"
                                           << "Bad Number!"
                                           << "Error in current principal value (99.99).  Use $100.00 to "
                                              "$999,999,999.99."
                                           << false;
        QTest::newRow("new principal") << kNew.principal << "1000000000"
                                       << "Bad Number!"
                                       << "Error in principal value (1000000000.00).  Use $100.00 to $999,999,999.99."
                                       << false;
        // The refused number is quoted with the three decimals of a rate, so 0.05 appears as
        // 0.050%. A text that cannot be read as a number, as in the decimal comma rows, is quoted
        // just as typed.
        QTest::newRow("current rate") << kCurrent.rate << "0.05"
                                      << "Invalid Interest Rate!"
                                      << "Error in the currrent mortgage interest rate (0.050%).  Use 0.100% to "
                                         "50.000%."
                                      << false;
        QTest::newRow("new rate") << kNew.rate << "60"
                                  << "Invalid Interest Rate!"
                                  << "Error in the new mortgage interest rate (60.000%).  Use 0.100% to 50.000%."
                                  << false;
        // A decimal comma is never a US amount: refused with the field's message, not read as
        // 1.23456 or 45.
        QTest::newRow("current principal, decimal comma")
            << kCurrent.principal << "1.234,56"
            << "Bad Number!"
            << "Error in current principal value (1.234,56).  Use $100.00 to $999,999,999.99." << false;
        QTest::newRow("new rate, decimal comma")
            << kNew.rate << "4,5"
            << "Invalid Interest Rate!"
            << "Error in the new mortgage interest rate (4,5).  Use 0.100% to 50.000%." << false;
        QTest::newRow("current date") << kCurrent.startDate << "13/01/1995"
                                      << "Invalid Date!"
                                      << "Error in the date!  Please format as MM/DD/YYYY (ex: 01/25/1995)." << false;
        // 900 monthly payments would be 75 years. The count is cut to the maximum term, which the
        // message reports, and the calculation goes on.
        QTest::newRow("new number of payments")
            << kNew.numberPayments << "900"
            << "Too Many Payments!"
            << "The number of payments for the new mortgage have been limited to the maximum term!" << true;
        QTest::newRow("current number of payments") << kCurrent.numberPayments << "0"
                                                    << "Too Few Payments!"
                                                    << "The minimum number of payments is one payment!" << true;
    }
    void validation() {
        QFETCH(int, control);
        QFETCH(QString, typed);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(bool, analysed);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const Mortgage m = ComputedNewMortgage();
        Refinance dialog(m, false, nullptr);
        bool opened = false;
        RunModal(dialog, [&] {
            // A watcher left behind would act on a later test's dialog.
            if (analysed)
                WhenModal<DisplayRefinance>([&](DisplayRefinance* analysis) {
                    opened = true;
                    analysis->accept();
                });
            Type(&dialog, control, typed);
            // Return is pressed in the field itself, so the value has to be read and checked
            // although the field was never left.
            QTest::keyClick(EditOf(&dialog, control), Qt::Key_Return);  // Calculate
            // After a refusal the focus must be on the field at fault, so the user can correct it
            // at once.
            if (!analysed) QCOMPARE(dialog.focusWidget(), FindControl(&dialog, control));
            // QTRY_COMPARE keeps handling events until the values match or its time runs out,
            // which gives the analysis time to open. In the refused rows both sides are false from
            // the start, so it passes without waiting.
            QTRY_COMPARE(opened, analysed);
        });
        // Must precede the lines that read shown[0], which would be out of range on an empty list.
        QVERIFY(!messages.shown.empty());
        QCOMPARE(messages.shown[0].caption, caption);
        QCOMPARE(messages.shown[0].text, text);
        QVERIFY(messages.shown[0].beep);
        QCOMPARE(int(messages.shown.size()), 1);
    }

    void calculateUsesWhatWasTyped() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const Mortgage m = ComputedNewMortgage();
        Refinance dialog(m, false, nullptr);
        QString newList, verdict;
        RunModal(dialog, [&] {
            Type(&dialog, kNew.principal, QStringLiteral("90000"));
            Type(&dialog, kNew.rate, QStringLiteral("6.1234"));
            // Typed without leading zeros, the date is accepted and afterwards shown in full as
            // 01/05/1995.
            Type(&dialog, kCurrent.startDate, QStringLiteral("1/5/1995"));
            WhenModal<DisplayRefinance>([&](DisplayRefinance* analysis) {
                // The texts are copied while the analysis is open, because the click on its
                // closing button below ends it.
                newList = ListText(analysis->NewList());
                verdict = ControlText(analysis, breakeven::kVerdict);
                Click(analysis, ctl::kAllDone);
            });
            Click(&dialog, ctl::kCalculate);
        });
        // The start of the list shows that the analysis was made from the typed $90,000.00 and not
        // from the mortgage's $80,000.00.
        QVERIFY2(newList.startsWith(QStringLiteral("    Principal= $90,000.00\n")), qPrintable(newList.left(40)));
        QCOMPARE(ControlText(&dialog, kCurrent.startDate), QStringLiteral("01/05/1995"));
        QCOMPARE(dialog.CurrentLoan().StartDate, DateToDayNumber(1995, 1, 5));
        QCOMPARE(dialog.NewLoan().Principal, 90000.0);
        // The rate as its field shows it, as Missing Variable reads it: 6.123, not 6.1234.
        QCOMPARE(dialog.NewLoan().RatePercent, 6.123);
        QVERIFY(verdict.startsWith(QStringLiteral("Break even")));
    }

    void termButtonsAndFrequencyPerSide() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const Mortgage m = ComputedNewMortgage();
        Refinance dialog(m, false, nullptr);
        RunModal(dialog, [&] {
            // The frequency is changed first, because the term buttons count in payments of their
            // own side's frequency. The new side then gets 15 times 4 and the current side, still
            // monthly, 5 times 12, so both show 60 by different routes.
            Choose(&dialog, kNew.frequency, QStringLiteral("Quarterly (4/yr)"));
            Click(&dialog, kNew.firstTermButton + 2);  // 15 Yr
            Click(&dialog, kCurrent.firstTermButton);  // 5 Yr
        });
        QCOMPARE(ControlText(&dialog, kNew.numberPayments), QStringLiteral("60"));
        QCOMPARE(ControlText(&dialog, kCurrent.numberPayments), QStringLiteral("60"));
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Too Many Payments!")});  // 360 quarters is too long
    }

    void browseLoadsTheCheckedSideOnly_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("loaded");
        // The start date in the file is not taken over: the side keeps 02/01/1995 although the
        // file says 06/01/2001. The two rows also differ in their line endings, and both kinds
        // must be read.
        QTest::newRow("a mortgage") << "[GENERAL]\r\nPrincipal=$120,500.00\r\nLockedAverageInterestRate=7.250%\r\n"
                                       "NumberPayments=180\r\nPaymentsPerYear=26\r\nStartDate=06/01/2001\r\n"
                                    << "$120,500.00|7.250%|02/01/1995|Two week (26/yr)|180";
        // 52 payments a year is brought down to 26, and 2000 payments to 1300, which is 50 years
        // at 26 a year. No message is shown for either.
        QTest::newRow("values beyond their range") << "[GENERAL]\nNumberPayments=2000\nPaymentsPerYear=52\n"
                                                   << "$80,000.00|9.500%|02/01/1995|Two week (26/yr)|1300";
    }
    void browseLoadsTheCheckedSideOnly() {
        QFETCH(QString, file);
        QFETCH(QString, loaded);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ScriptedFiles files;
        scratch.Dir().Write("other.MOR", file.toStdString());
        files.answers.push_back(QString::fromStdString(scratch.Path("other.MOR")));
        Mortgage m = ComputedNewMortgage();
        // The dialog starts from 40 quarterly payments, values found in neither expected text, so
        // what the new side shows for frequency and count must come from loading the file.
        m.PaymentsPerYear = 4;
        m.NumberPayments = 40;
        ComputeSchedule(m);
        Refinance dialog(m, false, nullptr);
        // Taken before the file is loaded, so the side that was not ticked can be shown to have
        // kept its values.
        const QString current = Side(&dialog, kCurrent);
        RunModal(dialog, [&] {
            Check(&dialog, kNew.browseCheck, true);
            Click(&dialog, kBrowseButton);
        });
        QCOMPARE(Side(&dialog, kNew), loaded);
        QCOMPARE(Side(&dialog, kCurrent), current);
        QVERIFY(messages.shown.empty());
        // The user must be asked for a file once, and the next line reads the first request.
        QCOMPARE(files.requests.size(), std::size_t(1));
        QCOMPARE(files.requests[0].defaultExtension, QStringLiteral("mor"));
    }

    void browseRefusesAFileThatHoldsNoMortgage() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ScriptedFiles files;
        // The literal is split after \x7f because E is a hexadecimal digit and would otherwise be
        // read as part of the escape. The length is given because the text holds zero bytes, at
        // which a plain conversion would stop. It must not exceed the literal's 29 characters and
        // closing zero.
        scratch.Dir().Write("garbage.MOR", std::string("\x7f"
                                                       "ELF\x02\x01\x01\0\0garbage\nPrincipal=5\n",
                                                       30));
        files.answers.push_back(QString::fromStdString(scratch.Path("garbage.MOR")));
        const Mortgage m = ComputedNewMortgage();
        Refinance dialog(m, false, nullptr);
        // One copy serves both comparisons at the end, since the two sides start out alike.
        const QString before = Side(&dialog, kNew);
        RunModal(dialog, [&] {
            Check(&dialog, kCurrent.browseCheck, true);
            Check(&dialog, kNew.browseCheck, true);
            Click(&dialog, kBrowseButton);
        });
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Couldn't Open!")});
        QCOMPARE(messages.shown[0].text,
                 QString::fromStdString(scratch.Path("garbage.MOR")) +
                     QStringLiteral("\n\nThe file holds no mortgage (it has no [GENERAL] section)."));
        QCOMPARE(Side(&dialog, kNew), before);
        QCOMPARE(Side(&dialog, kCurrent), before);
    }

    void browseFollowsItsCheckBoxes() {
        ScratchDirectory scratch;
        const Mortgage m = ComputedNewMortgage();
        Refinance dialog(m, false, nullptr);
        RunModal(dialog, [&] {
            // The ticks overlap on purpose: current alone, both, new alone, then neither. Browse
            // must stay enabled as long as one side is ticked, whichever it is.
            Check(&dialog, kCurrent.browseCheck, true);
            QVERIFY(Enabled(&dialog, kBrowseButton));
            Check(&dialog, kNew.browseCheck, true);
            Check(&dialog, kCurrent.browseCheck, false);
            QVERIFY(Enabled(&dialog, kBrowseButton));
            Check(&dialog, kNew.browseCheck, false);
            QVERIFY(!Enabled(&dialog, kBrowseButton));
            Check(&dialog, kFurtherReduceBox, true);
        });
        QVERIFY(dialog.FurtherReducePrincipal());
    }

    void furtherReduceIsKeptForTheRun() {
        ScratchDirectory scratch;
        qmApp app;
        app.InitMainWindow();
        // The command is run twice, each time with its own watcher. The tick set in the first
        // dialog must reappear in the second, so it has to be kept outside the dialog between the
        // two runs.
        WhenModal<Refinance>([](Refinance* dialog) {
            Check(dialog, kFurtherReduceBox, true);
            Click(dialog, ctl::kAllDone);
        });
        app.RunCommand(cmd::kRefinance);
        // Starts as false so that the test fails if the second dialog never opens.
        bool checked = false;
        WhenModal<Refinance>([&](Refinance* dialog) {
            checked = qobject_cast<QCheckBox*>(FindControl(dialog, kFurtherReduceBox))->isChecked();
            Click(dialog, ctl::kAllDone);
        });
        app.RunCommand(cmd::kRefinance);
        QVERIFY(checked);
    }

    void worksheetTotalGoesToTheNewSide() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        // The one question to come, whether to update the amount borrowed, is answered Yes in
        // advance.
        messages.answers = {Answer::Yes};
        const Mortgage m = ComputedNewMortgage();
        Refinance dialog(m, false, nullptr);
        QString points, total, recalculated;
        RunModal(dialog, [&] {
            Type(&dialog, kNew.principal, QStringLiteral("100000"));
            WhenModal<RefinanceWorksheet>([&](RefinanceWorksheet* sheet) {
                // The sheet opens on the new side's typed $100,000.00. Its points come to
                // $2,000.00 and its other default costs to $1,000.00, which makes the total
                // $103,000.00; the $250.00 typed below raises that to $103,250.00.
                points = ControlText(sheet, worksheet::kPointsDollars);
                total = ControlText(sheet, worksheet::kTotal);
                Type(sheet, worksheet::kLegal, QStringLiteral("250"));
                Click(sheet, ctl::kCalculate);
                recalculated = ControlText(sheet, worksheet::kTotal);
                // Calculate is not clicked after this change, so OK has to work out the total
                // again: the question must name $103,000.00 and not the $103,250.00 last shown.
                Type(sheet, worksheet::kLegal, QStringLiteral("0"));
                Click(sheet, ctl::kOk);
            });
            Click(&dialog, kWorksheetButton);
        });
        QCOMPARE(points, QStringLiteral("$2,000.00"));
        QCOMPARE(total, QStringLiteral("$103,000.00"));
        QCOMPARE(recalculated, QStringLiteral("$103,250.00"));
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Worksheet Results")});
        QCOMPARE(messages.shown[0].text,
                 QStringLiteral("OK to update the New Mortgage - Amount Borrowed field to $103,000.00?"));
        QCOMPARE(ControlText(&dialog, kNew.principal), QStringLiteral("$103,000.00"));
        QCOMPARE(ControlText(&dialog, kCurrent.principal), QStringLiteral("$80,000.00"));
    }

    void worksheetAnsweredNoOrCancelledChangesNothing() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const Mortgage m = ComputedNewMortgage();
        Refinance dialog(m, false, nullptr);
        RunModal(dialog, [&] {
            WhenModal<RefinanceWorksheet>([](RefinanceWorksheet* sheet) { Click(sheet, ctl::kOk); });
            Click(&dialog, kWorksheetButton);  // answered No
            // Cancel asks nothing, which is why the list of captions holds a single question for
            // the two visits to the worksheet.
            WhenModal<RefinanceWorksheet>([](RefinanceWorksheet* sheet) { Click(sheet, ctl::kCancel); });
            Click(&dialog, kWorksheetButton);
        });
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Worksheet Results")});
        QCOMPARE(ControlText(&dialog, kNew.principal), QStringLiteral("$80,000.00"));
    }

    void breakEvenVerdicts() {
        ScratchDirectory scratch;
        const DayNumber start = DateToDayNumber(1995, 2, 1);
        // With two identical loans the new balance is level with the old from the beginning, so
        // break even comes with the first payment, one month after the start date.
        DisplayRefinance same(Loan(80000, 9.5, 12, 360, start), Loan(80000, 9.5, 12, 360, start), false, nullptr);
        QCOMPARE(ControlText(&same, breakeven::kVerdict),
                 QStringLiteral("Break even occurs on new mortgage payment 001 on 03/01/1995."));
        QCOMPARE(ControlText(&same, breakeven::kPrincipalNote),
                 QStringLiteral("Break even analysis looks only at the principal reduction!"));
        QCOMPARE(ControlText(&same, breakeven::kDifferenceNote),
                 QStringLiteral("Calculations assume you do not re-invest any payment differences."));
        QCOMPARE(same.CurrentList()->currentIndex().row(), 0);
        QCOMPARE(same.CurrentList()->model()->rowCount(), 367);  // 366 lines and the end

        // The current loan is paid off in 1996 and the new one does not start until 2000, so no
        // break even can be found. The payments are about $7,014.68 and $87.68, which gives the
        // $6927.00 in the note. The true passed here is what puts the difference towards the new
        // principal.
        DisplayRefinance late(Loan(80000, 9.5, 12, 12, start), Loan(1000, 9.5, 12, 12, DateToDayNumber(2000, 1, 1)),
                              true, nullptr);
        QCOMPARE(ControlText(&late, breakeven::kVerdict), QStringLiteral("Break even never occurs!"));
        QCOMPARE(ControlText(&late, breakeven::kDifferenceNote),
                 QStringLiteral("Payment difference of $6927.00 applied to reduce new principal."));
    }

    void aListThatDoesNotFitIsCut() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const DayNumber start = DateToDayNumber(1995, 2, 1);
        // The capacity is static and so shared by every analysis. It is read while the lists are
        // built in the constructor, so it is lowered just before and restored just after, ahead of
        // the first check that could leave the test early.
        DisplayRefinance::SetListCapacity(2000);
        DisplayRefinance analysis(Loan(80000, 9.5, 26, 1300, start), Loan(80000, 9.5, 12, 36, start), false, nullptr);
        DisplayRefinance::SetListCapacity(DisplayRefinance::kDefaultListCapacity);
        // The 1300 payments of the current loan overrun the 2000 characters; the 36 of the new
        // loan bring no message of their own.
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Current Mortgage")});
        QCOMPARE(messages.shown[0].text,
                 QStringLiteral("Windows has run out of memory for the payment tables and has limited your text.  "
                                "Entire table can't be displayed!"));
        QVERIFY(ListText(analysis.CurrentList()).size() <= 2000);
        // ListText adds no newline at the end, so a text that ends in one has an empty last row:
        // the list was cut after a whole line and not inside one.
        QVERIFY(ListText(analysis.CurrentList()).endsWith(QLatin1Char('\n')));
        // The verdict comes from the whole schedules.
        QVERIFY(ControlText(&analysis, breakeven::kVerdict).startsWith(QStringLiteral("Break even occurs")));
    }

    void printSendsOneList() {
        ScratchDirectory scratch;
        const DayNumber start = DateToDayNumber(1995, 2, 1);
        DisplayRefinance analysis(Loan(80000, 9.5, 12, 360, start), Loan(50000, 8, 12, 120, start), false, nullptr);
        QStringList lines;
        RunModal(analysis, [&] {
            // The new list is printed first, so the expected texts below are in that order too.
            for (int button : {DisplayRefinance::kPrintNew, DisplayRefinance::kPrintCurrent}) {
                WhenModal<OutputPCF>([&](OutputPCF* output) {
                    lines << output->findChild<QPlainTextEdit*>(QStringLiteral("text"))->toPlainText();
                    output->reject();
                });
                Click(&analysis, button);
            }
        });
        // Output Contents holds each list's lines as they show.
        QCOMPARE(lines, (QStringList{ListText(analysis.NewList()) + QLatin1Char('\n'),
                                     ListText(analysis.CurrentList()) + QLatin1Char('\n')}));
        // The two loans differ, so this rules out that both buttons printed the same list.
        QVERIFY(lines[0] != lines[1]);
    }

    void helpTopics() {
        ScratchDirectory scratch;
        RecordingHelp help;
        const Mortgage m = ComputedNewMortgage();
        Refinance dialog(m, false, nullptr);
        RunModal(dialog, [&] {
            // F1 in a field and the Help button at the end must both give the dialog's own topic,
            // which is why 12120 stands first and last in the expected list. The worksheet and the
            // analysis each add one topic in between.
            QTest::keyClick(EditOf(&dialog, kCurrent.principal), Qt::Key_F1);
            WhenModal<RefinanceWorksheet>([](RefinanceWorksheet* sheet) {
                Click(sheet, ctl::kHelp);
                QTest::keyClick(EditOf(sheet, worksheet::kPrincipal), Qt::Key_F1);  // no F1 topic
                Click(sheet, ctl::kCancel);
            });
            Click(&dialog, kWorksheetButton);
            WhenModal<DisplayRefinance>([](DisplayRefinance* analysis) {
                Click(analysis, ctl::kHelp);
                Click(analysis, ctl::kAllDone);
            });
            Click(&dialog, ctl::kCalculate);
            Click(&dialog, ctl::kHelp);
        });
        // Five requests are made but four topics expected, because F1 inside the worksheet must
        // record nothing.
        QCOMPARE(help.topics, (QList<int>{12120, 12121, 12122, 12120}));
    }

    // Nothing is compared here; the test saves one picture of each of the three dialogs.
    void screenshots() {
        ScratchDirectory scratch;
        const Mortgage m = ComputedNewMortgage();
        {
            Refinance dialog(m, true, nullptr);
            SaveShot(dialog, QStringLiteral("7005_refinance"));
            // The sheet is a child of the dialog and both live on the stack. Being declared second
            // it is destroyed first and leaves its parent's list, so the dialog does not try to
            // delete it.
            RefinanceWorksheet sheet(100000.0, &dialog);
            SaveShot(sheet, QStringLiteral("7121_refinance_worksheet"));
        }
        const DayNumber start = DateToDayNumber(1995, 2, 1);
        DisplayRefinance analysis(Loan(80000, 9.5, 12, 360, start), Loan(75000, 7.25, 12, 360, start + 730), true,
                                  nullptr);
        SaveShot(analysis, QStringLiteral("7112_break_even"));
    }
};

// As a Q_OBJECT class in a .cpp file, the test needs its own .moc include below, next to the main
// function that QTEST_MAIN supplies.
QTEST_MAIN(RefinanceDialogTest)
#include "refinance_dialog_test.moc"
