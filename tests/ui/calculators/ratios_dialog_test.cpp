// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pre-qualification ratios, run modally with keys and clicks, with the PITI estimate
// behind its "Monthly PITI >>" buttons.
#include "ui/calculators/ratios_dialog.h"

#include <QtTest>

#include "core/engine/amortization.h"
#include "dialog_driving.h"
#include "ui/calculators/piti_dialog.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

using R = MortgageRatios;

// Only the payment and its frequency matter to the dialog.
Mortgage WithPayment(double payment, int paymentsPerYear) {
    // ComputeSchedule is not called here, so the payment stays exactly the figure given and the
    // expected monthly amount can be worked out by hand.
    Mortgage m;
    SetNewMortgage(m);
    m.PaymentsPerYear = static_cast<std::int16_t>(paymentsPerYear);
    m.Payment = payment;
    return m;
}

// Unlike WithPayment, this one takes its payment from ComputeSchedule, so the PITI estimate has a
// complete mortgage to work on. At 12 payments a year the payment comes to $672.68.
Mortgage NewMortgage(int paymentsPerYear = 12) {
    Mortgage m;
    SetNewMortgage(m);
    m.PaymentsPerYear = static_cast<std::int16_t>(paymentsPerYear);
    ComputeSchedule(m);
    return m;
}

// The housing ratio and the debt ratio each have their own PITI and income fields, so a test that
// wants the same figures in both has to type them twice.
void TypeAll(R& d, const QString& housingPiti, const QString& housingIncome, const QString& debtPiti,
             const QString& other, const QString& debtIncome) {
    Type(&d, R::kHousingPitiEdit, housingPiti);
    Type(&d, R::kHousingIncomeEdit, housingIncome);
    Type(&d, R::kDebtPitiEdit, debtPiti);
    Type(&d, R::kOtherPaymentsEdit, other);
    Type(&d, R::kDebtIncomeEdit, debtIncome);
}

}  // namespace

