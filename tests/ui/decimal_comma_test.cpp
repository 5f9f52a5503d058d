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
#include "core/reports/balance_equity.h"
#include "core/reports/mortgage_compare.h"
#include "dialog_driving.h"
#include "ui/calculators/extra_payments_dialog.h"
#include "ui/calculators/piti_dialog.h"
#include "ui/calculators/rate_conversion_dialog.h"
#include "ui/calculators/ratios_dialog.h"
#include "ui/calculators/refinance_cost_dialog.h"
#include "ui/calculators/refinance_worksheet_dialog.h"
#include "ui/editing/range_modify_dialog.h"
#include "ui/files/preferences_dialog.h"
#include "ui/reports/balance_equity_dialog.h"
#include "ui/reports/mortgage_compare_dialog.h"
#include "ui/services/dialog_support.h"
#include "ui/services/state.h"
#include "ui/shell/application.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Names the dialog a data row is about. A row can only hold a value, not an open dialog, so each
// test run turns its Kind into a fresh dialog through Open. A new dialog needs an enumerator here,
// a case in Open and at least one row.
enum class Kind {
    Piti,
    Ratios,
    RateConversion,
    Compare,
    Preferences,
    Extra,
    RefinanceCost,
    Ranges,
    Worksheet,
    Balance
};

// Builds the dialog with no parent, so the returned pointer is its only owner. The mortgage is
// passed by reference and should already have its schedule computed. Preferences ignores it and
// takes the program state's preferences, and the worksheet takes only the principal. The switch
// has no default, so a compiler that warns about unhandled enumerators can point out a Kind added
// without a case.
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
        case Kind::Ranges:
            return std::make_unique<MortgageRangeModify>(m, nullptr);
        case Kind::Worksheet:
            return std::make_unique<RefinanceWorksheet>(m.Principal, nullptr);
        case Kind::Balance:
            return std::make_unique<RemainingBalance>(m, nullptr);
        // Leaves the switch for the return at the end, which gives the function a return on its
        // last path. A Kind without a case would also land there and open the refinance cost
        // dialog.
        case Kind::RefinanceCost:
            break;
    }
    // The date argument is fixed at January 1, 1997, so this dialog's input does not change with
    // the day the test runs.
    return std::make_unique<RefinanceCostDialog>(m, std::nullopt, DateToDayNumber(1997, 1, 1), nullptr);
}

// Rejects, and counts, any dialog opened over `dialog`: what a computed result would open.
class NestedDialogs {
  public:
    // Polls every 5 ms from the event loop. A dialog opened with exec() by a button's handler runs
    // its own loop, where the timer still fires; rejecting it there lets the handler return, and
    // without that the test would hang. While nothing is nested the active modal widget is the
    // watched dialog itself, hence the comparison. The lambda holds this object and a bare dialog
    // pointer, so the dialog must outlive the watcher.
    explicit NestedDialogs(QDialog* dialog) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, dialog] {
            auto* nested = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (nested && nested != dialog) {
                ++opened;
                nested->reject();
            }
        });
        timer_.start();
    }
    // Counts rejections, one per timer tick that finds a nested dialog. Zero is the only value the
    // test relies on.
    int opened = 0;

  private:
    // Owning the timer ends the polling with the watcher, since destroying the timer drops its
    // connection.
    QTimer timer_;
};

}  // namespace

// Makes Kind known to Qt's meta-type system, through which addColumn and QFETCH carry it. The
// macro specializes a template of the global namespace, so it stands after the unnamed namespace
// has closed.
Q_DECLARE_METATYPE(Kind)

