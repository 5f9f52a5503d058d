// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Modify Mortgage and Modify by Ranges dialogs, run as a user runs them: through exec(),
// with keys and clicks, the message boxes scripted.
#include "core/editing/modify_mortgage.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>
#include <functional>

#include "core/engine/amortization.h"
#include "core/files/mortgage_file.h"
#include "core/output/report_text.h"
#include "dialog_driving.h"
#include "report_test_support.h"
#include "ui/editing/modify_mortgage_dialog.h"
#include "ui/editing/range_modify_dialog.h"
#include "ui/output/output_dialog.h"
#include "ui/services/status_display.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui/widgets/grid.h"
#include "ui/widgets/grid_editing.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Outside the two usual results, Rejected (0) and Accepted (1). Passed to RunModal() as
// `leftOpen`, it comes back from exec() only if the dialog was still open when the driver ended,
// so a test can tell a dialog that stayed open from one that closed itself.
constexpr int kLeftOpen = 99;

// Builds the starting mortgage in a fixed order: the new-mortgage defaults, then the test's
// change, then the schedule. The change has to come before ComputeSchedule(), or the payment,
// interest and balances would still belong to the defaults. The tests count on those defaults: 360
// monthly payments, a principal of 80,000, and 9.5 % with the rate locked.
Mortgage Computed(const std::function<void(Mortgage&)>& change = {}) {
    Mortgage m;
    SetNewMortgage(m);
    // The default argument is an empty std::function, and calling one throws
    // std::bad_function_call.
    if (change) change(m);
    ComputeSchedule(m);
    return m;
}

// Never returns null: a wrong number or a control of another class than W ends the test program
// with its number, so callers use the result unchecked. A class mismatch is reported as missing
// too, because qobject_cast gives null for both.
template <typename W = QWidget>
W* Control(const QWidget* dialog, int id) {
    auto* widget = qobject_cast<W*>(FindControl(dialog, id));
    if (widget == nullptr) qFatal("control %d missing", id);
    return widget;
}

// Rows and columns count from 1 here, as in Cell(), where row 0 is the heading; the model counts
// from 0. Row 11, column 2 is therefore model index (10, 1) and belongs to RateByPayment[10].
void SelectCell(TVbxSpreadSheet* grid, int row, int col) {
    grid->setFocus();
    grid->setCurrentIndex(grid->Model()->index(row - 1, col - 1));
}

