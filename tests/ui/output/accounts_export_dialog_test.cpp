// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Export to Accounts, run modally with keys and clicks: the worked rows written through the
// file chooser, names refused before any file is asked for, and the names kept in QM.INI.
#include "ui/output/accounts_export_dialog.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QtTest>

#include "books_cases.h"
#include "core/engine/text_forms.h"
#include "core/files/books_settings.h"
#include "dialog_driving.h"
#include "ui/services/state.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

using D = AccountsExport;

// Arguments come in the order the dialog shows a date, month first, and are turned round for
// DateToDayNumber: Day(7, 4, 2001) is 4 July 2001.
DayNumber Day(int month, int day, int year) {
    return DateToDayNumber(year, month, day);
}

// A null text stands for a bound the case doesn't have, and comes back as nullopt so that the
// expected request stays open on that side. Any other text has to be a well-formed date, as the
// three numbers go straight on to DateToDayNumber.
std::optional<DayNumber> Parsed(const char* text) {
    if (!text) return std::nullopt;
    std::int32_t month = 0, day = 0, year = 0;
    ParseDate(text, month, day, year);
    return DateToDayNumber(year, month, day);
}

}  // namespace

class AccountsExportDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this before each test function and each data row, so no row starts from the
    // state the one before it left.
    void init() { ResetState(); }

    // A row carries an index into kBooksCases rather than the case itself, so BooksCase needs no
    // Qt metatype.
    void writesTheWorkedRows_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(kBooksCases.size()); ++i) QTest::newRow(kBooksCases[std::size_t(i)].name) << i;
    }
    // Two yardsticks are used. The table's own interest and payment count are held against the
    // summary and the closing message, while the file must equal what ExportToBooks gives for a
    // request built here from the same case.
    void writesTheWorkedRows() {
        QFETCH(int, row);
        const BooksCase& c = kBooksCases[std::size_t(row)];
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ScriptedFiles files;
        const QString path = QString::fromStdString(scratch.Path("books.qif"));
        files.answers = {path};
        const Mortgage m = BooksMortgage(c.extra100);
        // Today in 2001: the dialog opens on that year, so every row changes the range.
        D dialog(m, BooksSettings(), Day(7, 4, 2001), 200.0, nullptr);
        // The lambda works the dialog while it is modal. A failed check inside it returns from the
        // lambda alone; the test then goes on with the checks after RunModal.
        const int result = RunModal(dialog, [&](D& d) {
            QCOMPARE(ControlText(&d, books::kFromDate), QStringLiteral("01/01/2001"));
            QCOMPARE(ControlText(&d, books::kThroughDate), QStringLiteral("12/31/2001"));
            QVERIFY(qobject_cast<QCheckBox*>(FindControl(&d, books::kOpening))->isChecked());
            // A case without a first date stands for all payments, chosen with the radio button
            // instead of typed dates.
            if (c.from) {
                Type(&d, books::kFromDate, QString::fromLatin1(c.from));
                QTest::keyClick(FindControl(&d, books::kFromDate), Qt::Key_Tab);
                Type(&d, books::kThroughDate, QString::fromLatin1(c.through));
            } else {
                // Alt+V picks the choice of every payment, which must also disable the date field.
                QTest::keyClick(&d, Qt::Key_V, Qt::AltModifier);
                QVERIFY(qobject_cast<QRadioButton*>(FindControl(&d, books::kEveryChoice))->isChecked());
                QVERIFY(!Enabled(&d, books::kFromDate));
            }
            // The string_view makes this a comparison of characters, not of pointers. For this
            // case the button fills the field from the 200.0 given to the constructor; in the
            // other cases escrow is left alone.
            if (std::string_view(c.escrow) == "200") {
                Click(&d, books::kFromPiti);  // the PITI estimate's $200.00
                QCOMPARE(ControlText(&d, books::kEscrow), QStringLiteral("$200.00"));
            }
            // The table holds interest in cents, so 12345 would be shown as 123.45. The summary is
            // read before Export is clicked, so it must already follow the fields.
            QVERIFY(ControlText(&d, books::kSummary)
                        .contains(QString::fromStdString("interest " + FormatMoney(double(c.interest) / 100.0))));
            Click(&d, books::kExport);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(files.requests.size(), std::size_t(1));
        QVERIFY(files.requests[0].confirmOverwrite);
        QCOMPARE(files.requests[0].defaultExtension, QStringLiteral("qif"));
        QCOMPARE(messages.shown.size(), std::size_t(1));
        QCOMPARE(messages.shown[0].text, QStringLiteral("%1 payments were written to %2.").arg(c.payments).arg(path));

        // Settings other than escrow stay at their defaults, because the dialog too was opened on
        // a default BooksSettings.
        BooksRequest request;
        request.From = Parsed(c.from);
        request.Through = Parsed(c.through);
        request.Settings.Escrow = ReadMoneyField(c.escrow);
        const BooksResult expected = ExportToBooks(m, request);
        QCOMPARE(scratch.Dir().Read("books.qif"), expected.Text);
        QCOMPARE(dialog.Settings().Escrow, request.Settings.Escrow);
    }

    // The field column names both the control typed into and the one that must have the focus
    // afterwards. An empty through leaves the proposed last date as it is.
    void refusesBadNamesAndEmptyRangesBeforeAskingForAFile_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("through");
        QTest::addColumn<QString>("says");
        QTest::newRow("a [ in a QIF account") << books::kLoanAccount << "Liabilities:[Home]"
                                              << ""
                                              << "holds \"[\", \"]\" or \"/\"";
        QTest::newRow("an empty payee") << books::kPayee << ""
                                        << ""
                                        << "Enter a name for the payee.";
        QTest::newRow("a range after the payoff") << books::kFromDate << "01/01/2030"
                                                  << "12/31/2030"
                                                  << "No payment of this mortgage is due from 01/01/2030";
        // Two of the three parts of a date are given, so the entry can't be read as one and the
        // answer is the general text on date formats.
        QTest::newRow("a date that is not one") << books::kThroughDate << "12/2001"
                                                << "" << kDateFormatText;
    }
    void refusesBadNamesAndEmptyRangesBeforeAskingForAFile() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, through);
        QFETCH(QString, says);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ScriptedFiles files;
        const Mortgage mortgage = ComputedNewMortgage();  // the dialog keeps a reference to it
        D dialog(mortgage, BooksSettings(), Day(7, 4, 2001), 0.0, nullptr);
        RunModal(dialog, [&](D& d) {
            // The last date goes in first, so that the field under test is the last one touched
            // before Export.
            if (!through.isEmpty()) Type(&d, books::kThroughDate, through);
            Type(&d, field, text);
            QTest::keyClick(&d, Qt::Key_E, Qt::AltModifier);
            // The message may come after the key event has returned, so this check runs the event
            // loop until it appears or the time is up.
            QTRY_COMPARE(messages.shown.size(), std::size_t(1));
            QVERIFY2(messages.shown[0].text.contains(says), qPrintable(messages.shown[0].text));
            QCOMPARE(QApplication::focusWidget(), FindControl(&d, field));
            QVERIFY(d.isVisible());
        });
        QVERIFY(files.requests.empty());
    }

    // The command runs twice in one program: the first run must store its entries, the second must
    // open with them.
    void theCommandKeepsTheNamesInTheSettingsFile() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ScriptedFiles files;
        RecordingHelp help;
        // Today is pinned before the command runs, since the proposed range is taken from its
        // year.
        State().PinnedToday = Day(7, 4, 1996);
        files.answers = {QString::fromStdString(scratch.Path("a.journal")), QString()};
        qmApp app;
        app.InitMainWindow();
        // The driver is set up before RunCommand, which doesn't return until the modal dialog has
        // closed.
        WhenModal<D>([&](D* d) {
            QCOMPARE(ControlText(d, books::kFromDate), QStringLiteral("01/01/1996"));
            QVERIFY(QTest::qWaitForWindowActive(d));
            // Keys go to the focused control, as from a keyboard, or to the dialog itself if
            // nothing in it has the focus.
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F1);
            ChooseByKeys(d, books::kFormat, QStringLiteral("Journal (hledger, ledger)"));
            Type(d, books::kLoanAccount, QStringLiteral("Liabilities:House"));
            Type(d, books::kEscrow, QStringLiteral("125.5"));
            QTest::keyClick(d, Qt::Key_S, Qt::AltModifier);  // the opening off
            Click(d, books::kExport);
        });
        app.RunCommand(cmd::kExportAccounts);
        QCOMPARE(help.topics, QList<int>{books::kCommand});
        // Read back from the settings file itself, so values merely held in memory would not pass.
        const BooksSettings kept = ReadBooksSettings(PreferencesFilePath());
        QCOMPARE(kept.LoanAccount, std::string("Liabilities:House"));
        QCOMPARE(kept.Escrow, 125.5);
        // The file keeps a short key, not the wording shown in the list.
        QCOMPARE(kept.Format, std::string("ledger"));
        QVERIFY(!kept.Opening);
        const std::string journal = scratch.Dir().Read("a.journal");
        // Payment 11 falls in January 1996, so payment 1 fell in March 1995. On $80,000 at 9.5%
        // over 30 years the first payment repays about $39.35; ten months' growth at 9.5%/12 makes
        // that $42.58.
        QVERIFY(journal.find("1996-01-01 * Mortgage  ; Payment 11 of 360\n    Liabilities:House  $42.58\n") !=
                std::string::npos);
        QVERIFY(journal.find("Amount borrowed") == std::string::npos);

        // The next run opens with them; cancelling the chooser writes nothing and stays open.
        WhenModal<D>([&](D* d) {
            QCOMPARE(ControlText(d, books::kLoanAccount), QStringLiteral("Liabilities:House"));
            QCOMPARE(ListOf(d, books::kFormat)->currentText(), QStringLiteral("Journal (hledger, ledger)"));
            Click(d, books::kExport);
            QVERIFY(d->isVisible());
            SaveShot(*d, QStringLiteral("accounts_export"));
            // The cancelled chooser left the dialog open, so it has to be closed here for
            // RunCommand to return.
            Click(d, ctl::kCancel);
        });
        app.RunCommand(cmd::kExportAccounts);
        QCOMPARE(files.requests.size(), std::size_t(2));
    }
};

QTEST_MAIN(AccountsExportDialogTest)
#include "accounts_export_dialog_test.moc"