class DecimalCommaTest : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls this before each data row, not once per test function, so no row starts from
    // the state left by the one before.
    void init() { ResetState(); }

    // Values are streamed in the order of the columns: dialog, field, typed text, the button that
    // reads the field, then the expected caption and message. The message is compared whole, so a
    // changed wording or range in a dialog needs its row changed too.
    void refusedWithTheFieldsMessage_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        // Begins with two spaces because it is appended to a finished sentence. In the rows +
        // binds tighter than <<, so the joined message is streamed as one value.
        const QString point = QStringLiteral("  Write the decimals after a point (4.5, 1234.56).");
        QTest::newRow("PITI taxes") << Kind::Piti << PITI::kTaxesEdit << "4,5" << ctl::kCalculate << "Bad Number!"
                                    << "Error in the taxes (4,5)." + point;
        // Holds both marks: with the comma simply dropped, 1.234,56 would read as 1.23456.
        QTest::newRow("PITI taxable value")
            << Kind::Piti << PITI::kTaxableValueEdit << "1.234,56" << ctl::kCalculate << "Bad Number!"
            << "Error in the taxable value (1.234,56)." + point;
        QTest::newRow("ratios income") << Kind::Ratios << MortgageRatios::kHousingIncomeEdit << "1.234,56"
                                       << ctl::kCalculate << "Bad Number!"
                                       << "Error in housing income number (1.234,56)." + point;
        // This field is read by its own button rather than Calculate.
        QTest::newRow("ratios PITI") << Kind::Ratios << MortgageRatios::kHousingPitiEdit << "4,5"
                                     << MortgageRatios::kHousingPitiButton << "Bad Number!"
                                     << "Error in housing PITI number (4,5)." + point;
        // Rate fields answer with their permitted range instead of the hint about the decimal
        // point.
        QTest::newRow("rate conversion") << Kind::RateConversion << InterestRateConversion::kRateEdit << "4,5"
                                         << ctl::kCalculate << "Invalid Interest Rate!"
                                         << "Error in interest rate (4,5).  Use 0.100% to 50.000%.";
        QTest::newRow("compare principal")
            << Kind::Compare << compare_ctl::kStartPrincipal << "1.234,56" << ctl::kCalculate << "Bad Number!"
            << "Error in principal value (1.234,56).  Use $100.00 to $999,999,999.99.";
        // The step is checked on the way to Print, and its message is the one for an interest
        // rate.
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
        // The same field as the row above, reached through another button: Print must refuse the
        // text just as Apply does.
        QTest::newRow("extra amount, print")
            << Kind::Extra << ExtraPayments::kAmountEdit << "1.234,56" << ctl::kPrint << "Bad Number!"
            << "Error in the extra amount (1.234,56)." + point;
        QTest::newRow("refinance cost rate")
            << Kind::RefinanceCost << refcost::kRate << "6,25" << ctl::kCalculate << "Invalid Interest Rate!"
            << "Error in interest rate (6,25).  Use 0.100% to 50.000%.";
        QTest::newRow("refinance cost closing costs")
            << Kind::RefinanceCost << refcost::kClosingCosts << "1.234,56" << ctl::kCalculate << "Bad Number!"
            << "Error in the closing costs (1.234,56)." + point;
        // A count field: "4,5" is refused, never read as 45.
        const QString whole = QStringLiteral("  Write a whole number (45).");
        QTest::newRow("refinance cost years")
            << Kind::RefinanceCost << refcost::kHorizon << "4,5" << ctl::kCalculate << "Bad Number!"
            << "Error in the years to compare (4,5)." + whole;
        QTest::newRow("refinance cost payments")
            << Kind::RefinanceCost << refcost::kNumberPayments << "1.234,56" << ctl::kCalculate << "Bad Number!"
            << "Error in the number of payments (1.234,56)." + whole;
        // The range here starts at $0.00, while the principal in the compare row starts at
        // $100.00.
        QTest::newRow("ranges extra") << Kind::Ranges << 7061 << "2,5" << ctl::kUpdate << "Bad Number!"
                                      << "Error in principal value (2,5).  Use $0.00 to $999,999,999.99.";
        QTest::newRow("ranges first") << Kind::Ranges << 7060 << "4,5" << ctl::kUpdate << "Bad Number!"
                                      << "Error in the first payment (4,5)." + whole;
        QTest::newRow("ranges last") << Kind::Ranges << 7059 << "4,5" << ctl::kUpdate << "Bad Number!"
                                     << "Error in the last payment (4,5)." + whole;
        QTest::newRow("worksheet points") << Kind::Worksheet << 7123 << "2,5" << ctl::kCalculate << "Bad Number!"
                                          << "Error in the points (2,5)." + point;
        QTest::newRow("worksheet fees, OK") << Kind::Worksheet << 7125 << "1.500,25" << ctl::kOk << "Bad Number!"
                                            << "Error in the origination fees (1.500,25)." + point;
        QTest::newRow("remaining balance")
            << Kind::Balance << balance_ctl::kPaymentEdit << "1,5" << ctl::kCalculate << "Bad Number!"
            << "Error in the number of payments made (1,5)." + whole;
    }
    // Opens the row's dialog, types the text, presses the button and checks the one message that
    // results. What the dialog shows is copied into locals while it is open and checked
    // afterwards, because a failing QCOMPARE returns only from the function it stands in; inside
    // the lambda it would leave the rest of the test running.
    void refusedWithTheFieldsMessage() {
        QFETCH(Kind, kind);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(int, button);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        Mortgage m;
        SetNewMortgage(m);
        ComputeSchedule(m);
        // Declared after the mortgage and the message recorder, so it is destroyed before them.
        const std::unique_ptr<QDialog> dialog = Open(kind, m);
        int nested = 0;
        QString after;
        QWidget* focus = nullptr;
        RunModal(
            *dialog,
            [&] {
                // Must exist before the click, and lives only as long as the script.
                NestedDialogs watch(dialog.get());
                Type(dialog.get(), field, typed);
                Click(dialog.get(), button);
                // Click returns only after the button's handler has finished, including any nested
                // dialog, so the count is complete here.
                nested = watch.opened;
                after = ControlText(dialog.get(), field);
                // Asks the dialog rather than the application, so the answer does not depend on
                // its window being the active one.
                focus = dialog->focusWidget();
            },
            QDialog::Accepted);  // closed with done(): a saved Preferences no longer cancels
        // Comes first because the checks below index the first message, and a failure here returns
        // before they do.
        QVERIFY(!messages.shown.empty());
        QCOMPARE(messages.shown[0].caption, caption);
        QCOMPARE(messages.shown[0].text, text);
        QVERIFY(messages.shown[0].beep);
        // Nothing was worked out: no further message, no result window, the text as typed.
        QCOMPARE(int(messages.shown.size()), 1);
        QCOMPARE(nested, 0);
        QCOMPARE(after, typed);
        // The refusal must leave the focus on the field at fault, ready for correction.
        QCOMPARE(focus, FindControl(dialog.get(), field));
    }
};

// Supplies main with the application object that widgets need. The include after it brings in the
// meta-object code for the class, which has to be defined by then.
QTEST_MAIN(DecimalCommaTest)
#include "decimal_comma_test.moc"
