// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The PITI estimate and its summary, run modally with keys and clicks.
#include "ui/calculators/piti_dialog.h"

#include <QRadioButton>
#include <QtTest>

#include "core/engine/amortization.h"
#include "dialog_driving.h"
#include "ui/services/spin_edit.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Ids of labels that the tests read by number: three headings on the estimate, then the heading
// and three amounts on the summary.
constexpr int kHeading1 = 7039;
constexpr int kHeading2 = 7040;
constexpr int kHeading3 = 7041;
constexpr int kSummaryHeading = 7141;
constexpr int kSummaryPandI = 7049;
constexpr int kSummaryTaxes = 7050;
constexpr int kSummaryInsurance = 7051;

// The frequency is set after the defaults and before the schedule is computed, because the payment
// amount depends on it. The tests use 12, 26 and 1 payments a year.
Mortgage NewMortgage(int paymentsPerYear = 12) {
    Mortgage m;
    SetNewMortgage(m);
    m.PaymentsPerYear = static_cast<std::int16_t>(paymentsPerYear);
    ComputeSchedule(m);
    return m;
}

// Also returns false when the id is missing or is not a radio button, so a negated check does not
// prove that the control exists.
bool Checked(const QWidget* root, int id) {
    auto* radio = qobject_cast<QRadioButton*>(FindControl(root, id));
    return radio && radio->isChecked();
}

struct SummaryTexts {
    QString heading, principalAndInterest, taxes, insurance, total;
};

// Presses Calculate with the Enter key and reads the summary that opens.
SummaryTexts CalculateAndRead(PITI& piti) {
    SummaryTexts texts;
    // Queued before Enter is pressed, since that key opens the summary. The texts are copied into
    // a local by reference, so this relies on keyClick() returning only after the summary has been
    // closed, which the click on All Done brings about.
    WhenOpen<PITIInfo>([&](PITIInfo& summary) {
        texts = {ControlText(&summary, kSummaryHeading), ControlText(&summary, kSummaryPandI),
                 ControlText(&summary, kSummaryTaxes), ControlText(&summary, kSummaryInsurance),
                 ControlText(&summary, PITIInfo::kTotal)};
        Click(&summary, ctl::kAllDone);
    });
    QTest::keyClick(&piti, Qt::Key_Return);
    return texts;
}

}  // namespace

