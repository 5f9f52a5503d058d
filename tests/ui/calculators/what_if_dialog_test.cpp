// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Missing Variable dialog and its log viewer, run as a user runs them.
#include "ui/calculators/what_if_dialog.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <QPlainTextEdit>
#include <QtTest>
#include <csignal>

#include "core/engine/amortization.h"
#include "dialog_driving.h"
#include "report_test_support.h"
#include "ui/calculators/what_if_viewer_dialog.h"
#include "ui/output/output_dialog.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui_test_support.h"
#include "unblocker.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// These aliases give the dialog's control ids a plain int type, which the table tests need for
// their "control" and "field" columns.
constexpr int kPrincipalEdit = whatif::kPrincipal;
constexpr int kRateEdit = whatif::kRate;
constexpr int kPaymentEdit = whatif::kPayment;
constexpr int kExtraEdit = whatif::kExtra;
constexpr int kFrequencyList = whatif::kFrequency;
constexpr int kCountEdit = whatif::kNumberPayments;
constexpr int kAdjustedText = whatif::kAdjusted;
constexpr int kSolveForList = whatif::kSolveFor;

std::string ReadLog(const std::string& path = kWhatIfLogName) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "<none>";
    return file.readAll().toStdString();
}

}  // namespace

// Most tests build a WhatIf on a computed mortgage, drive it from a lambda inside RunModal, and
// compare fields, recorded messages or the log file afterwards. A failing QCOMPARE or QVERIFY
// returns only from the function it stands in, so inside a lambda it ends the lambda and the test
// carries on. ScratchDirectory is declared first and thus destroyed last, after the dialogs that
// use its files.
class WhatIfDialogTest : public QObject {
    Q_OBJECT
  private slots:

    void opensWithTheMortgage() {
        ScratchDirectory scratch;
        // The other tests see this mortgage at 9.5 % with a payment of $672.68. Setting 8 % and an
        // extra of 25 here gives values that can't come from a default: 80,000 at 8 % over 360
        // months is $587.01.
        Mortgage m = ComputedNewMortgage();
        m.LockedAverageInterestRate = 8.0;
        for (int i = 0; i < 360; ++i) m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = 25.0;
        // The schedule has to be computed again after the rate and the extras are set; until then
        // the payment belongs to the old rate.
        ComputeSchedule(m);
        WhatIf dialog(m, SolveFor::Term, kWhatIfLogName, nullptr);
        QCOMPARE(ControlText(&dialog, kPrincipalEdit), QStringLiteral("$80,000.00"));
        QCOMPARE(ControlText(&dialog, kRateEdit), QStringLiteral("8.000%"));
        QCOMPARE(ControlText(&dialog, kCountEdit), QStringLiteral("360"));
        QCOMPARE(ControlText(&dialog, kPaymentEdit), QStringLiteral("$587.01"));
        QCOMPARE(ControlText(&dialog, kExtraEdit), QStringLiteral("$25.00"));
        QCOMPARE(ControlText(&dialog, kFrequencyList), QStringLiteral("Monthly (12/yr)"));
        QCOMPARE(ControlText(&dialog, kSolveForList), QStringLiteral("Term"));
        // An extra is loaded and Term is chosen, but the adjusted count stays empty until
        // something is calculated.
        QCOMPARE(ControlText(&dialog, kAdjustedText), QString());
        // Nothing has been logged yet, so there is no file to delete or view, while logging itself
        // is possible from the start.
        QVERIFY(!Enabled(&dialog, WhatIf::kDeleteLog));
        QVERIFY(!Enabled(&dialog, WhatIf::kViewLog));
        QVERIFY(Enabled(&dialog, WhatIf::kLog));
    }

