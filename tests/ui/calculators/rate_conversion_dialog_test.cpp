// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The interest rate conversion, run modally with keys and clicks.
#include "ui/calculators/rate_conversion_dialog.h"

#include <QComboBox>
#include <QtTest>

#include "core/engine/amortization.h"
#include "dialog_driving.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

using C = InterestRateConversion;

// Sets the payments per year before ComputeSchedule, so that the schedule is worked out for that
// frequency and not for the default one. The parameter is an int because the test tables carry int
// columns; the cast narrows it to the field's type.
Mortgage NewMortgage(int paymentsPerYear = 12) {
    Mortgage m;
    SetNewMortgage(m);
    m.PaymentsPerYear = static_cast<std::int16_t>(paymentsPerYear);
    ComputeSchedule(m);
    return m;
}

}  // namespace

// Qt Test runs each private slot as a test and takes a slot whose name ends in _data as the table
// for the slot it is named after. Each test builds a mortgage, opens the dialog on it and works
// the controls inside the lambda given to RunModal. The expected texts follow one rule: the
// effective rate is (1 + r/f)^f - 1 for f periods a year, and the converted rate is the one that
// gives the same effective rate at the other frequency.
class RateConversionDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this before each test function and again before each row of a table, so every
    // row starts from a reset state.
    void init() { ResetState(); }

    // The effective column is the opening rate compounded at the mortgage's own frequency: (1 +
    // 0.0725/12)^12 - 1 is 7.496%, and (1 + 0.095/26)^26 - 1 is 9.947%.
    void opensConverted_data() {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("paymentsPerYear");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("effective");
        QTest::newRow("locked, monthly") << true << 12 << "Monthly (12/yr)"
                                         << "7.250%"
                                         << "7.496%";
        QTest::newRow("average, two-weekly") << false << 26 << "Two week (26/yr)"
                                             << "9.500%"
                                             << "9.947%";
    }
    void opensConverted() {
        QFETCH(bool, locked);
        QFETCH(int, paymentsPerYear);
        QFETCH(QString, frequency);
        QFETCH(QString, rate);
        QFETCH(QString, effective);
        Mortgage m = NewMortgage(paymentsPerYear);
        // The locked rate is set to 7.25 in both rows, and this flag decides whether it counts:
        // with the flag at 0 the dialog must open on 9.500% instead.
        m.LockedInterestRateActive = locked ? 1 : 0;
        m.LockedAverageInterestRate = 7.25;
        C dialog(m, nullptr);
        const int result = RunModal(dialog, [&](C& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Interest Rate Conversion"));
            // The " (locked)" of the rate's text is gone once set-up has converted.
            QCOMPARE(ControlText(&d, C::kRateEdit), rate);
            // Both lists open on the mortgage's frequency, so the conversion changes nothing and
            // the converted rate equals the rate entered.
            QCOMPARE(ControlText(&d, C::kConverted), rate);
            QCOMPARE(ControlText(&d, C::kEffective), effective);
            QCOMPARE(ListOf(&d, C::kFromList)->currentText(), frequency);
            QCOMPARE(ListOf(&d, C::kToList)->currentText(), frequency);
            QCOMPARE(ListOf(&d, C::kFromList)->count(), 6);
            QCOMPARE(ListOf(&d, C::kFromList)->itemText(0), QStringLiteral("Two week (26/yr)"));
            Click(&d, ctl::kAllDone);
        });
        QCOMPARE(result, int(QDialog::Accepted));
    }

    // Each row goes through the effective rate. For 9.5 monthly to two-weekly, (1 + 0.095/12)^12 -
    // 1 is 9.925%, and 26 * (1.09925^(1/26) - 1) gives 9.480%. For 9.5 yearly to monthly the
    // effective rate is the 9.500% itself, and 12 * (1.095^(1/12) - 1) gives 9.110%.
    void conversions_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("converted");
        QTest::addColumn<QString>("effective");
        QTest::newRow("monthly to yearly") << "9.5"
                                           << "Monthly (12/yr)"
                                           << "Yearly (1/yr)"
                                           << "9.925%"
                                           << "9.925%";
        QTest::newRow("monthly to two-weekly") << "9.5"
                                               << "Monthly (12/yr)"
                                               << "Two week (26/yr)"
                                               << "9.480%"
                                               << "9.925%";
        QTest::newRow("monthly to monthly") << "9.5"
                                            << "Monthly (12/yr)"
                                            << "Monthly (12/yr)"
                                            << "9.500%"
                                            << "9.925%";
        QTest::newRow("yearly to monthly") << "9.5"
                                           << "Yearly (1/yr)"
                                           << "Monthly (12/yr)"
                                           << "9.110%"
                                           << "9.500%";
        QTest::newRow("10 % monthly") << "10"
                                      << "Monthly (12/yr)"
                                      << "Monthly (12/yr)"
                                      << "10.000%"
                                      << "10.471%";
        // With a rate of 0 the growth factor is 1 at any frequency, so both results must be zero
        // and not an error or an empty field.
        QTest::newRow("rate of 0") << "0"
                                   << "Quarterly (4/yr)"
                                   << "2x month (24/yr)"
                                   << "0.000%"
                                   << "0.000%";
    }
    void conversions() {
        QFETCH(QString, rate);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, converted);
        QFETCH(QString, effective);
        C dialog(NewMortgage(), nullptr);
        RunModal(dialog, [&](C& d) {
            // The lists are set before the rate is typed because a change in a list converts by
            // itself. With the rate typed last, the results checked below come from the Enter key.
            ChooseByKeys(&d, C::kFromList, from);
            ChooseByKeys(&d, C::kToList, to);
            // Enter converts the typed rate as it stands, even outside the arrows' range.
            Type(&d, C::kRateEdit, rate);
            QTest::keyClick(EditOf(&d, C::kRateEdit), Qt::Key_Return);
            QCOMPARE(ControlText(&d, C::kConverted), converted);
            QCOMPARE(ControlText(&d, C::kEffective), effective);
            // Converting also rewrites the typed text in its full form, so "9.5" must read
            // "9.500%" afterwards.
            QCOMPARE(ControlText(&d, C::kRateEdit), QString::fromStdString(FormatRate(rate.toDouble())));
        });
    }

    // Tells apart what starts a conversion and what does not. The results stay at those of the
    // opening 9.5% monthly, 9.925% effective, until a list really changes or Calculate is pressed.
    void typingWaitsForCalculateOrAList() {
        C dialog(NewMortgage(), nullptr);
        RunModal(dialog, [&](C& d) {
            Type(&d, C::kRateEdit, QStringLiteral("10"));
            QCOMPARE(ControlText(&d, C::kEffective), QStringLiteral("9.925%"));
            ChooseByKeys(&d, C::kToList, QStringLiteral("Monthly (12/yr)"));  // already chosen: no change
            QCOMPARE(ControlText(&d, C::kEffective), QStringLiteral("9.925%"));
            // A real change converts with the 10 still waiting in the rate field: 10% yearly is
            // 10.000% effective, and 12 * (1.1^(1/12) - 1) is 9.569% monthly.
            ChooseByKeys(&d, C::kFromList, QStringLiteral("Yearly (1/yr)"));
            QCOMPARE(ControlText(&d, C::kEffective), QStringLiteral("10.000%"));
            QCOMPARE(ControlText(&d, C::kConverted), QStringLiteral("9.569%"));
            Type(&d, C::kRateEdit, QStringLiteral("9.5"));
            Click(&d, ctl::kCalculate);
            // The From list is still on yearly, so 9.5 gives the yearly to monthly result of
            // 9.110% here.
            QCOMPARE(ControlText(&d, C::kConverted), QStringLiteral("9.110%"));
        });
    }

    void helpAndScreenshot() {
        RecordingHelp help;
        C dialog(NewMortgage(), nullptr);
        RunModal(dialog, [](C& d) {
            SaveShot(d, QStringLiteral("interest_rate_conversion"));
            Click(&d, ctl::kHelp);
            // The focus goes to a list first, so that F1 reaches the dialog from one of its
            // controls, as it does for a user in the middle of an entry.
            ListOf(&d, C::kToList)->setFocus();
            QTest::keyClick(ListOf(&d, C::kToList), Qt::Key_F1);
        });
        // One topic comes from the Help button and one from F1, and both must be the same page.
        // The check below it makes sure that the page is built into the resources.
        QCOMPARE(help.topics, (QList<int>{12130, 12130}));
        QVERIFY(QFile::exists(QStringLiteral(":/help/12130.html")));
    }
};

QTEST_MAIN(RateConversionDialogTest)
#include "rate_conversion_dialog_test.moc"
