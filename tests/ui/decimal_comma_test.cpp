// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A number written with a decimal comma ("4,5", "1.234,56") typed into a money or rate field of
// any dialog: refused with the field's message when the button that reads it is pressed, the
// text left as typed and nothing worked out from it.
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/calculators/refinance_cost.h"
#include "core/engine/amortization.h"
#include "core/engine/calendar.h"
#include "core/reports/mortgage_compare.h"
#include "dialog_driving.h"
#include "ui/calculators/extra_payments_dialog.h"
#include "ui/calculators/piti_dialog.h"
#include "ui/calculators/rate_conversion_dialog.h"
#include "ui/calculators/ratios_dialog.h"
#include "ui/calculators/refinance_cost_dialog.h"
#include "ui/files/preferences_dialog.h"
#include "ui/reports/mortgage_compare_dialog.h"
#include "ui/services/dialog_support.h"
#include "ui/services/state.h"
#include "ui/shell/application.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Lets one test body serve all the data rows: a row names a Kind, Open() builds that dialog, and
// the row's field and button numbers are then looked up in it.
enum class Kind { Piti, Ratios, RateConversion, Compare, Preferences, Extra, RefinanceCost };

// The caller owns the dialog, which has no parent to delete it. Preferences is built from
// State().Prefs and takes nothing from `m`; the others start from the mortgage passed in.
std::unique_ptr<QDialog> Open(Kind kind, const Mortgage& m) {
    switch (kind) {
        case Kind::Piti:
            return std::make_unique<PITI>(m, nullptr);
        case Kind::Ratios:
            return std::make_unique<MortgageRatios>(m, nullptr);
        case Kind::RateConversion:
            return std::make_unique<InterestRateConversion>(m, nullptr);
        case Kind::Compare:
            return std::make_unique<MortgageCompare>(m, nullptr);
        case Kind::Preferences:
            return std::make_unique<Prefer>(State().Prefs, PreferencesFilePath(), nullptr);
        case Kind::Extra:
            return std::make_unique<ExtraPayments>(m, nullptr);
        // Leaves the switch for the return below it, so the function ends in a return whatever the
        // value of `kind`.
        case Kind::RefinanceCost:
            break;
    }
    return std::make_unique<RefinanceCostDialog>(m, std::nullopt, DateToDayNumber(1997, 1, 1), nullptr);
}

// Rejects, and counts, any dialog opened over `dialog`: what a computed result would open.
class NestedDialogs {
  public:
    // A click that opens a modal dialog does not return until that dialog closes. The timer still
    // fires in the inner event loop, so rejecting from here lets the click return instead of
    // hanging the test. The connection captures `this`, so the watcher has to stay where it was
    // built; it ends with `timer_`.
    explicit NestedDialogs(QDialog* dialog) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, dialog] {
            auto* nested = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // The dialog under test is itself modal, so it is the active one while nothing lies
            // over it and must be left out of the count.
            if (nested && nested != dialog) {
                ++opened;
                nested->reject();
            }
        });
        timer_.start();
    }
    int opened = 0;

  private:
    QTimer timer_;
};

}  // namespace

// Lets QtTest carry a Kind in a data column. It has to stand outside any namespace and ahead of
// the addColumn<Kind>() and QFETCH that use it.
Q_DECLARE_METATYPE(Kind)