// The tests with message boxes create a ScriptedMessages before they open the dialog; it records
// the caption, text, icon and buttons of each box, which are compared once the dialog has closed.
// Dialogs that open on top of this one are handled by WhenOpen, which has to be set up before the
// click that opens them, because that click does not return while the new dialog is running.
class RatiosDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { ResetState(); }

    // The dialog works with monthly figures, so another frequency is converted by payments per
    // year over 12: 310.00 * 26 / 12 is 671.67.
    void opensWithTheMonthlyPayment_data() {
        QTest::addColumn<double>("payment");
        QTest::addColumn<int>("paymentsPerYear");
        QTest::addColumn<QString>("piti");
        QTest::newRow("monthly") << 672.68 << 12 << "$672.68";
        QTest::newRow("two-weekly") << 310.0 << 26 << "$671.67";
    }
    void opensWithTheMonthlyPayment() {
        QFETCH(double, payment);
        QFETCH(int, paymentsPerYear);
        QFETCH(QString, piti);
        MortgageRatios dialog(WithPayment(payment, paymentsPerYear), nullptr);
        const int result = RunModal(dialog, [&](R& d) {
            // The title ends in a space, and the comparison is exact, so dropping the space in the
            // dialog fails the test.
            QCOMPARE(d.windowTitle(), QStringLiteral("Mortgage Pre-Qualification Ratios "));
            QCOMPARE(ControlText(&d, R::kHousingPitiEdit), piti);
            QCOMPARE(ControlText(&d, R::kDebtPitiEdit), piti);
            // The other payments and both incomes open on fixed amounts that do not depend on the
            // mortgage: both rows expect the same three.
            QCOMPARE(ControlText(&d, R::kOtherPaymentsEdit), QStringLiteral("$1,500.00"));
            QCOMPARE(ControlText(&d, R::kHousingIncomeEdit), QStringLiteral("$3,000.00"));
            QCOMPARE(ControlText(&d, R::kDebtIncomeEdit), QStringLiteral("$3,000.00"));
            QTest::keyClick(&d, Qt::Key_Return);  // All done is the default button
        });
        QCOMPARE(result, int(QDialog::Accepted));
    }

    // The housing ratio is PITI over income, 840 / 3000 = 0.28. The debt ratio adds the other
    // payments first: (840 + 240) / 3000 = 0.36, and with nothing to add it falls back to 0.28.
    void calculateShowsBothRatios_data() {
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("debtRatio");
        QTest::newRow("other payments $240") << "240"
                                             << "0.36";
        // A buyer without other debts gets a debt ratio too.
        QTest::newRow("no other payments") << "0"
                                           << "0.28";
    }
    void calculateShowsBothRatios() {
        QFETCH(QString, other);
        QFETCH(QString, debtRatio);
        ScriptedMessages messages;
        MortgageRatios dialog(NewMortgage(), nullptr);
        RunModal(dialog, [&](R& d) {
            // One income is typed as "$3,000" and the other as "3000", so the test also shows that
            // the dollar sign and the comma are accepted in input.
            TypeAll(d, "840", "$3,000", "840", other, "3000");
            Click(&d, ctl::kCalculate);
            // Every field is written back in its money form.
            QCOMPARE(ControlText(&d, R::kHousingPitiEdit), QStringLiteral("$840.00"));
            QCOMPARE(ControlText(&d, R::kOtherPaymentsEdit),
                     other == "0" ? QStringLiteral("$0.00") : QStringLiteral("$240.00"));
        });
        // Both ratios come in a single message box; a second box would add a caption and fail this
        // comparison.
        QCOMPARE(messages.Captions(), QStringList{"Housing & Debt Ratios"});
        QCOMPARE(messages.shown[0].text,
                 "All calculations use monthly figures.\n\nHousing ratio is 0.28\n\nDebt ratio is " + debtRatio);
    }

    // The field for other payments has no row because zero is a valid amount there, while a PITI
    // or an income of zero is refused.
    void unusableValuesAreRefused_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("housing PITI") << R::kHousingPitiEdit << "Error in housing PITI number.  Can't use!";
        QTest::newRow("housing income") << R::kHousingIncomeEdit << "Error in housing income number.  Can't use!";
        QTest::newRow("debt PITI") << R::kDebtPitiEdit << "Error in debt PITI number.  Can't use!";
        QTest::newRow("debt income") << R::kDebtIncomeEdit << "Error in debt income number.  Can't use!";
    }
    void unusableValuesAreRefused() {
        QFETCH(int, field);
        QFETCH(QString, message);
        ScriptedMessages messages;
        MortgageRatios dialog(NewMortgage(), nullptr);
        RunModal(dialog, [&](R& d) {
            // A field the user leaves is pulled into its range, so an empty one can only be
            // met while the focus is elsewhere: here on Calculate, pressed with the space key.
            QWidget* calculate = FindControl(&d, ctl::kCalculate);
            calculate->setFocus();
            // Setting the text directly sends no key events to the field, so letters can be put
            // there while the focus stays on Calculate.
            EditOf(&d, field)->setText(QStringLiteral("no digits"));
            QTest::keyClick(calculate, Qt::Key_Space);
            // The unusable text is read as zero and written back in money form, and the focus then
            // moves to the field at fault so that the user can correct it.
            QCOMPARE(ControlText(&d, field), QStringLiteral("$0.00"));
            QCOMPARE(QApplication::focusWidget(), FindControl(&d, field));
        });
        QCOMPARE(messages.Captions(), QStringList{"Bad Number!"});
        QCOMPARE(messages.shown[0].text, message);
        QCOMPARE(messages.shown[0].icon, MsgIcon::Stop);
        QVERIFY(messages.shown[0].beep);
    }

    // The question must name the ratio whose button was pressed. The monthly estimate is $806.02,
    // which is $133.34 above the payment of $672.68; after a No the field keeps that payment. In
    // the two-weekly row 461.42 * 26 / 12 gives $999.74.
    void thePitiEstimateFillsAField_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("paymentsPerYear");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("after");
        QTest::newRow("housing, yes") << R::kHousingPitiButton << R::kHousingPitiEdit << 12 << true
                                      << "OK to update the monthly housing ratio PITI number ($806.02)?"
                                      << "$806.02";
        QTest::newRow("debt, no") << R::kDebtPitiButton << R::kDebtPitiEdit << 12 << false
                                  << "OK to update the monthly debt ratio PITI number ($806.02)?"
                                  << "$672.68";
        // $399.88 + $30.77 + $30.77 every two weeks is $999.74 a month.
        QTest::newRow("two-weekly mortgage") << R::kDebtPitiButton << R::kDebtPitiEdit << 26 << true
                                             << "OK to update the monthly debt ratio PITI number ($999.74)?"
                                             << "$999.74";
    }
    void thePitiEstimateFillsAField() {
        QFETCH(int, button);
        QFETCH(int, field);
        QFETCH(int, paymentsPerYear);
        QFETCH(bool, answerYes);
        QFETCH(QString, question);
        QFETCH(QString, after);
        ScriptedMessages messages;
        // The answer is queued before the dialog runs, because the question appears while the
        // click on the PITI button is still being handled.
        messages.answers = {answerYes ? Answer::Yes : Answer::No};
        const Mortgage m = NewMortgage(paymentsPerYear);
        MortgageRatios dialog(m, nullptr);
        RunModal(dialog, [&](R& d) {
            // Both handlers are set up from the outside in: this one waits for the PITI dialog,
            // and inside it another waits for the summary that Calculate opens. All done then
            // closes the estimate, and the ratios dialog asks its question.
            WhenOpen<PITI>([](PITI& piti) {
                WhenOpen<PITIInfo>([](PITIInfo& summary) { Click(&summary, ctl::kAllDone); });
                Click(&piti, ctl::kCalculate);
                Click(&piti, ctl::kAllDone);
            });
            Click(&d, button);
            // By the time the click has returned, the estimate is closed and the question
            // answered, so the field already holds its final value.
            QCOMPARE(ControlText(&d, field), after);
        });
        QCOMPARE(messages.Captions(), QStringList{"Update Monthly PITI"});
        QCOMPARE(messages.shown[0].text, question);
        QCOMPARE(messages.shown[0].buttons, MsgButtons::YesNo);
    }

    // An estimate counts for the opening of the PITI dialog in which it was calculated. The first
    // opening presses Calculate and leads to the usual question; the second is closed with Escape
    // and must give the reminder instead of offering the earlier figure again.
    void aPitiDialogClosedWithoutCalculateOffersNothing() {
        ScriptedMessages messages;
        MortgageRatios dialog(NewMortgage(), nullptr);
        RunModal(dialog, [&](R& d) {
            // An amount of its own in the housing field makes a wrong update visible: $900.00 is
            // neither the payment of $672.68 nor the estimate.
            Type(&d, R::kHousingPitiEdit, QStringLiteral("900"));
            // A first estimate, then the dialog opened again and closed without Calculate.
            WhenOpen<PITI>([](PITI& piti) {
                WhenOpen<PITIInfo>([](PITIInfo& summary) { Click(&summary, ctl::kAllDone); });
                Click(&piti, ctl::kCalculate);
            });
            Click(&d, R::kDebtPitiButton);
            WhenOpen<PITI>([](PITI& piti) { QTest::keyClick(&piti, Qt::Key_Escape); });
            Click(&d, R::kHousingPitiButton);
            QCOMPARE(ControlText(&d, R::kHousingPitiEdit), QStringLiteral("$900.00"));
        });
        // The order matters: the first caption belongs to the debt button and the second to the
        // housing button, whose dialog was closed without a calculation.
        QCOMPARE(messages.Captions(), (QStringList{"Update Monthly PITI", "Update PITI"}));
        QCOMPARE(messages.shown[1].text,
                 QStringLiteral("You must press the calculate button on the PITI dialog box before the numbers can "
                                "be used here."));
    }

    void helpAndScreenshot() {
        RecordingHelp help;
        MortgageRatios dialog(NewMortgage(), nullptr);
        RunModal(dialog, [](R& d) {
            SaveShot(d, QStringLiteral("mortgage_ratios"));
            Click(&d, ctl::kHelp);
            // F1 is sent from an edit field this time, so the list of topics covers the Help
            // button and a key pressed in the middle of an entry.
            EditOf(&d, R::kDebtIncomeEdit)->setFocus();
            QTest::keyClick(EditOf(&d, R::kDebtIncomeEdit), Qt::Key_F1);
        });
        QCOMPARE(help.topics, (QList<int>{12200, 12200}));
        QVERIFY(QFile::exists(QStringLiteral(":/help/12200.html")));
    }
};

QTEST_MAIN(RatiosDialogTest)
#include "ratios_dialog_test.moc"