    // Each row names the unknown, the text typed into the five fields, and the one field to
    // compare afterwards. An empty string leaves its field alone. The value typed for the unknown,
    // such as 1000 in "principal", is a wrong start that the result must replace.
    void calculate_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("typed");  // principal, extra, count, payment, rate (typed last)
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("adjusted");
        const auto row = [](const char* name, const char* choice, QStringList typed, int control, const char* shown,
                            const char* adjusted = "") {
            QTest::newRow(name) << choice << typed << control << shown << adjusted;
        };
        // The extra of 25 must not lower the result: $672.68 is the payment that clears 80,000 at
        // 9.5 % in 360 months by itself.
        row("payment", "Payment", {"80000", "25", "360", "", "9.5"}, kPaymentEdit, "$672.68");
        // At 800 a month the formula gives about 198.9 payments, shown as 199. With the extra, 900
        // a month gives about 154.3, shown as 154. The count field keeps the figure without the
        // extra.
        row("term with extra", "Term", {"80000", "100", "360", "800", "9.5"}, kCountEdit, "199", "(Adjusted 154)");
        row("term without extra", "Term", {"80000", "0", "360", "800", "9.5"}, kCountEdit, "199");
        // One month's interest on 80,000 at 9.5 % is 633.333..., a fraction of a cent more than
        // the payment, so the balance never falls and the count is -1.
        row("a payment that never pays off", "Term", {"80000", "0", "360", "633.33", "9.5"}, kCountEdit, "-1");
        // The inverse of the first row misses 80,000 by 40 cents, because the payment had been
        // rounded down by about a third of a cent and that adds up over 360 payments.
        row("principal", "Principal", {"1000", "0", "360", "672.68", "9.5"}, kPrincipalEdit, "$79,999.60");
        // 600 payments of 100 are exactly the 60,000 borrowed, which leaves nothing for interest.
        row("no rate pays the principal back", "Rate", {"60000", "0", "600", "100", "9.5"}, kRateEdit, "0.000%");
        row("rate from the payment shown, not typed", "Rate", {"80000", "0", "360", "672.6789", "1"}, kRateEdit,
            "9.500%");
        // At rate 0 the usual annuity formula would divide zero by zero, so these three rows hold
        // the plain arithmetic: 1000 / 3 is 333.33, 1000 / (333.33 + 166.67) is 2 payments, and
        // 500 * 360 is 180,000.
        row("payment at rate 0", "Payment", {"1000", "0", "3", "", "0"}, kPaymentEdit, "$333.33");
        row("term at rate 0", "Term", {"1000", "166.67", "3", "333.33", "0"}, kCountEdit, "3", "(Adjusted 2)");
        row("principal at rate 0", "Principal", {"1000", "0", "360", "500", "0"}, kPrincipalEdit, "$180,000.00");
    }
    void calculate() {
        QFETCH(QString, choice);
        QFETCH(QStringList, typed);
        QFETCH(int, control);
        QFETCH(QString, shown);
        QFETCH(QString, adjusted);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const Mortgage m = ComputedNewMortgage();
        WhatIf dialog(m, SolveFor::Payment, kWhatIfLogName, nullptr);
        RunModal(dialog, [&] {
            // The unknown is chosen before the typing, so the fields are filled with the dialog
            // already in the mode under test.
            Choose(&dialog, kSolveForList, choice);
            // The order must match the "typed" column. The rate comes last because Enter is
            // pressed in that field.
            const int fields[] = {kPrincipalEdit, kExtraEdit, kCountEdit, kPaymentEdit, kRateEdit};
            for (int i = 0; i < 5; ++i)
                if (!typed[i].isEmpty()) Type(&dialog, fields[i], typed[i]);
            // Enter presses Calculate with the focus still in the rate field.
            QTest::keyClick(EditOf(&dialog, kRateEdit), Qt::Key_Return);
        });
        QCOMPARE(ControlText(&dialog, control), shown);
        QCOMPARE(ControlText(&dialog, kAdjustedText), adjusted);
        QVERIFY(messages.shown.empty());
        // Solving for the payment clears the extra, whatever was typed there.
        if (choice == QLatin1String("Payment")) QCOMPARE(ControlText(&dialog, kExtraEdit), QStringLiteral("$0.00"));
        // The fraction of a cent is gone from the field itself: 672.6789 has become $672.68.
        if (typed[3] == QLatin1String("672.6789"))
            QCOMPARE(ControlText(&dialog, kPaymentEdit), QStringLiteral("$672.68"));
        // Checks that Choice() reports what was picked in the list, not the Payment the dialog was
        // opened with.
        QCOMPARE(dialog.Choice(), static_cast<SolveFor>(SolveForIndex(choice.toStdString())));
    }

    // A decimal comma is never a US amount: Calculate refuses it with the field's message and
    // leaves it as typed, where the digits-and-point rule would read "4,5" as 45.
    void decimalCommaIsRefused_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("principal") << kPrincipalEdit << "1.234,56"
                                   << "Error in principal value (1.234,56).  Use $100.00 to $999,999,999.99.";
        QTest::newRow("rate") << kRateEdit << "4,5"
                              << "Error in interest rate (4,5).  Use 0.100% to 50.000%.";
        // Unlike the other two messages, this one names no range.
        QTest::newRow("extra") << kExtraEdit << "7,25"
                               << "Error in extra principal value (7,25).";
    }
    void decimalCommaIsRefused() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const Mortgage m = ComputedNewMortgage();
        WhatIf dialog(m, SolveFor::Payment, kWhatIfLogName, nullptr);
        RunModal(dialog, [&] {
            Type(&dialog, field, typed);
            QTest::mouseClick(Button(&dialog, ctl::kCalculate), Qt::LeftButton);  // the field is left
        });
        // The list has exactly one caption: leaving the field and pressing Calculate together must
        // not report the same mistake twice. The rate has a caption of its own.
        QCOMPARE(messages.Captions(), (QStringList{field == kRateEdit ? "Invalid Interest Rate!" : "Bad Number!"}));
        QCOMPARE(messages.shown[0].text, QM_DATA(QString, message));
        QCOMPARE(ControlText(&dialog, field), typed);
        QCOMPARE(ControlText(&dialog, kPaymentEdit), QStringLiteral("$672.68"));  // nothing computed
    }

    // Walks the count across frequencies, each step starting from what the last one left. 360
    // monthly payments are cut to 50 on going to yearly, the first message. 30 years of two-week
    // payments are 780, more than 50 years of monthly ones, so going back to monthly gives the
    // second. The emptied field gives the third.
    void numberOfPaymentsIsHeldWithinTheTerm() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const Mortgage m = ComputedNewMortgage();
        WhatIf dialog(m, SolveFor::Payment, kWhatIfLogName, nullptr);
        RunModal(dialog, [&] {
            Choose(&dialog, kFrequencyList, QStringLiteral("Yearly (1/yr)"));
            QCOMPARE(ControlText(&dialog, kCountEdit), QStringLiteral("50"));
            // The 50 left from yearly fits easily in the monthly limit, so this change brings no
            // message.
            Choose(&dialog, kFrequencyList, QStringLiteral("Monthly (12/yr)"));
            Click(&dialog, 7096);  // 15 Yr
            QCOMPARE(ControlText(&dialog, kCountEdit), QStringLiteral("180"));
            Choose(&dialog, kFrequencyList, QStringLiteral("Two week (26/yr)"));
            Click(&dialog, 7098);  // 30 Yr
            QCOMPARE(ControlText(&dialog, kCountEdit), QStringLiteral("780"));
            Choose(&dialog, kFrequencyList, QStringLiteral("Monthly (12/yr)"));
            // An empty count is raised to 1 with a message, and the calculation then goes ahead
            // with it.
            Type(&dialog, kCountEdit, QString());
            QTest::keyClick(EditOf(&dialog, kCountEdit), Qt::Key_Return);
        });
        QCOMPARE(messages.Captions(), (QStringList{"Too Many Payments!", "Too Many Payments!", "Too Few Payments!"}));
        QCOMPARE(messages.shown[0].text,
                 QStringLiteral("The number of payments have been limited to the maximum term!"));
        QCOMPARE(messages.shown[2].text, QStringLiteral("The minimum number of payments is one payment!"));
        QVERIFY(messages.shown[0].beep);
        QCOMPARE(ControlText(&dialog, kCountEdit), QStringLiteral("1"));
        // The whole 80,000 plus one month's interest of 633.33.
        QCOMPARE(ControlText(&dialog, kPaymentEdit), QStringLiteral("$80,633.33"));  // one payment of it all
    }

    // Opens the dialog twice through the main window's command. The chosen unknown must outlive
    // the first dialog, while the typed principal must not, and Reset has to treat the two in the
    // same way.
    void solveForIsKeptValuesAreReloaded() {
        ScratchDirectory scratch;
        qmApp app;
        app.InitMainWindow();
        int opened = 0;
        // The handler is set up before the command because RunCommand doesn't return until the
        // modal dialog is closed, and only the handler closes it.
        WhenModal<WhatIf>([&](WhatIf* dialog) {
            ++opened;
            Choose(dialog, kSolveForList, QStringLiteral("Rate"));
            Type(dialog, kPrincipalEdit, QStringLiteral("50000"));
            Click(dialog, ctl::kAllDone);
        });
        app.RunCommand(cmd::kMissingVariable);
        // These are copied out while the dialog is open, since after RunCommand the test has no
        // dialog to ask.
        QString choice, principal;
        WhenModal<WhatIf>([&](WhatIf* dialog) {
            choice = ControlText(dialog, kSolveForList);
            principal = ControlText(dialog, kPrincipalEdit);
            Type(dialog, kPrincipalEdit, QStringLiteral("70000"));
            // Reset puts back the mortgage's principal and leaves the choice of unknown as it is.
            Click(dialog, WhatIf::kReset);
            QCOMPARE(ControlText(dialog, kPrincipalEdit), QStringLiteral("$80,000.00"));
            QCOMPARE(ControlText(dialog, kSolveForList), QStringLiteral("Rate"));
            Click(dialog, ctl::kAllDone);
        });
        app.RunCommand(cmd::kMissingVariable);
        // The first handler ran for the first dialog only and was not called again for the second.
        QCOMPARE(opened, 1);
        QCOMPARE(choice, QStringLiteral("Rate"));
        QCOMPARE(principal, QStringLiteral("$80,000.00"));
        QCOMPARE(CurrentMortgage().Principal, 80000.0);  // never changed
    }

    // Logs two results, views them and deletes the log, all without pressing Calculate: the first
    // line already has the solved count of 199, so Log to File calculates for itself.
    void logDeleteAndView() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const Mortgage m = ComputedNewMortgage();
        // The dialog works on the log it is handed, wherever that is.
        const std::string log = scratch.Path("elsewhere.log");
        WhatIf dialog(m, SolveFor::Term, log, nullptr);
        QString viewed;
        RunModal(dialog, [&] {
            Type(&dialog, kPaymentEdit, QStringLiteral("800"));
            Type(&dialog, kExtraEdit, QStringLiteral("100"));
            Click(&dialog, WhatIf::kLog);
            QVERIFY(Enabled(&dialog, WhatIf::kDeleteLog));
            QVERIFY(Enabled(&dialog, WhatIf::kViewLog));
            Choose(&dialog, kSolveForList, QStringLiteral("Payment"));
            Type(&dialog, kPaymentEdit, QStringLiteral("633.33"));
            Choose(&dialog, kSolveForList, QStringLiteral("Term"));
            Click(&dialog, WhatIf::kLog);
            // Set up before View Log is clicked, as that click holds the test until the viewer is
            // closed. The text is taken while the viewer is still there.
            WhenModal<WhatIfViewer>([&](WhatIfViewer* viewer) {
                viewed = viewer->Text()->toPlainText();
                Click(viewer, ctl::kAllDone);
            });
            Click(&dialog, WhatIf::kViewLog);
        });
        const std::string first = "Pri=$80,000.00  #Pymts=199  Rate=9.500%  Pymts/Yr=12  Pymt=$800.00  +Pymt=$100.00";
        // The count is -1 although 733.33 a month would pay the loan off: the logged figure leaves
        // the extra out, as the count field does.
        const std::string second = "Pri=$80,000.00  #Pymts=-1  Rate=9.500%  Pymts/Yr=12  Pymt=$633.33  +Pymt=$100.00";
        // On disk the lines end in "\r\n"; the viewer's text below has plain "\n".
        QCOMPARE(ReadLog(log), first + "\r\n" + second + "\r\n");
        // Nothing may be written under the default name when another path was given.
        QVERIFY(!QFile::exists(QString::fromLatin1(kWhatIfLogName)));
        QCOMPARE(viewed, QString::fromStdString(first + "\n" + second + "\n"));
        QVERIFY(messages.shown.empty());

        // The same dialog is run again, so the delete acts on the log it wrote in the first run.
        RunModal(dialog, [&] {
            Click(&dialog, WhatIf::kDeleteLog);
            QVERIFY(!Enabled(&dialog, WhatIf::kDeleteLog));
            QVERIFY(!Enabled(&dialog, WhatIf::kViewLog));
        });
        QVERIFY(!QFile::exists(QString::fromStdString(log)));
    }

    // Solving for the payment sets the extra field to $0.00, yet the logged line has the $25.00
    // that was read before. A line built from the fields after the calculation would lose it.
    void logOfASolvedPaymentKeepsTheExtraRead() {
        ScratchDirectory scratch;
        const Mortgage m = ComputedNewMortgage();
        WhatIf dialog(m, SolveFor::Payment, kWhatIfLogName, nullptr);
        RunModal(dialog, [&] {
            Type(&dialog, kExtraEdit, QStringLiteral("25"));
            Click(&dialog, WhatIf::kLog);
        });
        QCOMPARE(ControlText(&dialog, kExtraEdit), QStringLiteral("$0.00"));
        QCOMPARE(ReadLog(),
                 std::string("Pri=$80,000.00  #Pymts=360  Rate=9.500%  Pymts/Yr=12  Pymt=$672.68  +Pymt=$25.00\r\n"));
    }

    void aFailedAppendKeepsTheEarlierLines() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const std::string earlier = "Pri=$1,000.00  #Pymts=3  Rate=0.000%  Pymts/Yr=12  Pymt=$333.33  +Pymt=$0.00\r\n";
        // The log must exist before the dialog is built for View Log to be enabled at once.
        scratch.Dir().Write(kWhatIfLogName, earlier);
        const Mortgage m = ComputedNewMortgage();
        WhatIf dialog(m, SolveFor::Payment, kWhatIfLogName, nullptr);
        QVERIFY(Enabled(&dialog, WhatIf::kViewLog));
        // A write beyond the file size limit raises this signal, which by default kills the
        // process. Ignored, it lets the write fail with the "File too large" error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again without privileges.
        rlimit small = saved;
        // The limit falls inside the new line, so the append can fail with some of its bytes
        // already in the file, and those have to be taken out again.
        small.rlim_cur = earlier.size() + 20;  // room for part of the next line only
        RunModal(dialog, [&] {
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
            Click(&dialog, WhatIf::kLog);
            // Restored straight after the click, because the limit holds for every file the
            // process writes, not just the log.
            setrlimit(RLIMIT_FSIZE, &saved);
        });
        std::signal(SIGXFSZ, SIG_DFL);
        // Byte for byte the old content, with no piece of the new line behind it.
        QCOMPARE(ReadLog(), earlier);
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Couldn't Save!")});
        QCOMPARE(messages.shown[0].text,
                 QStringLiteral("Error while trying to save info to What-Ifs.Log on disk.\n\nFile too large"));
        QCOMPARE(messages.shown[0].icon, MsgIcon::Stop);
        QVERIFY(Enabled(&dialog, WhatIf::kViewLog));
    }

    // A pipe in the log's place would block the whole program until a reader came.
    void logToAPipeIsRefusedAtOnce_data() {
        QTest::addColumn<bool>("link");
        QTest::newRow("a pipe") << false;
        QTest::newRow("a link to a pipe") << true;
    }
    // Both rows must end in the same message, so it is not enough to look at the log's name
    // itself: a link has to be followed to what it points to.
    void logToAPipeIsRefusedAtOnce() {
        const bool link = QM_DATA(bool, link);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        // In the first row the pipe bears the log's own name. In the second it is called "pipe"
        // and the log's name is a link to it.
        const std::string pipe = scratch.Path(link ? "pipe" : kWhatIfLogName);
        QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
        if (link) QCOMPARE(::symlink(pipe.c_str(), kWhatIfLogName), 0);
        const Mortgage m = ComputedNewMortgage();
        WhatIf dialog(m, SolveFor::Payment, kWhatIfLogName, nullptr);
        // Has to be in place before the click, since opening a pipe for writing can wait without
        // end for a reader.
        FifoUnblocker unblocker(pipe);
        RunModal(dialog, [&] { Click(&dialog, WhatIf::kLog); });
        QVERIFY2(!unblocker.SteppedIn(), "Log to File blocked");
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Couldn't Save!")});
        QCOMPARE(messages.shown[0].text, QStringLiteral("Error while trying to save info to What-Ifs.Log on disk.\n\n"
                                                        "it is a pipe, not a regular file"));
        QCOMPARE(messages.shown[0].icon, MsgIcon::Stop);
    }

    // The log is made by the dialog, so its buttons are on, and is then removed from outside. View
    // Log must notice, stay silent and switch both buttons off.
    void viewWithoutALogDoesNothing() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const Mortgage m = ComputedNewMortgage();
        WhatIf dialog(m, SolveFor::Payment, kWhatIfLogName, nullptr);
        RunModal(dialog, [&] {
            Click(&dialog, WhatIf::kLog);
            QFile::remove(QString::fromLatin1(kWhatIfLogName));  // gone behind the dialog's back
            Click(&dialog, WhatIf::kViewLog);
            QVERIFY(!Enabled(&dialog, WhatIf::kViewLog));
            QVERIFY(!Enabled(&dialog, WhatIf::kDeleteLog));
        });
        QVERIFY(messages.shown.empty());
    }

    void viewerReadsPrintsAndReportsItsTroubles() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        {
            WhatIfViewer missing(scratch.Path("none.log"), nullptr);
            // No handler is set up to close this viewer, so exec() has to return by itself once
            // the file can't be read.
            QCOMPARE(missing.exec(), int(QDialog::Rejected));
            QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Can't use log file!")});
            QCOMPARE(messages.shown[0].text,
                     QStringLiteral("Error while trying to read %1 from disk.\n\nHave you used the Log to File option "
                                    "yet?")
                         .arg(QString::fromStdString(scratch.Path("none.log"))));
        }
        scratch.Dir().Write(kWhatIfLogName, "line one\r\nline two\r\n");
        WhatIfViewer viewer(kWhatIfLogName, nullptr);
        std::vector<std::string> printed;
        // Print opens an output dialog. Its lines are copied before it is rejected, which lets the
        // click on Print return.
        WhenModal<OutputPCF>([&](OutputPCF* output) {
            printed = output->Lines();
            output->reject();
        });
        RunModal(viewer, [&] { Click(&viewer, ctl::kPrint); });
        // The line ends are stripped and two empty lines follow the text.
        QCOMPARE(printed, (std::vector<std::string>{"line one", "line two", "", ""}));

        // The capacity is shared by all viewers, so it is lowered for the making of this one only
        // and put back before anything is checked. Twelve characters end inside "line two", and
        // the viewer keeps just the whole lines before the cut.
        WhatIfViewer::SetTextCapacity(12);
        WhatIfViewer cut(kWhatIfLogName, nullptr);
        WhatIfViewer::SetTextCapacity(WhatIfViewer::kDefaultTextCapacity);
        QCOMPARE(cut.Text()->toPlainText(), QStringLiteral("line one\n"));
        QCOMPARE(messages.Captions().last(), QStringLiteral("Text Cut Off"));
    }

    // The Help button and F1 in a field must each ask for the same topic, hence two equal entries.
    void helpHasItsTopic() {
        ScratchDirectory scratch;
        RecordingHelp help;
        const Mortgage m = ComputedNewMortgage();
        WhatIf dialog(m, SolveFor::Payment, kWhatIfLogName, nullptr);
        RunModal(dialog, [&] {
            Click(&dialog, ctl::kHelp);
            EditOf(&dialog, kPrincipalEdit)->setFocus();  // the click took the focus
            QTest::keyClick(EditOf(&dialog, kPrincipalEdit), Qt::Key_F1);
        });
        QCOMPARE(help.topics, (QList<int>{12110, 12110}));
    }

    // Makes pictures only and compares nothing. The log is written before the viewer is built, so
    // that the viewer has a line to show.
    void screenshots() {
        ScratchDirectory scratch;
        const Mortgage m = ComputedNewMortgage();
        WhatIf dialog(m, SolveFor::Term, kWhatIfLogName, nullptr);
        SaveShot(dialog, QStringLiteral("7004_what_if"));
        scratch.Dir().Write(kWhatIfLogName,
                            "Pri=$80,000.00  #Pymts=199  Rate=9.500%  Pymts/Yr=12  Pymt=$800.00  +Pymt=$100.00\r\n");
        WhatIfViewer viewer(kWhatIfLogName, nullptr);
        SaveShot(viewer, QStringLiteral("7083_what_if_viewer"));
    }
};

QTEST_MAIN(WhatIfDialogTest)
#include "what_if_dialog_test.moc"