// The open cell editor (a closed one may linger until its deletion).
QLineEdit* CellEditor(const TVbxSpreadSheet* grid) {
    // The editor is found through the keyboard focus, so the answer changes as keys open and close
    // it. Ask again before each use instead of keeping the pointer, and expect nullptr once the
    // focus has left the cell.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The ancestor test keeps out the dialog's own fields, which are line edits as well.
    return editor && grid->viewport()->isAncestorOf(editor) ? editor : nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test, once for each row of its `_data` slot where there is
// one. Most tests set up the scratch folder and the scripted answers, build a dialog and drive it
// through RunModal(), then check its result and the messages shown. A failed check in a driver
// leaves only the driver: RunModal() still closes the dialog and the checks after it run too.
class ModifyMortgageTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this before every test and every data row, so the zero delay holds whatever
    // ran earlier.
    void init() { StatusDisplay::SetShowDelay(0); }

    // The dialog is opened as for a mortgage that has a file (second argument true), where a
    // change would bring up the save question. An empty message list therefore shows that no value
    // was altered merely by being displayed and read back.
    void okWithoutChangesAsksNothing() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        // Amounts with cents and rates with three decimals survive the round trip through the
        // fields and the grid.
        const Mortgage given = Computed([](Mortgage& m) {
            m.Principal = 123456.78;
            // The payments average about 9.494 %, so the locked rate clearly differs from them.
            // Update asks about such a difference (see lockedRateQuestion); OK on an untouched
            // dialog must not.
            m.LockedAverageInterestRate = 8.125;
            m.RateByPayment[10] = 7.375;
            m.ExtraPrincipalByPayment[20] = 1234.56;
        });
        ModifyMortgage dialog(given, true, nullptr);
        QCOMPARE(dialog.Grid()->MaxRows(), 360);
        QCOMPARE(Cell(dialog.Grid(), 0, 2), QStringLiteral("Rate%"));
        QCOMPARE(Cell(dialog.Grid(), 11, 2), QStringLiteral("7.375"));
        // Money cells carry a leading blank, and the comparisons with them in this class include
        // it.
        QCOMPARE(Cell(dialog.Grid(), 21, 3), QStringLiteral(" 1,234.56"));
        QCOMPARE(ControlText(&dialog, ModifyMortgage::kPrincipalEdit), QStringLiteral("$123,456.78"));
        QCOMPARE(ControlText(&dialog, ModifyMortgage::kRateEdit), QStringLiteral("8.125%"));
        QVERIFY(Control<QCheckBox>(&dialog, ModifyMortgage::kLockBox)->isChecked());
        const int result = RunModal(
            dialog, [&] { Button(&dialog, ctl::kOk)->click(); }, kLeftOpen);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(messages.Captions(), QStringList());
        QVERIFY(!dialog.SaveRequested());
        QVERIFY(!MortgageChanged(given, dialog.Result()));
        QVERIFY(!State().TaskActive);
    }

    // Update writes into Result() while the dialog is still open, so Cancel cannot simply discard
    // pending text: it has to put the given mortgage back, even after several Updates. The test
    // makes two of them, the second with a shorter term and an extra payment.
    void cancelAfterUpdatesRestoresInputsAndSchedule() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        messages.answers = {Answer::Yes};  // Esc asks before throwing the Updates away
        const Mortgage given = Computed();
        ModifyMortgage dialog(given, false, nullptr);
        const int result = RunModal(
            dialog,
            [&] {
                Type(Control(&dialog, ModifyMortgage::kPrincipalEdit), QStringLiteral("90000"));
                Button(&dialog, ctl::kUpdate)->click();
                QCOMPARE(dialog.Result().Principal, 90000.0);
                QVERIFY(dialog.Result().Payment != given.Payment);
                // Row 5 is payment 5, hence index 4 in the arrays. The amount waits in the grid
                // until the next Update reads it, together with the new number of payments.
                dialog.Editing()->Type(5, 3, QStringLiteral("500"));
                Type(Control(&dialog, ModifyMortgage::kPaymentsEdit), QStringLiteral("240"));
                Button(&dialog, ctl::kUpdate)->click();
                QCOMPARE(dialog.Result().NumberPayments, 240);
                QCOMPARE(dialog.Result().ExtraPrincipalByPayment[4], 500.0);
                // After an Update the window's close does nothing; OK or Cancel it is.
                dialog.close();
                QVERIFY(dialog.isVisible());
                QTest::keyClick(&dialog, Qt::Key_Escape);
            },
            kLeftOpen);
        QCOMPARE(result, int(QDialog::Rejected));
        // One caption for the whole run also proves that the close() above asked nothing; a
        // question there would have used up the scripted Yes before Esc.
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Cancel Changes?")});
        const Mortgage& back = dialog.Result();
        QCOMPARE(back.Principal, given.Principal);
        QCOMPARE(back.NumberPayments, given.NumberPayments);
        QCOMPARE(back.ExtraPrincipalByPayment[4], 0.0);
        QCOMPARE(back.Payment, given.Payment);
        // The balances are computed, not typed, so this catches a Cancel that restores the inputs
        // but leaves the schedule of the last Update.
        QCOMPARE(back.BalanceByPayment, given.BalanceByPayment);
        QVERIFY(!MortgageChanged(given, back));
    }

    // The locked rate stays at the default 9.5 in both rows. In the first, (9.644 + 359 x 9.5) /
    // 360 = 9.5 + 0.144 / 360 = 9.5004, close enough to pass; in the second all payments are at
    // 9.51 and the gap of 0.010 is asked about.
    void lockedRateQuestion_data() {
        QTest::addColumn<double>("firstRate");
        QTest::addColumn<double>("otherRates");
        QTest::addColumn<bool>("asked");
        QTest::newRow("mean 9.5004: close enough") << 9.644 << 9.5 << false;
        QTest::newRow("mean 9.510: asked") << 9.51 << 9.51 << true;
    }
    void lockedRateQuestion() {
        QFETCH(double, firstRate);
        QFETCH(double, otherRates);
        QFETCH(bool, asked);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        messages.answers = {Answer::Yes};
        const Mortgage given = Computed([&](Mortgage& m) {
            // The fill comes first, as it covers payment 1 too; the other way round it would wipe
            // out `firstRate`.
            std::fill(m.RateByPayment.begin(), m.RateByPayment.end(), otherRates);
            m.RateByPayment[0] = firstRate;
        });
        ModifyMortgage dialog(given, false, nullptr);
        RunModal(
            dialog,
            [&] {
                Button(&dialog, ctl::kUpdate)->click();
                if (asked) {
                    // Checked before OK is pressed, so it is Update itself that must have refilled
                    // the column with the locked rate.
                    for (int row = 1; row <= 360; ++row) QCOMPARE(Cell(dialog.Grid(), row, 2), QStringLiteral("9.500"));
                    QCOMPARE(
                        messages.shown.front().text,
                        QStringLiteral("The locked interest rate is not the same as the average interest rate.  OK "
                                       "to update the mortgage interest rate for all payments to the locked "
                                       "interest rate of 9.500%?"));
                }
                Button(&dialog, ctl::kOk)->click();
            },
            kLeftOpen);
        QCOMPARE(messages.Captions(), asked ? QStringList{QStringLiteral("Locked Rate Active")} : QStringList());
        // Without the question the odd 9.644 has to survive: a mean that is close enough is no
        // licence to level the rates.
        const double expected = asked ? 9.5 : firstRate;
        QCOMPARE(dialog.Result().RateByPayment[0], expected);
        if (asked) QCOMPARE(AverageRate(dialog.Result(), true), 9.5);
    }

    // The term buttons set years times payments per year, so their result depends on the list: 30
    // years at 26 a year are 780 payments. The limit on payments depends on the frequency as well,
    // and changing the list applies it to the number already in the field.
    void termButtonsFollowTheFrequency() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ModifyMortgage dialog(Computed(), false, nullptr);
        RunModal(
            dialog,
            [&] {
                auto* frequency = Control<QComboBox>(&dialog, ModifyMortgage::kFrequencyList);
                // With the focus in the list, the later check that it sits in the payments field
                // shows that the refusal moved it there.
                frequency->setFocus();
                frequency->setCurrentIndex(frequency->findText(QStringLiteral("Two week (26/yr)")));
                Button(&dialog, ModifyMortgage::k30YearButton)->click();
                QCOMPARE(ControlText(&dialog, ModifyMortgage::kPaymentsEdit), QStringLiteral("780"));
                QCOMPARE(messages.Captions(), QStringList());
                // Down the list to the last entry, as the keyboard does it.
                QTest::keyClick(frequency, Qt::Key_End);
                QCOMPARE(frequency->currentText(), QStringLiteral("Yearly (1/yr)"));
                // 780 payments were accepted at 26 a year, but at one a year they are too many:
                // the field is cut to 50 and the message names the reason.
                QCOMPARE(ControlText(&dialog, ModifyMortgage::kPaymentsEdit), QStringLiteral("50"));
                QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Too Many Payments!")});
                QCOMPARE(QApplication::focusWidget(), Control(&dialog, ModifyMortgage::kPaymentsEdit));
                // The button must use the new frequency: 5 years x 1 = 5, where the earlier one
                // would have given 130.
                Button(&dialog, ModifyMortgage::k5YearButton)->click();
                QCOMPARE(ControlText(&dialog, ModifyMortgage::kPaymentsEdit), QStringLiteral("5"));
            },
            kLeftOpen);
    }

    void longerTermKeepsTheRatesOfTheNewPayments() {
        // The grid holds 360 rows; 480 payments must not give the last 120 a rate of 0.
        ScratchDirectory scratch;
        ScriptedMessages messages;
        // With the lock off the rates of the single payments count, which is what this test is
        // about.
        ModifyMortgage dialog(Computed([](Mortgage& m) { m.LockedInterestRateActive = 0; }), false, nullptr);
        RunModal(
            dialog,
            [&] {
                Button(&dialog, ModifyMortgage::k30YearButton)->click();
                Type(Control(&dialog, ModifyMortgage::kPaymentsEdit), QStringLiteral("480"));
                Button(&dialog, ctl::kOk)->click();
            },
            kLeftOpen);
        QCOMPARE(dialog.Result().NumberPayments, 480);
        QCOMPARE(dialog.Result().RateByPayment[479], 9.5);
        // Zeros in the 120 added payments would pull the mean down to 360 x 9.5 / 480 = 7.125.
        QCOMPARE(AverageRate(dialog.Result(), true), 9.5);
        // Payment 401 lies beyond the old term, so interest there shows that the schedule was
        // computed over the new payments too.
        QVERIFY(dialog.Result().InterestByPayment[400] > 0.0);
    }

    // `shown` is what the field holds after the refusal. Text that is no number stays exactly as
    // typed, while a number is first rewritten in the field's format and then found out of range:
    // "$50" becomes "$50.00". The message quotes the number without money sign or separators.
    void fieldRefused_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::newRow("decimal comma") << int(ModifyMortgage::kPrincipalEdit) << "1.234,56"
                                       << "1.234,56"
                                       << "Error in principal value (1.234,56).  Use $100.00 to $999,999,999.99."
                                       << "Bad Number!";
        QTest::newRow("$50") << int(ModifyMortgage::kPrincipalEdit) << "$50"
                             << "$50.00"
                             << "Error in principal value (50.00).  Use $100.00 to $999,999,999.99."
                             << "Bad Number!";
        QTest::newRow("0") << int(ModifyMortgage::kPrincipalEdit) << "0"
                           << "$0.00"
                           << "Error in principal value (0.00).  Use $100.00 to $999,999,999.99."
                           << "Bad Number!";
        // Written back whole: the field's limit holds back typing only.
        QTest::newRow("a hundred trillion")
            << int(ModifyMortgage::kPrincipalEdit) << "100000000000000"
            << "$100,000,000,000,000.00"
            << "Error in principal value (100000000000000.00).  Use $100.00 to $999,999,999.99."
            << "Bad Number!";
        // The locked average rate reads as the principal does: "4,5" is not 45.000 %.
        QTest::newRow("locked rate with a decimal comma") << int(ModifyMortgage::kRateEdit) << "4,5"
                                                          << "4,5"
                                                          << "Error in interest rate (4,5).  Use 0.100% to 50.000%."
                                                          << "Invalid Interest Rate!";
    }
    // The refusal has to leave everything in place: the dialog open, the focus in the offending
    // field for another try, and the mortgage without the refused value.
    void fieldRefused() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const Mortgage given = Computed([](Mortgage& m) { m.LockedInterestRateActive = 1; });
        ModifyMortgage dialog(given, true, nullptr);
        const int result = RunModal(
            dialog,
            [&] {
                QWidget* edit = Control(&dialog, field);
                // Kept as one pointer because the typing, the Enter and the focus check must all
                // concern the same field.
                Type(edit, typed);
                // Enter presses OK without leaving the field, which would pull the value into range.
                QTest::keyClick(edit, Qt::Key_Return);
                QCOMPARE(ControlText(&dialog, field), shown);
                QCOMPARE(QApplication::focusWidget(), edit);
            },
            kLeftOpen);
        // kLeftOpen means that RunModal() had to close the dialog, so OK did not go through.
        QCOMPARE(result, kLeftOpen);
        QCOMPARE(messages.Captions(), QStringList{caption});
        QCOMPARE(messages.shown.front().text, message);
        QCOMPARE(dialog.Result().Principal, given.Principal);
        QCOMPARE(dialog.Result().LockedAverageInterestRate, given.LockedAverageInterestRate);
    }

    // Saving is offered only if the mortgage has a file and a value really differs. "80000.00"
    // retyped over the default principal is the same number, so the text having been touched does
    // not count as a change.
    void saveQuestion_data() {
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asked");
        QTest::newRow("new mortgage, changed") << false << ModifyMortgage::kPrincipalEdit << "90000" << false;
        QTest::newRow("file, principal changed") << true << ModifyMortgage::kPrincipalEdit << "90000" << true;
        QTest::newRow("file, only the locked rate") << true << ModifyMortgage::kRateEdit << "8.25" << true;
        QTest::newRow("file, same principal retyped") << true << ModifyMortgage::kPrincipalEdit << "80000.00" << false;
    }
    void saveQuestion() {
        QFETCH(bool, hasFile);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(bool, asked);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        // Scripted for every row; where no question is expected the answer goes unused and the
        // caption list stays empty.
        messages.answers = {Answer::Yes};
        ModifyMortgage dialog(Computed(), hasFile, nullptr);
        const int result = RunModal(
            dialog,
            [&] {
                Type(Control(&dialog, field), typed);
                Button(&dialog, ctl::kOk)->click();
            },
            kLeftOpen);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(messages.Captions(), asked ? QStringList{QStringLiteral("OK to save?")} : QStringList());
        // SaveRequested() carries the user's Yes out of the dialog to its caller; the file itself
        // is checked in theCommandStoresTheResultAndSaves.
        QCOMPARE(dialog.SaveRequested(), asked);
    }

    // Both rows use 600 payments, so only the rate decides: the limit lies somewhere from 20 % up
    // to 25 %.
    void accuracyWarning_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("warned");
        QTest::newRow("25 %") << 25.0 << true;
        QTest::newRow("20 %") << 20.0 << false;
    }
    void accuracyWarning() {
        QFETCH(double, rate);
        QFETCH(bool, warned);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ModifyMortgage dialog(Computed([&](Mortgage& m) {
                                  m.NumberPayments = 600;
                                  // The locked rate and every payment's rate get the same value,
                                  // so that no difference between lock and average can play a
                                  // part.
                                  m.LockedAverageInterestRate = rate;
                                  std::fill(m.RateByPayment.begin(), m.RateByPayment.end(), rate);
                              }),
                              false, nullptr);
        const int result = RunModal(
            dialog,
            [&] {
                Button(&dialog, ctl::kOk)->click();  // a warning answered No keeps the dialog open
                // Without a warning the first OK has already closed the dialog; a second press
                // belongs only to the other case.
                if (!warned) return;
                QVERIFY(dialog.isVisible());
                // Set only now, so that the first press above was answered without it. Each press
                // of OK warns anew, which is why two captions are expected.
                messages.answers = {Answer::Yes};
                Button(&dialog, ctl::kOk)->click();
            },
            kLeftOpen);
        QCOMPARE(result, int(QDialog::Accepted));
        const QStringList expected =
            warned ? QStringList{QStringLiteral("Math Accuracy Warning"), QStringLiteral("Math Accuracy Warning")}
                   : QStringList();
        QCOMPARE(messages.Captions(), expected);
        if (warned) QVERIFY(messages.shown.front().beep);
    }

    // Follows from the defaults: 80,000 over 360 months at 9.5 % / 12 a month gives 672.68. The
    // button reports the payment in a message.
    void calculatePaymentShowsIt() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ModifyMortgage dialog(Computed(), false, nullptr);
        RunModal(
            dialog, [&] { Button(&dialog, ModifyMortgage::kCalculatePaymentButton)->click(); }, kLeftOpen);
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Mortgage Payment")});
        QCOMPARE(messages.shown.front().text,
                 QStringLiteral("Payment compounded Monthly (12/yr) at 9.500% is:  $672.68"));
    }

    // The rate field serves two purposes: locked, it shows and edits the locked rate; unlocked, it
    // shows the mean of the payments' rates. Each click on the box switches the value shown, so
    // the text has to be right after each one.
    void lockBoxSwitchesTheShownRate() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ModifyMortgage dialog(Computed([](Mortgage& m) {
                                  m.LockedAverageInterestRate = 8.0;
                                  // Half the term at 7.5 and half at the default 9.5 give a mean
                                  // of 8.5, which differs from the locked 8.0, so the two texts
                                  // cannot be mistaken for each other.
                                  for (int i = 0; i < 180; ++i) m.RateByPayment[static_cast<std::size_t>(i)] = 7.5;
                              }),
                              false, nullptr);
        RunModal(
            dialog,
            [&] {
                auto* lock = Control<QCheckBox>(&dialog, ModifyMortgage::kLockBox);
                QCOMPARE(ControlText(&dialog, ModifyMortgage::kRateEdit), QStringLiteral("8.000%"));
                lock->click();
                QCOMPARE(ControlText(&dialog, ModifyMortgage::kRateEdit), QStringLiteral("8.500%"));  // the mean
                // Out of range on purpose: locking again takes the typed number over as the locked
                // rate and brings 77 down to the top of the range, 50.
                Type(Control(&dialog, ModifyMortgage::kRateEdit), QStringLiteral("77"));
                lock->click();
                QCOMPARE(ControlText(&dialog, ModifyMortgage::kRateEdit), QStringLiteral("50.000%"));  // held in range
                Button(&dialog, ctl::kOk)->click();
            },
            kLeftOpen);
        QCOMPARE(dialog.Result().LockedInterestRateActive, 1);
        // The value held in range is also the one stored, not just the one displayed.
        QCOMPARE(dialog.Result().LockedAverageInterestRate, 50.0);
    }

    void aButtonDuringAFillIsRefused() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        // With this preference on, the fill handles waiting events while it works, which is what
        // lets a second press arrive in the middle of it.
        State().Prefs.UseMessageLoops = 1;
        ModifyMortgage dialog(Computed(), false, nullptr);
        const int result = RunModal(
            dialog,
            [&] {
                // The press waits in the queue and is handled inside the task's message pump.
                QTimer::singleShot(0, Button(&dialog, ctl::kOk), &QPushButton::click);
                // click() returns only after the fill is done, so the queued press has been dealt
                // with by the time the checks below run.
                Button(&dialog, ctl::kUpdate)->click();
                QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Task Active")});
                QCOMPARE(dialog.Grid()->MaxRows(), 360);
                QVERIFY(!State().TaskActive);
            },
            kLeftOpen);
        // Had the queued OK been carried out, exec() would have returned Accepted.
        QCOMPARE(result, kLeftOpen);
    }

    void printSendsTheGrid() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ModifyMortgage dialog(Computed(), false, nullptr);
        std::vector<std::string> printed;
        QString header;
        RunModal(
            dialog,
            [&] {
                // Set up before the button is pressed, since the press does not return until the
                // output dialog closes. The lines are copied out because that dialog is not there
                // to be asked later.
                WhenModal<OutputPCF>([&](OutputPCF* output) {
                    printed = output->Lines();
                    header = QString::fromStdString(output->Lines().front());
                    output->reject();
                });
                // The report is the mortgage as edited, not as the dialog found it.
                Type(Control(&dialog, ModifyMortgage::kPrincipalEdit), QStringLiteral("90000"));
                Button(&dialog, ctl::kPrint)->click();
            },
            kLeftOpen);
        // The comparison below builds its expected lines from the dialog itself and would agree
        // with it even on an old principal; this check ties the report to the 90,000 just typed.
        QVERIFY2(header.contains(QStringLiteral("Principal= $90,000.00")), qPrintable(header));
        // The lines are the dialog's own grid under that header.
        std::vector<std::string> expected = GridReportLines(*dialog.Grid(), dialog.Result(), true);
        expected.emplace_back();  // the text's final line end
        QCOMPARE(printed, expected);
    }

    // One long session in a single dialog, because undo, focus and the current cell carry over
    // from step to step. Reordering or removing a step changes what the later Ctrl+Z presses take
    // back.
    void gridEditsLikeASpreadsheet() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ModifyMortgage dialog(Computed([](Mortgage& m) { m.LockedInterestRateActive = 0; }), false, nullptr);
        TVbxSpreadSheet* grid = dialog.Grid();
        RunModal(
            dialog,
            [&] {
                // Typing over a rate; Enter takes it and moves down.
                SelectCell(grid, 1, 2);
                // The first character goes to the grid and opens the editor with it; the rest must
                // be sent to that editor.
                QTest::keyClick(grid, Qt::Key_7);
                QVERIFY(CellEditor(grid));
                QTest::keyClicks(CellEditor(grid), QStringLiteral(".25"));
                QTest::keyClick(CellEditor(grid), Qt::Key_Return);
                QCOMPARE(Cell(grid, 1, 2), QStringLiteral("7.250"));
                // row() counts from 0, so 1 is the second payment.
                QCOMPARE(grid->currentIndex().row(), 1);
                QVERIFY(dialog.isVisible());  // Enter in the grid is not the OK button

                // Tab moves to the next editable cell, over the locked number and date.
                QTest::keyClick(grid, Qt::Key_Tab);
                QCOMPARE(grid->currentIndex().column() + 1, 3);
                QTest::keyClick(grid, Qt::Key_Tab);
                // From the extra amount of row 2, Tab passes the locked cells of row 3 and stops
                // at its rate.
                QCOMPARE(grid->currentIndex().row() + 1, 3);
                QCOMPARE(grid->currentIndex().column() + 1, 2);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));

                // A column from a spreadsheet, with its money signs and separators.
                SelectCell(grid, 3, 3);
                QGuiApplication::clipboard()->setText(QStringLiteral("$1,000.00\r\n2,500\r\n"));
                QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(Cell(grid, 3, 3), QStringLiteral(" 1,000.00"));
                QCOMPARE(Cell(grid, 4, 3), QStringLiteral(" 2,500.00"));
                // The line end after the last value must not count as a third, empty line that
                // would spill into this row.
                QCOMPARE(Cell(grid, 5, 3), QStringLiteral(" 0.00"));
                // Pasted into an open cell, a column still goes down the grid.
                SelectCell(grid, 7, 2);
                QTest::keyClick(grid, Qt::Key_F2);
                QVERIFY(CellEditor(grid));
                QGuiApplication::clipboard()->setText(QStringLiteral("8\t8.125"));
                QTest::keyClick(CellEditor(grid), Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(Cell(grid, 7, 2), QStringLiteral("8.000"));
                QCOMPARE(Cell(grid, 8, 2), QStringLiteral("8.125"));
                QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
                QCOMPARE(Cell(grid, 8, 2), QStringLiteral("9.500"));

                // A value that is not a number refuses the whole paste.
                SelectCell(grid, 10, 2);
                QGuiApplication::clipboard()->setText(QStringLiteral("7.5\nseven\n"));
                QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Bad Number!")});
                // The first line, 7.5, is a good rate, yet it must not be entered when the second
                // one fails.
                QCOMPARE(Cell(grid, 10, 2), QStringLiteral("9.500"));
                // Locked cells take nothing.
                SelectCell(grid, 10, 1);
                QGuiApplication::clipboard()->setText(QStringLiteral("01/01/2000"));
                QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(Cell(grid, 10, 1), QStringLiteral("12/01/1995"));

                // Ctrl+Z takes back the paste, then the typed rate.
                QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
                QCOMPARE(Cell(grid, 3, 3), QStringLiteral(" 0.00"));
                QCOMPARE(Cell(grid, 4, 3), QStringLiteral(" 0.00"));
                QCOMPARE(Cell(grid, 1, 2), QStringLiteral("7.250"));
                QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
                QCOMPARE(Cell(grid, 1, 2), QStringLiteral("9.500"));

                // Letters never reach a cell; a typed value that is no number leaves the cell as it was.
                SelectCell(grid, 2, 3);
                QTest::keyClick(grid, Qt::Key_X);
                QTest::keyClicks(CellEditor(grid), QStringLiteral("1.2.3"));
                QTest::keyClick(CellEditor(grid), Qt::Key_Tab);
                QCOMPARE(Cell(grid, 2, 3), QStringLiteral(" 0.00"));

                // A decimal comma is refused with the cell's message, typed or pasted.
                const QString rate = Cell(grid, 2, 2);
                SelectCell(grid, 2, 2);
                QTest::keyClick(grid, Qt::Key_4);
                QTest::keyClicks(CellEditor(grid), QStringLiteral(",5"));
                QTest::keyClick(CellEditor(grid), Qt::Key_Return);
                // Only the latest message is compared from here on, as earlier refusals have
                // already put theirs into the list.
                QCOMPARE(messages.shown.back().text, QStringLiteral("\"4,5\" for payment 2 is not a number."));
                // The editor may still be open after the refusal. Esc closes it, so that the paste
                // below goes to the grid and not into the editor's text.
                if (QLineEdit* editor = CellEditor(grid)) QTest::keyClick(editor, Qt::Key_Escape);
                SelectCell(grid, 2, 2);
                QGuiApplication::clipboard()->setText(QStringLiteral("7,25"));
                QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(messages.shown.back().text,
                         QStringLiteral("\"7,25\" for payment 2 is not a number.  Nothing was pasted."));
                QCOMPARE(Cell(grid, 2, 2), rate);

                // The last payment's row is read back like every other.
                SelectCell(grid, 360, 3);
                QTest::keyClick(grid, Qt::Key_5);
                QTest::keyClicks(CellEditor(grid), QStringLiteral("00"));
                QTest::keyClick(CellEditor(grid), Qt::Key_Return);
                QCOMPARE(Cell(grid, 360, 3), QStringLiteral(" 500.00"));

                // Edits reach the mortgage at the next command; Ctrl+Tab leaves the grid.
                SelectCell(grid, 6, 3);
                QTest::keyClick(grid, Qt::Key_4);
                QTest::keyClicks(CellEditor(grid), QStringLiteral("00"));
                // Ctrl+Tab has to do two things: take the value being typed and move on to OK,
                // where Space then presses the button.
                QTest::keyClick(CellEditor(grid), Qt::Key_Tab, Qt::ControlModifier);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Button(&dialog, ctl::kOk)));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            },
            kLeftOpen);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Result().ExtraPrincipalByPayment[5], 400.0);
        QCOMPARE(dialog.Result().ExtraPrincipalByPayment[359], 500.0);
        // Payment 3 got 1,000 from the paste and lost it again to Ctrl+Z, so nothing of it may
        // reach the mortgage; the same holds for the typed rate of payment 1 below.
        QCOMPARE(dialog.Result().ExtraPrincipalByPayment[2], 0.0);
        QCOMPARE(dialog.Result().RateByPayment[0], 9.5);
    }

    // A block of rates and extra amounts pastes as a block into the columns it covers; one
    // that does not fit, or a value typing could not give, is refused whole with a message.
    void pasteIntoTheGrid_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("clipboard");       // "<copy>": the grid's own copy of rows 1-2
        QTest::addColumn<QStringList>("rows10to12");  // rate|extra after the paste
        QTest::addColumn<QString>("caption");
        // What rows 10 to 12 show before the paste. The refused pastes expect exactly this, so a
        // block entered in part would be noticed.
        const QStringList untouched{"9.500| 0.00", "9.500| 0.00", "9.500| 0.00"};
        QTest::newRow("two columns from a spreadsheet")
            << 2 << "9\t100\r\n8.5\t$2,000.00\r\n"
            << QStringList{"9.000| 100.00", "8.500| 2,000.00", "9.500| 0.00"} << "";
        // The copied cells show 7.250 and 7.500 with the amounts 50 and 60, set up in the test
        // itself, so copying and pasting are checked against each other.
        QTest::newRow("the grid's own copy of rate and extra")
            << 2 << "<copy>" << QStringList{"7.250| 50.00", "7.500| 60.00", "9.500| 0.00"} << "";
        // Starting in column 3, the second value of each line would need a fourth column that
        // takes values.
        QTest::newRow("two columns from the extra column") << 3 << "9\t100\n8.5\t200\n"
                                                           << untouched << "Too Many Values!";
        QTest::newRow("three columns") << 2 << "9\t100\t1\n8.5\t200\t2\n" << untouched << "Too Many Values!";
        // The second line has one value where the first has two, so the lines do not form a block.
        QTest::newRow("a short line") << 2 << "9\t100\n8.5\n" << untouched << "Bad Number!";
        QTest::newRow("17 digits") << 3 << "12345678901234567" << untouched << "Bad Number!";
        // Long enough to show whether a message repeats the whole clipboard; the last check of the
        // test limits every message to fewer than 200 characters.
        QTest::newRow("two lines of 10,000 nines")
            << 2 << QString(10000, QLatin1Char('9')) + "\n" + QString(10000, QLatin1Char('9')) << untouched
            << "Bad Number!";
        // The 7 is fine and the 51 is not: one bad rate refuses both.
        QTest::newRow("a rate above 50") << 2 << "7\n51\n" << untouched << "Bad Number!";
    }
    void pasteIntoTheGrid() {
        QFETCH(int, col);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, rows10to12);
        QFETCH(QString, caption);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ModifyMortgage dialog(Computed([](Mortgage& m) {
                                  m.LockedInterestRateActive = 0;
                                  m.RateByPayment[0] = 7.25;
                                  m.RateByPayment[1] = 7.5;
                                  m.ExtraPrincipalByPayment[0] = 50;
                                  m.ExtraPrincipalByPayment[1] = 60;
                              }),
                              false, nullptr);
        TVbxSpreadSheet* grid = dialog.Grid();
        QStringList rows;
        RunModal(dialog, [&] {
            if (clipboard == QStringLiteral("<copy>")) {
                SelectCell(grid, 1, 2);
                // Shift with Down and then Right stretches the selection from the rate of row 1 to
                // the extra amount of row 2, a block of two by two.
                QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
                QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
                QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
            } else {
                QGuiApplication::clipboard()->setText(clipboard);
            }
            SelectCell(grid, 10, col);
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            // Collected before the undo below, and compared once the dialog has closed.
            for (int row = 10; row <= 12; ++row) rows << Cell(grid, row, 2) + "|" + Cell(grid, row, 3);
            if (caption.isEmpty()) {
                // One Ctrl+Z takes the whole block back.
                QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
                // Opposite corners of the pasted block, a rate in its first row and an amount in
                // its second, so an undo that covered only one row or one column would fail. It
                // also leaves the grid as it was when RunModal() closes the dialog with reject(),
                // which asks about changes.
                QCOMPARE(Cell(grid, 10, 2) + "|" + Cell(grid, 11, 3), QStringLiteral("9.500| 0.00"));
            }
        });
        QCOMPARE(rows, rows10to12);
        QCOMPARE(messages.Captions(), caption.isEmpty() ? QStringList() : QStringList{caption});
        // A refusal quotes no more than the start of a long value.
        for (const auto& shown : messages.shown) QVERIFY2(shown.text.size() < 200, qPrintable(shown.text.left(200)));
    }

    // A refused entry is told as a paste of it would be, and the user goes on in that cell:
    // the next Enter does not press OK. The real box, whose closing moved the focus.
    void refusedEntryKeepsTheCell_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("decimal comma") << "4,5"
                                       << "\"4,5\" for payment 3 is not a number.";
        QTest::newRow("rate above 50") << "75"
                                       << "\"75\" for payment 3 is not a rate from 0.000 to 50.000.";
    }
    // There is no ScriptedMessages here, so a real QMessageBox opens and takes the focus, which
    // the scripted one would not do.
    void refusedEntryKeepsTheCell() {
        const QString typed = QM_DATA(QString, typed);
        ScratchDirectory scratch;
        QStringList shown;
        ModifyMortgage dialog(Computed([](Mortgage& m) { m.LockedInterestRateActive = 0; }), false, nullptr);
        TVbxSpreadSheet* grid = dialog.Grid();
        RunModal(dialog, [&] {
            SelectCell(grid, 3, 2);
            QTest::keyClick(grid, typed.at(0).toLatin1());
            QTest::keyClicks(CellEditor(grid), typed.mid(1));
            // Has to be waiting before Enter is sent: the box runs its own loop, and that key
            // press returns only when the box is closed.
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                shown << box->text();
                QTest::keyClick(box, Qt::Key_Return);
            });
            QTest::keyClick(CellEditor(grid), Qt::Key_Return);
            QCOMPARE(shown, QStringList{QM_DATA(QString, message)});
            // The window's own focus, which it takes again as it becomes active.
            QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(grid));
            QCOMPARE(grid->currentIndex().row() + 1, 3);
            QCOMPARE(grid->currentIndex().column() + 1, 2);
            // The refused text is gone and the old rate is back, although the user stays in the
            // cell.
            QCOMPARE(Cell(grid, 3, 2), QStringLiteral("9.500"));
            // The second Enter goes wherever the dialog has its focus. Had that slipped off the
            // grid, it would reach the default button and close the dialog.
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            QVERIFY(dialog.isVisible());
        });
    }

    // A value pasted into an open cell that would not fit is refused, not cut to the limit.
    void pasteIntoAnOpenCellIsNeverCut() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ModifyMortgage dialog(Computed(), false, nullptr);
        TVbxSpreadSheet* grid = dialog.Grid();
        RunModal(dialog, [&] {
            SelectCell(grid, 5, 3);
            QTest::keyClick(grid, Qt::Key_F2);
            QVERIFY(CellEditor(grid));
            QGuiApplication::clipboard()->setText(QStringLiteral("12345678901234567"));
            // Selecting everything makes the paste replace the old text, so the 17 digits alone
            // decide whether the value fits.
            QTest::keyClick(CellEditor(grid), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(CellEditor(grid), Qt::Key_V, Qt::ControlModifier);
            // The refusal may come at the paste or when the value is entered, so Enter is sent
            // only if the editor is still open. In either case a single message is expected.
            if (QLineEdit* editor = CellEditor(grid)) QTest::keyClick(editor, Qt::Key_Return);
            QCOMPARE(Cell(grid, 5, 3), QStringLiteral(" 0.00"));
        });
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Bad Number!")});
    }

    // Esc throws nothing away unasked: with changes it asks; in an open cell it restores the cell.
    void escapeAsksBeforeDroppingChanges() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        // Used in order: the first Esc that asks gets No, the second gets Yes. The Esc in the open
        // cell must not use one up.
        messages.answers = {Answer::No, Answer::Yes};
        const Mortgage given = Computed([](Mortgage& m) { m.LockedInterestRateActive = 0; });
        ModifyMortgage dialog(given, false, nullptr);
        TVbxSpreadSheet* grid = dialog.Grid();
        const int result = RunModal(
            dialog,
            [&] {
                SelectCell(grid, 3, 2);
                QTest::keyClick(grid, Qt::Key_7);
                QTest::keyClick(CellEditor(grid), Qt::Key_Escape);  // restores the open cell only
                QCOMPARE(Cell(grid, 3, 2), QStringLiteral("9.500"));
                QVERIFY(dialog.isVisible());
                QCOMPARE(messages.Captions(), QStringList());

                // The same digit again, but entered with Enter this time, so now there is a change
                // to lose.
                QTest::keyClick(grid, Qt::Key_7);
                QTest::keyClick(CellEditor(grid), Qt::Key_Return);
                QTest::keyClick(grid, Qt::Key_Escape);  // answered No: nothing lost
                QVERIFY(dialog.isVisible());
                QCOMPARE(Cell(grid, 3, 2), QStringLiteral("7.000"));
                QTest::keyClick(grid, Qt::Key_Escape);  // answered Yes
            },
            kLeftOpen);
        QCOMPARE(result, int(QDialog::Rejected));
        // The parentheses around the list are needed: the preprocessor does not see braces as
        // grouping, and the comma inside would otherwise split the macro's arguments.
        QCOMPARE(messages.Captions(),
                 (QStringList{QStringLiteral("Cancel Changes?"), QStringLiteral("Cancel Changes?")}));
        QCOMPARE(dialog.Result().RateByPayment[2], 9.5);
    }

    // Every way out that drops the edits asks Esc's question, No its default.
    void everyCloseAsksBeforeDroppingChanges_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("the window's close (Alt+F4, title bar)") << false;
    }
    void everyCloseAsksBeforeDroppingChanges() {
        QFETCH(bool, escape);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        messages.answers = {Answer::No, Answer::Yes};
        ModifyMortgage dialog(Computed(), false, nullptr);
        // Sends the dialog either the key or a window close; both must meet the same question. No
        // Update has been pressed here, since after one the window's close does nothing.
        const auto leave = [&] {
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
        };
        const int result = RunModal(
            dialog,
            [&] {
                Type(&dialog, ModifyMortgage::kPrincipalEdit, QStringLiteral("90000"));
                leave();  // answered No: nothing lost
                QVERIFY(dialog.isVisible());
                QCOMPARE(ControlText(&dialog, ModifyMortgage::kPrincipalEdit), QStringLiteral("90000"));
                leave();  // answered Yes
            },
            kLeftOpen);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(messages.Captions(),
                 (QStringList{QStringLiteral("Cancel Changes?"), QStringLiteral("Cancel Changes?")}));
        QCOMPARE(messages.shown[0].buttons, MsgButtons::YesNoDefaultNo);
        // The principal typed was never applied by Update, so after the Yes the dialog must still
        // hold the one it was given.
        QCOMPARE(dialog.Result().Principal, Computed().Principal);
    }

    // Moving to another cell is no change, so Esc has nothing to ask about.
    void escapeWithoutChangesClosesAtOnce() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ModifyMortgage dialog(Computed(), false, nullptr);
        const int result = RunModal(
            dialog,
            [&] {
                SelectCell(dialog.Grid(), 3, 2);
                QTest::keyClick(dialog.Grid(), Qt::Key_Escape);
            },
            kLeftOpen);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(messages.Captions(), QStringList());
    }

    // A refill keeps the user's place: the current cell and the scroll position.
    void refillKeepsTheCurrentCell_data() {
        // Three buttons that fill the grid anew by different routes: Update directly, the other
        // two around a dialog of their own.
        QTest::addColumn<int>("button");
        QTest::newRow("Update") << int(ctl::kUpdate);
        QTest::newRow("Print") << int(ctl::kPrint);
        QTest::newRow("Ranges") << int(ctl::kRanges);
    }
    void refillKeepsTheCurrentCell() {
        QFETCH(int, button);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ModifyMortgage dialog(Computed([](Mortgage& m) { m.LockedInterestRateActive = 0; }), false, nullptr);
        TVbxSpreadSheet* grid = dialog.Grid();
        RunModal(dialog, [&] {
            SelectCell(grid, 200, 3);
            // Centring row 200 scrolls the grid well away from the top; the check that the
            // position is above 0 keeps the later comparison from passing on a grid that never
            // moved.
            grid->scrollTo(grid->currentIndex(), QAbstractItemView::PositionAtCenter);
            const int scrolled = grid->verticalScrollBar()->value();
            QVERIFY(scrolled > 0);
            // Print and Ranges each open a modal dialog that would block the press below, so its
            // handler is set up first.
            if (button == ctl::kPrint) WhenModal<OutputPCF>([](OutputPCF* output) { output->reject(); });
            if (button == ctl::kRanges)
                WhenModal<MortgageRangeModify>([](MortgageRangeModify* ranges) {
                    // Applies the dialog's starting values, an extra amount of 0.00 for payments 1
                    // to 360, so there is an update to refill for while the amounts stay as they
                    // were.
                    Button(ranges, ctl::kUpdate)->click();
                    ranges->reject();
                });
            Button(&dialog, button)->click();
            QCOMPARE(grid->verticalScrollBar()->value(), scrolled);
            grid->setFocus();
            // One step down shows where the keyboard really goes on: from row 200 to 201 in the
            // same column, not from the top of the grid.
            QTest::keyClick(grid, Qt::Key_Down);
            QCOMPARE(grid->currentIndex().row() + 1, 201);
            QCOMPARE(grid->currentIndex().column() + 1, 3);
        });
    }

    void tabIntoTheGridLandsOnAnEditableCell() {
        ScratchDirectory scratch;
        ModifyMortgage dialog(Computed(), false, nullptr);
        TVbxSpreadSheet* grid = dialog.Grid();
        RunModal(dialog, [&] {
            QWidget* before = grid->previousInFocusChain();
            // Walks backwards to the widget from which Tab reaches the grid, past those that are
            // hidden or that Tab does not stop at. Finding it this way keeps the test independent
            // of the order of the fields.
            while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible())
                before = before->previousInFocusChain();
            before->setFocus(Qt::TabFocusReason);
            QTest::keyClick(before, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
            QCOMPARE(grid->currentIndex().row() + 1, 1);
            // Column 1 is locked, so the first useful cell is the rate in column 2.
            QCOMPARE(grid->currentIndex().column() + 1, 2);
        });
    }

    // Enter applies a value typed in Modify by Ranges; with nothing left to apply it closes.
    void rangesEnterAppliesATypedValue() {
        // The default button changes with the state: All Done while nothing is waiting, Update
        // once a value has been typed. The same key thus first applies and then closes.
        ScratchDirectory scratch;
        ScriptedMessages messages;
        MortgageRangeModify dialog(Computed(), nullptr);
        const int result = RunModal(
            dialog,
            [&] {
                // Passing through a field types nothing: Enter would still close.
                QWidget* first = Control(&dialog, MortgageRangeModify::kFirstEdit);
                first->setFocus();
                QTest::keyClick(first, Qt::Key_Tab);
                QVERIFY(Button(&dialog, ctl::kAllDone)->isDefault());
                Control<QRadioButton>(&dialog, MortgageRangeModify::kRateMode)->click();
                QWidget* value = Control(&dialog, MortgageRangeModify::kValueEdit);
                Type(value, QStringLiteral("7.5"));
                QVERIFY(Button(&dialog, ctl::kUpdate)->isDefault());
                QTest::keyClick(value, Qt::Key_Return);
                QVERIFY(dialog.isVisible());
                QVERIFY(dialog.Updated());
                // The first Enter used up the typed value, so this one falls to All Done and ends
                // the dialog with Accepted.
                QTest::keyClick(value, Qt::Key_Return);
            },
            kLeftOpen);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(dialog.Result().RateByPayment[0], 7.5);
    }

    // What Update has applied in the Ranges dialog counts at once: leaving it with Esc does not
    // take it back, and the main dialog shows it and passes it on with OK.
    void rangesThenEscapeThenOkKeepTheRanges() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ModifyMortgage dialog(Computed([](Mortgage& m) { m.LockedInterestRateActive = 0; }), false, nullptr);
        RunModal(
            dialog,
            [&] {
                WhenModal<MortgageRangeModify>([](MortgageRangeModify* ranges) {
                    QCOMPARE(ControlText(ranges, MortgageRangeModify::kRangeText),
                             QStringLiteral("Payment range is 1 to 360."));
                    QCOMPARE(ControlText(ranges, MortgageRangeModify::kFirstEdit), QStringLiteral("1"));
                    QCOMPARE(ControlText(ranges, MortgageRangeModify::kLastEdit), QStringLiteral("360"));
                    QCOMPARE(ControlText(ranges, MortgageRangeModify::kValueEdit), QStringLiteral("0.00"));
                    Control<QRadioButton>(ranges, MortgageRangeModify::kRateMode)->click();
                    // The last payment stays at 360, so the new rate covers payments 61 to 360.
                    // Rows 60 and 61 below are the two sides of that border.
                    Type(Control(ranges, MortgageRangeModify::kFirstEdit), QStringLiteral("61"));
                    Type(Control(ranges, MortgageRangeModify::kValueEdit), QStringLiteral("7.5"));
                    Button(ranges, ctl::kUpdate)->click();
                    QTest::keyClick(ranges, Qt::Key_Escape);
                });
                Button(&dialog, ctl::kRanges)->click();
                QCOMPARE(Cell(dialog.Grid(), 61, 2), QStringLiteral("7.500"));
                QCOMPARE(Cell(dialog.Grid(), 60, 2), QStringLiteral("9.500"));
                Button(&dialog, ctl::kOk)->click();
            },
            kLeftOpen);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(messages.Captions(), QStringList());
        const Mortgage& m = dialog.Result();
        QCOMPARE(m.RateByPayment[59], 9.5);
        QCOMPARE(m.RateByPayment[60], 7.5);
        QCOMPARE(m.RateByPayment[359], 7.5);
        // After 60 payments of 672.68 about 76,990 is still owed; spread over the remaining 300
        // months at 7.5 % that makes 568.97 a month.
        QCOMPARE(m.PrincipalByPayment[60] + m.InterestByPayment[60], 568.97);  // re-levelled from payment 61
    }

    // An accepted Update rewrites the fields with what it used: 0 to 999 becomes 1 to 360, and
    // "$1,000.50" becomes "1000.50". A refused value stays as typed and changes no payment. A
    // range that runs backwards, 200 to 100, is accepted without a message and simply covers
    // nothing.
    void rangeUpdate_data() {
        QTest::addColumn<bool>("rateMode");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("shown");  // first, last, value after Update
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("changed");  // payments whose value changed
        QTest::newRow("0 to 999") << false << "0"
                                  << "999"
                                  << "25" << QStringList{"1", "360", "25"} << "" << 360;
        QTest::newRow("money text") << false << "1"
                                    << "2"
                                    << "$1,000.50" << QStringList{"1", "2", "1000.50"} << "" << 2;
        QTest::newRow("rate 0.05") << true << "1"
                                   << "360"
                                   << "0.05" << QStringList{"1", "360", "0.05"} << "Invalid Interest Rate!" << 0;
        QTest::newRow("money 1000000000")
            << false << "1"
            << "360"
            << "1000000000" << QStringList{"1", "360", "1000000000"} << "Bad Number!" << 0;
        QTest::newRow("200 to 100") << true << "200"
                                    << "100"
                                    << "7" << QStringList{"200", "100", "7"} << "" << 0;
    }
    void rangeUpdate() {
        QFETCH(bool, rateMode);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, value);
        QFETCH(QStringList, shown);
        QFETCH(QString, caption);
        QFETCH(int, changed);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const Mortgage given = Computed();
        MortgageRangeModify dialog(given, nullptr);
        const int result = RunModal(
            dialog,
            [&] {
                // The mode comes first, because it decides how much can be typed into the value
                // field.
                if (rateMode) Control<QRadioButton>(&dialog, MortgageRangeModify::kRateMode)->click();
                Type(Control(&dialog, MortgageRangeModify::kFirstEdit), first);
                Type(Control(&dialog, MortgageRangeModify::kLastEdit), last);
                Type(Control(&dialog, MortgageRangeModify::kValueEdit), value);
                Button(&dialog, ctl::kUpdate)->click();
                QCOMPARE((QStringList{ControlText(&dialog, MortgageRangeModify::kFirstEdit),
                                      ControlText(&dialog, MortgageRangeModify::kLastEdit),
                                      ControlText(&dialog, MortgageRangeModify::kValueEdit)}),
                         shown);
                if (!caption.isEmpty())
                    QCOMPARE(QApplication::focusWidget(), Control(&dialog, MortgageRangeModify::kValueEdit));
                // All Done ends with Accepted even after a refused value, which is why the outcome
                // is read from the counts and from Updated().
                Button(&dialog, ctl::kAllDone)->click();
            },
            kLeftOpen);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(messages.Captions(), caption.isEmpty() ? QStringList() : QStringList{caption});
        const auto& before = rateMode ? given.RateByPayment : given.ExtraPrincipalByPayment;
        const auto& after = rateMode ? dialog.Result().RateByPayment : dialog.Result().ExtraPrincipalByPayment;
        int count = 0;
        // Compares the arrays from end to end, not just the range typed, so a value written
        // outside the range would raise the count.
        for (std::size_t i = 0; i < before.size(); ++i) count += before[i] != after[i] ? 1 : 0;
        QCOMPARE(count, changed);
        // Updated() tells that an Update was accepted, not that anything differs: it is true for
        // 200 to 100 as well, with no payment changed.
        QCOMPARE(dialog.Updated(), caption.isEmpty());
    }

    // Rate mode allows fewer characters than the 15 of money mode. QLineEdit cuts a text that is
    // longer than a newly lowered maxLength, so the switch must not drop digits from an amount
    // already there; the lower limit applies to typing alone.
    void rateModeLimitsTheValueWithoutCuttingIt() {
        ScratchDirectory scratch;
        MortgageRangeModify dialog(Computed(), nullptr);
        auto* value = Control<QLineEdit>(&dialog, MortgageRangeModify::kValueEdit);
        QCOMPARE(value->maxLength(), 15);
        value->setText(QStringLiteral("123456789.50"));
        Control<QRadioButton>(&dialog, MortgageRangeModify::kRateMode)->click();
        QCOMPARE(value->text(), QStringLiteral("123456789.50"));
        value->setText(QStringLiteral("7.5"));
        QTest::keyClick(value, Qt::Key_End);
        // Of the seven zeros only four fit: "7.5" grows to "7.50000", seven characters, and the
        // rest are ignored.
        QTest::keyClicks(value, QStringLiteral("0000000"));
        QCOMPARE(value->text(), QStringLiteral("7.50000"));
    }

    void helpOpensEachDialogsPage() {
        ScratchDirectory scratch;
        RecordingHelp help;
        const Mortgage m = Computed();
        ModifyMortgage modify(m, false, nullptr);
        RunModal(
            modify, [&] { Button(&modify, ctl::kHelp)->click(); }, kLeftOpen);
        MortgageRangeModify ranges(m, nullptr);
        RunModal(
            ranges, [&] { Button(&ranges, ctl::kHelp)->click(); }, kLeftOpen);
        // One entry for each press, in the order the dialogs were run, so a page opened twice or
        // swapped between them would show.
        QCOMPARE(help.topics, (QList<int>{12140, 12180}));
    }

    void theCommandStoresTheResultAndSaves() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        messages.answers = {Answer::Yes};
        qmApp app;
        app.InitMainWindow();
        // Gives the program a file for its current mortgage; without one the dialog would not
        // offer to save.
        MortgagePath() = scratch.Dir().Dir();
        MortgageName() = "HOME.MOR";
        QVERIFY(qmApp::HasDialog(cmd::kModifyMortgage));
        // Set up before the action is triggered, since trigger() returns only after the dialog has
        // closed and its result has been handled.
        WhenModal<ModifyMortgage>([](ModifyMortgage* dialog) {
            Type(Control(dialog, ModifyMortgage::kPrincipalEdit), QStringLiteral("95000"));
            Button(dialog, ctl::kOk)->click();
        });
        app.Commands()->Action(cmd::kModifyMortgage)->trigger();
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("OK to save?")});
        QCOMPARE(CurrentMortgage().Principal, 95000.0);
        // The payment grows in step with the principal: 672.68 x 95,000 / 80,000 = 798.81. It
        // shows that the stored mortgage carries a fresh schedule and not just the new principal.
        QCOMPARE(CurrentMortgage().Payment, 798.81);
        Mortgage saved;
        // Read back from disk, so that a save which only changed the mortgage in memory would not
        // pass.
        QCOMPARE(ReadMortgageFile(MortgagePath(), MortgageName(), saved), ReadOutcome::Success);
        QCOMPARE(saved.Principal, 95000.0);
    }

    // Takes the size of the window frame as it opens and, unlike FitsSmallestScreen(), makes no
    // allowance for shrinking, so both dialogs must open within 640 x 480.
    void screenshots() {
        ScratchDirectory scratch;
        QVERIFY(QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR)));
        const Mortgage m = Computed();
        ModifyMortgage modify(m, false, nullptr);
        MortgageRangeModify ranges(m, nullptr);
        for (const auto& [dialog, name] :
             {std::pair<QDialog*, QString>{&modify, QStringLiteral("7002_modify_mortgage")},
              std::pair<QDialog*, QString>{&ranges, QStringLiteral("7056_modify_by_ranges")}}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            const QString path = QStringLiteral(QM_SCREENSHOT_DIR "/%1.png").arg(name);
            // Saved before the size checks, so a dialog that has grown too large still leaves its
            // picture to look at.
            QVERIFY2(dialog->grab().save(path), qPrintable(path));
            // Dialogs fit the smallest screen the program supports.
            QVERIFY2(dialog->frameGeometry().width() <= 640, qPrintable(name));
            QVERIFY2(dialog->frameGeometry().height() <= 480, qPrintable(name));
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in a .cpp file, so its moc code has to be included after it.
QTEST_MAIN(ModifyMortgageTest)
#include "modify_mortgage_test.moc"