class DecimalCommaTest : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls this before each data row, so what one dialog changed is reset before the next
    // one opens.
    void init() { ResetState(); }

    // Values are streamed in the order the columns are added, while QFETCH finds them by name and
    // type, so both must agree with the test function below.
    void refusedWithTheFieldsMessage_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        // Ends the messages that quote the typed text but give no range; those with a range or
        // "Can't use!" go without it.
        const QString point = QStringLiteral("  Write the decimals after a point (4.5, 1234.56).");
        QTest::newRow("PITI taxes") << Kind::Piti << PITI::kTaxesEdit << "4,5" << ctl::kCalculate << "Bad Number!"
                                    << "Error in the taxes (4,5)." + point;
        QTest::newRow("PITI taxable value")
            << Kind::Piti << PITI::kTaxableValueEdit << "1.234,56" << ctl::kCalculate << "Bad Number!"
            << "Error in the taxable value (1.234,56)." + point;
        QTest::newRow("ratios income") << Kind::Ratios << MortgageRatios::kHousingIncomeEdit << "1.234,56"
                                       << ctl::kCalculate << "Bad Number!"
                                       << "Error in housing income number.  Can't use!";
        QTest::newRow("ratios PITI") << Kind::Ratios << MortgageRatios::kHousingPitiEdit << "4,5"
                                     << MortgageRatios::kHousingPitiButton << "Bad Number!"
                                     << "Error in housing PITI number.  Can't use!";
        // A range check alone would not do here: with the comma dropped, "4,5" reads as 45, which
        // lies within 0.100 to 50.000.
        QTest::newRow("rate conversion") << Kind::RateConversion << InterestRateConversion::kRateEdit << "4,5"
                                         << ctl::kCalculate << "Invalid Interest Rate!"
                                         << "Error in interest rate (4,5).  Use 0.100% to 50.000%.";
        QTest::newRow("compare principal")
            << Kind::Compare << compare_ctl::kStartPrincipal << "1.234,56" << ctl::kCalculate << "Bad Number!"
            << "Error in principal value (1.234,56).  Use $100.00 to $999,999,999.99.";
        // Read through Print instead of Calculate. Without its comma "0,25" would be 25, again
        // inside the range.
        QTest::newRow("compare rate step")
            << Kind::Compare << compare_ctl::kRateStep << "0,25" << ctl::kPrint << "Invalid Interest Rate!"
            << "Error in interest rate (0,25).  Use 0.100% to 50.000%.";
        QTest::newRow("preferences taxes") << Kind::Preferences << 7093 << "1.234,56" << ctl::kSave << "Bad Number!"
                                           << "Error in the yearly taxes (1.234,56)." + point;
        QTest::newRow("preferences bracket") << Kind::Preferences << 7090 << "33,5" << ctl::kAllDone << "Bad Number!"
                                             << "Error in the second tax bracket (33,5)." + point;
        QTest::newRow("extra amount") << Kind::Extra << ExtraPayments::kAmountEdit << "4,5" << ExtraPayments::kApply
                                      << "Bad Number!"
                                      << "Error in the extra amount (4,5)." + point;
        // The same field as the row above, reached through Print, so both buttons have to refuse
        // it.
        QTest::newRow("extra amount, print")
            << Kind::Extra << ExtraPayments::kAmountEdit << "1.234,56" << ctl::kPrint << "Bad Number!"
            << "Error in the extra amount (1.234,56)." + point;
        QTest::newRow("refinance cost rate")
            << Kind::RefinanceCost << refcost::kRate << "6,25" << ctl::kCalculate << "Invalid Interest Rate!"
            << "Error in interest rate (6,25).  Use 0.100% to 50.000%.";
        QTest::newRow("refinance cost closing costs")
            << Kind::RefinanceCost << refcost::kClosingCosts << "1.234,56" << ctl::kCalculate << "Bad Number!"
            << "Error in the closing costs (1.234,56)." + point;
    }
    void refusedWithTheFieldsMessage() {
        QFETCH(Kind, kind);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(int, button);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        // These locals, the mortgage included, are declared ahead of the dialog and so are
        // destroyed after it.
        ScratchDirectory scratch;
        ScriptedMessages messages;
        Mortgage m;
        SetNewMortgage(m);
        // Runs before Open(), so the dialogs are handed a mortgage whose schedule is already
        // computed.
        ComputeSchedule(m);
        const std::unique_ptr<QDialog> dialog = Open(kind, m);
        // Filled in while the dialog is open and checked after it closes, because a failed QVERIFY
        // or QCOMPARE inside the driver would return from the lambda alone and the test would go
        // on.
        int nested = 0;
        QString after;
        QWidget* focus = nullptr;
        RunModal(
            *dialog,
            [&] {
                // Watching starts before the typing and stops when the driver returns, ahead of
                // RunModal closing the dialog.
                NestedDialogs watch(dialog.get());
                Type(dialog.get(), field, typed);
                Click(dialog.get(), button);
                // Complete at this point, since a dialog run by the click's handler has been
                // rejected by the time Click() returns.
                nested = watch.opened;
                after = ControlText(dialog.get(), field);
                // Taken before the dialog closes, to show where the refusal left the user.
                focus = dialog->focusWidget();
            },
            QDialog::Accepted);  // closed with done(): a saved Preferences no longer cancels
        // Guards the shown[0] reads below; it also fails if the driver never ran.
        QVERIFY(!messages.shown.empty());
        QCOMPARE(messages.shown[0].caption, caption);
        QCOMPARE(messages.shown[0].text, text);
        QVERIFY(messages.shown[0].beep);
        // Nothing was worked out: no further message, no result window, the text as typed.
        QCOMPARE(int(messages.shown.size()), 1);
        QCOMPARE(nested, 0);
        QCOMPARE(after, typed);
        // The user must be back in the refused field, ready to correct it. The closed dialog still
        // exists here, so its controls can be looked up.
        QCOMPARE(focus, FindControl(dialog.get(), field));
    }
};

// Supplies main() with a QApplication, which widgets need.
QTEST_MAIN(DecimalCommaTest)
#include "decimal_comma_test.moc"