// The tests open the estimate on a fresh mortgage, work it inside its modal loop, and check either
// the controls while it is open or Values() after it has closed.
class PitiDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { ResetState(); }

    void opensFromTheMortgage() {
        Mortgage m = NewMortgage();
        m.LockedInterestRateActive = 0;
        PITI dialog(m, nullptr);
        const int result = RunModal(dialog, [](PITI& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("PITI Estimate"));
            QCOMPARE(ControlText(&d, kHeading1), QStringLiteral("Pri= $80,000.00  Avg Rate= 9.500%"));
            QCOMPARE(ControlText(&d, kHeading2), QStringLiteral("Mortgage consists of 360 payments"));
            QCOMPARE(ControlText(&d, kHeading3), QStringLiteral("Normal monthly payment= $672.68"));
            QCOMPARE(ControlText(&d, PITI::kTaxesEdit), QStringLiteral("1.000"));
            QCOMPARE(ControlText(&d, PITI::kInsuranceEdit), QStringLiteral("1.000"));
            QCOMPARE(ControlText(&d, PITI::kTaxableValueEdit), QStringLiteral("$80,000.00"));
            QVERIFY(Checked(&d, PITI::kTaxesPercent));
            QVERIFY(Checked(&d, PITI::kInsurancePercent));
            Click(&d, ctl::kAllDone);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // Closed without Calculate: no PITI to hand on.
        QCOMPARE(dialog.Values().TotalPiti, 0.0);
    }

    // QTest runs summaryPerPayment() once for each row here; column names and types must match the
    // QFETCH lines there. An empty taxes text leaves the field alone, and an empty total skips the
    // comparison with a fixed figure.
    void summaryPerPayment_data() {
        QTest::addColumn<int>("paymentsPerYear");
        QTest::addColumn<bool>("taxesInDollars");
        QTest::addColumn<QString>("taxes");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("taxesPerPayment");
        QTest::addColumn<QString>("insurancePerPayment");
        QTest::addColumn<QString>("total");
        // 1 % of $80,000 is $800 a year, or $66.67 a month; $672.68 + $66.67 + $66.67 = $806.02.
        QTest::newRow("monthly, 1 % each") << 12 << false << ""
                                           << "Monthly payments"
                                           << "$66.67"
                                           << "$66.67"
                                           << "$806.02";
        // The same $800 a year spread over 26 payments is $30.77.
        QTest::newRow("two-weekly, 1 % each") << 26 << false << ""
                                              << "Payment every 2 weeks"
                                              << "$30.77"
                                              << "$30.77"
                                              << "";
        QTest::newRow("yearly, $1,200 of taxes") << 1 << true << "1200"
                                                 << "Yearly payments"
                                                 << "$1,200.00"
                                                 << "$800.00"
                                                 << "";
        // $1,200 / 26 = $46.15 for taxes, while insurance stays at 1 %, $800 / 26 = $30.77.
        QTest::newRow("two-weekly, $1,200 of taxes") << 26 << true << "1200"
                                                     << "Payment every 2 weeks"
                                                     << "$46.15"
                                                     << "$30.77"
                                                     << "";
    }
    void summaryPerPayment() {
        QFETCH(int, paymentsPerYear);
        QFETCH(bool, taxesInDollars);
        QFETCH(QString, taxes);
        QFETCH(QString, heading);
        QFETCH(QString, taxesPerPayment);
        QFETCH(QString, insurancePerPayment);
        QFETCH(QString, total);
        const Mortgage m = NewMortgage(paymentsPerYear);
        PITI dialog(m, nullptr);
        SummaryTexts shown;
        RunModal(dialog, [&](PITI& d) {
            // Dollars must be chosen before the amount is typed, because the mode sets how the
            // figure is read and how many characters fit.
            if (taxesInDollars) Click(&d, PITI::kTaxesDollars);
            if (!taxes.isEmpty()) Type(&d, PITI::kTaxesEdit, taxes);
            shown = CalculateAndRead(d);
            Click(&d, ctl::kAllDone);
        });
        QCOMPARE(shown.heading, heading);
        // Principal and interest is the mortgage's own payment at its own frequency, so the
        // expected text comes from the computed schedule.
        QCOMPARE(shown.principalAndInterest, QString::fromStdString(FormatMoney(m.Payment)));
        QCOMPARE(shown.taxes, taxesPerPayment);
        if (!total.isEmpty()) QCOMPARE(shown.total, total);
        QCOMPARE(shown.insurance, insurancePerPayment);
        // The total shown is the one handed on, for the frequency of the mortgage.
        QCOMPARE(QString::fromStdString(FormatMoney(dialog.Values().TotalPiti)), shown.total);
        QCOMPARE(int(dialog.Values().PaymentsPerYear), paymentsPerYear);
    }

    void modesSetTheTextLimits() {
        PITI dialog(NewMortgage(), nullptr);
        RunModal(dialog, [](PITI& d) {
            QLineEdit* taxes = EditOf(&d, PITI::kTaxesEdit);
            QCOMPARE(taxes->maxLength(), 6);
            QCOMPARE(EditOf(&d, PITI::kInsuranceEdit)->maxLength(), 6);
            Click(&d, PITI::kTaxesDollars);
            QVERIFY(Checked(&d, PITI::kTaxesDollars));
            QVERIFY(!Checked(&d, PITI::kTaxesPercent));
            QVERIFY(Checked(&d, PITI::kInsurancePercent));  // each cost has its own mode
            Type(&d, PITI::kTaxesEdit, QStringLiteral("12345678901234567"));
            // Seventeen digits were typed, and the dollar limit of 14 characters drops the last
            // three.
            QCOMPARE(taxes->text(), QStringLiteral("12345678901234"));
            // The switch limits what may be typed from now on; the text already there stays.
            Click(&d, PITI::kTaxesPercent);
            // A QLineEdit cuts its text to maxLength(), which would lose the 13 characters kept
            // here, so the limit is read with TypingLimit() instead.
            QCOMPARE(TypingLimit(taxes), 6);
            QCOMPARE(taxes->text(), QStringLiteral("999999999.990"));
            Click(&d, PITI::kInsuranceDollars);
            QCOMPARE(TypingLimit(EditOf(&d, PITI::kInsuranceEdit)), 14);
        });
    }

    void calculateWritesTheFieldsBack() {
        PITI dialog(NewMortgage(), nullptr);
        SummaryTexts shown;
        RunModal(dialog, [&](PITI& d) {
            // Entries with a currency sign, a thousands comma, a stray letter or a percent sign
            // must still be read as numbers, and Calculate puts the cleaned values back into the
            // fields.
            Type(&d, PITI::kTaxableValueEdit, QStringLiteral("$120,000"));
            Type(&d, PITI::kInsuranceEdit, QStringLiteral("a0.5%"));
            shown = CalculateAndRead(d);
            QCOMPARE(ControlText(&d, PITI::kTaxableValueEdit), QStringLiteral("$120,000.00"));
            QCOMPARE(ControlText(&d, PITI::kInsuranceEdit), QStringLiteral("0.5"));
        });
        // 1 % of $120,000 is $1,200 a year, $100 a month; insurance at 0.5 % is $600 a year, $50 a
        // month.
        QCOMPARE(shown.taxes, QStringLiteral("$100.00"));
        QCOMPARE(shown.insurance, QStringLiteral("$50.00"));
        QCOMPARE(dialog.Values().TaxableValue, 120000.0);
    }

    void helpTopics() {
        RecordingHelp help;
        PITI dialog(NewMortgage(), nullptr);
        RunModal(dialog, [&](PITI& d) {
            Click(&d, ctl::kHelp);
            EditOf(&d, PITI::kTaxesEdit)->setFocus();
            QTest::keyClick(EditOf(&d, PITI::kTaxesEdit), Qt::Key_F1);
            WhenOpen<PITIInfo>([](PITIInfo& summary) {
                Click(&summary, ctl::kHelp);
                QTest::keyClick(summary.focusWidget(), Qt::Key_F1);
            });
            Click(&d, ctl::kCalculate);
        });
        // The Help button and F1 each ask for a topic, first in the estimate (12170 twice) and
        // then in the summary (12171 twice).
        QCOMPARE(help.topics, (QList<int>{12170, 12170, 12171, 12171}));
        // The ":/" prefix means Qt's resources, so both help pages must be built into the program.
        QVERIFY(QFile::exists(QStringLiteral(":/help/12170.html")));
        QVERIFY(QFile::exists(QStringLiteral(":/help/12171.html")));
    }

    void screenshots() {
        PITI dialog(NewMortgage(), nullptr);
        RunModal(dialog, [](PITI& d) {
            SaveShot(d, QStringLiteral("piti"));
            // The summary opens only through Calculate, so its picture is taken by a driver queued
            // before that click.
            WhenOpen<PITIInfo>([](PITIInfo& summary) { SaveShot(summary, QStringLiteral("piti_summary")); });
            Click(&d, ctl::kCalculate);
        });
    }
};

QTEST_MAIN(PitiDialogTest)
#include "piti_dialog_test.moc"
