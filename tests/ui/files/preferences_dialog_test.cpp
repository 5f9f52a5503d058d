// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/preferences_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/files/preferences.h"
#include "dialog_driving.h"
#include "ui/services/dialog_support.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// The dialog shown over no window, with the seams in place and its controls by number.
struct Fixture {
    /// `prepare` sets program-wide values after the state was reset, before the dialog opens.
    explicit Fixture(const std::function<void()>& prepare = {}) {
        if (prepare) prepare();
        // The dialog is built from State().Prefs, so `prepare` has to run first. Members are
        // constructed before this body, which means the scratch directory and the scripted seams
        // are already in place here.
        holder = std::make_unique<Prefer>(State().Prefs, PreferencesFilePath(), nullptr);
        holder->show();
        holder->activateWindow();
        // setFocus() gives real keyboard focus only in an active window, so the tests that type
        // have to wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(holder.get()));
    }
    // Null when the number belongs to no QLineEdit, and callers use the result unchecked, so pass
    // only numbers of edit fields.
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(FindControl(holder.get(), id)); }
    void Press(int id) { QTest::mouseClick(qobject_cast<QPushButton*>(FindControl(holder.get(), id)), Qt::LeftButton); }
    // Sends real key events instead of calling setText(), so the dialog sees the change as it
    // would from a user. Selecting all first makes the typed text replace the old. An empty `text`
    // sends no keys and leaves the content as it was.
    void Type(int id, const QString& text) {
        Edit(id)->setFocus();
        Edit(id)->selectAll();
        QTest::keyClicks(Edit(id), text);
    }
    std::string Settings() const { return scratch.Dir().Read("QM.INI"); }

    ScratchDirectory scratch;
    ScriptedMessages messages;
    ScriptedFiles files;
    Prefer& dialog() const { return *holder; }

    // Declared last so that it is destroyed first: the dialog goes away while the seams and the
    // scratch directory still exist.
    std::unique_ptr<Prefer> holder;
};

// Control numbers as FindControl takes them: the default mortgage's file name and directory, the
// yearly tax, and tax brackets 2 and 3. Bracket 1 is 7089, written out where it is used.
constexpr int kName = 32501;
constexpr int kPath = 25060;
constexpr int kTaxes = 7093;
constexpr int kBracket2 = 7090;
constexpr int kBracket3 = 7091;

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Every test sets up its own scratch directory, directly or through Fixture, so none
// relies on files left by another.
class PreferencesDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // The dialog is never shown here: its constructor alone must fill the fields.
    void showsTheProgramWideValues() {
        ScratchDirectory scratch;
        State().Prefs.YearlyTax = 1200.0;
        State().Prefs.YearlyTaxKind = '$';
        State().Prefs.MortgageName = "MyMort.MOR";
        Prefer dialog(State().Prefs, PreferencesFilePath(), nullptr);
        auto edit = [&](int id) { return qobject_cast<QLineEdit*>(FindControl(&dialog, id))->text(); };
        // The kind decides the format: '$' gives a leading dollar sign and two decimals, whereas
        // percentages carry three decimals and a trailing sign.
        QCOMPARE(edit(kTaxes), QStringLiteral("$1200.00"));
        QCOMPARE(edit(7092), QStringLiteral("1.000%"));
        QCOMPARE(edit(7089), QStringLiteral("15.000%"));
        QCOMPARE(edit(kName), QStringLiteral("MyMort.MOR"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("General Program Preferences"));
    }

    // Field 0 means that nothing is typed. Rows that expect no question have answerYes false,
    // because that column also tells whether QM.INI should exist at the end.
    void allDoneAsksOnlyWhenSomethingChanged_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("answerYes");
        QTest::newRow("nothing typed") << 0 << "" << false << false;
        QTest::newRow("only the path's letter case") << kPath << "/HOME/Q/" << false << false;
        QTest::newRow("new tax, not saved") << kTaxes << "$500" << true << false;
        QTest::newRow("new tax, saved") << kTaxes << "$500" << true << true;
    }
    void allDoneAsksOnlyWhenSomethingChanged() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(bool, asked);
        QFETCH(bool, answerYes);
        // The stored path differs from the typed "/HOME/Q/" only in case, which must not count as
        // a change.
        Fixture f([] { State().Prefs.MortgagePath = "/home/q/"; });
        // The answer has to be queued before All done is pressed, since the question comes up
        // during that click.
        f.messages.answers = {answerYes ? Answer::Yes : Answer::No};
        if (field) f.Type(field, typed);
        f.Press(ctl::kAllDone);
        QCOMPARE(f.dialog().result(), int(QDialog::Accepted));
        QCOMPARE(f.messages.Captions(), asked ? QStringList{"Update Preferences?"} : QStringList{});
        if (asked) {
            QCOMPARE(f.messages.shown[0].text,
                     QStringLiteral("Would you like to save Quillmont's new preferences to disk before leaving this "
                                    "dialog box?"));
            QCOMPARE(f.messages.shown[0].buttons, MsgButtons::YesNo);
            // The values take effect whatever the answer.
            QCOMPARE(f.dialog().Result().YearlyTax, 500.0);
            // Typing "$500" sets two values: the sign selects the kind and the digits give 500.0.
            QCOMPARE(f.dialog().Result().YearlyTaxKind, '$');
        }
        QCOMPARE(FileExists("QM.INI"), answerYes);
    }

    void saveWritesTheFileAndKeepsOtherSections() {
        Fixture f;
        // Written after the dialog opened, so Left=5 survives only if Save reads the file afresh
        // and merges its own keys into it.
        f.scratch.Dir().Write("QM.INI", "[MAIN WINDOW]\r\nLeft=5\r\n");
        f.Type(kBracket2, "33.5");
        QTest::mouseClick(qobject_cast<QCheckBox*>(FindControl(&f.dialog(), 7248)), Qt::LeftButton);
        f.Press(ctl::kSave);
        const auto ini = Profile::Parse(f.Settings());
        QCOMPARE(ini.GetString("PREFERENCES", "TaxBracket2", ""), "33.500%");
        QCOMPARE(ini.GetString("PREFERENCES", "UseMessageLoops", ""), "1");
        QCOMPARE(ini.GetString("MAIN WINDOW", "Left", ""), "5");
        QCOMPARE(f.dialog().Result().TaxBracket2, 33.5);
        // Save also rewrites the field in its stored form: "33.5" becomes "33.500%".
        QCOMPARE(f.Edit(kBracket2)->text(), QStringLiteral("33.500%"));
        // After saving, leaving without storing is no longer offered.
        QTest::keyClick(&f.dialog(), Qt::Key_Escape);
        QVERIFY(f.dialog().isVisible());
        QVERIFY(f.messages.shown.empty());
    }

    // Save and Reload grey the Close item only: the dialog stays up and exec() runs on until
    // All done.
    void saveAndReloadKeepTheDialogOpen_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("save") << ctl::kSave;
        QTest::newRow("reload") << ctl::kReload;
    }
    void saveAndReloadKeepTheDialogOpen() {
        QFETCH(int, button);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        scratch.Dir().Write("QM.INI", "[PREFERENCES]\r\nTaxBracket1=20\r\n");
        Prefer dialog(State().Prefs, PreferencesFilePath(), nullptr);
        auto press = [&dialog](int id) {
            QTest::mouseClick(qobject_cast<QPushButton*>(FindControl(&dialog, id)), Qt::LeftButton);
        };
        // Both start at the value that fails the checks below, so a callback that never runs
        // cannot pass for success.
        bool shownAfter = false;
        bool closeOffered = true;
        // exec() blocks, so the steps are queued beforehand and run inside its event loop. The 20
        // ms pauses let a close that was wrongly started take effect before the next step looks.
        QTimer::singleShot(0, &dialog, [&] {
            press(button);
            QTimer::singleShot(20, &dialog, [&] {
                shownAfter = dialog.isVisible();
                closeOffered = dialog.windowHandle()->flags().testFlag(Qt::WindowCloseButtonHint);
                QTest::keyClick(&dialog, Qt::Key_Escape);  // refused now
                QTimer::singleShot(20, &dialog, [&] { press(ctl::kAllDone); });
            });
        });
        const int result = dialog.exec();
        QVERIFY(shownAfter);
        QVERIFY(!closeOffered);
        // Also proves that Escape was refused: had it closed the dialog, the result would be
        // Rejected.
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(messages.shown.empty());
    }

    // Two programs share the settings file: a save writes the keys this program changed since
    // it last read or wrote the file (what the dialog shows, saved or not), over what the other
    // saved meanwhile, and never puts back the values this one read at start.
    void saveKeepsWhatAnotherProgramSavedMeanwhile() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        RecordingHelp help;
        scratch.Dir().Write("QM.INI",
                            "[PREFERENCES]\r\nTaxBracket1=20.000%\r\nTaxBracket2=28.000%\r\nTaxBracket3=31.000%\r\n");
        // Created after QM.INI is written, so that the program starts with brackets 20, 28 and 31.
        qmApp app;
        app.InitMainWindow();
        // Types `value` into `control`, then Save (or not) and All done.
        const auto setBracket = [&](int control, const char* value, bool save) {
            // Set up before RunCommand, which does not return until the modal dialog has been
            // closed.
            WhenModal<Prefer>([control, value, save](Prefer* dialog) {
                auto* edit = qobject_cast<QLineEdit*>(FindControl(dialog, control));
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(value));
                if (save)
                    QTest::mouseClick(qobject_cast<QPushButton*>(FindControl(dialog, ctl::kSave)), Qt::LeftButton);
                QTest::mouseClick(qobject_cast<QPushButton*>(FindControl(dialog, ctl::kAllDone)), Qt::LeftButton);
            });
            app.RunCommand(cmd::kPreferences);
        };
        // Loads the file anew on every call, so it sees what either program wrote last; "-" stands
        // for a missing key.
        const auto bracket = [](const char* key) {
            return Profile::Load("QM.INI")->GetString("PREFERENCES", key, "-");
        };
        // Plays the other program: the file now has 33 for bracket 1 while this one still holds
        // 20.
        QVERIFY(UpdateProfileFile("QM.INI", [](Profile& p) { p.Set("PREFERENCES", "TaxBracket1", "33.000%"); }));
        setBracket(kBracket3, "35", false);  // "Update Preferences?": No
        QCOMPARE(bracket("TaxBracket3"), "31.000%");
        // This save writes 40 and also the 35 left from the previous dialog, which was kept in
        // memory though not on disk. Bracket 1 is unchanged here since it was read, so the other
        // program's 33 stays.
        setBracket(kBracket2, "40", true);
        QCOMPARE(bracket("TaxBracket1"), "33.000%");
        QCOMPARE(bracket("TaxBracket2"), "40.000%");
        QCOMPARE(bracket("TaxBracket3"), "35.000%");
        // The other program saves again; so does this one, its bracket 2 unchanged.
        QVERIFY(UpdateProfileFile("QM.INI", [](Profile& p) { p.Set("PREFERENCES", "TaxBracket2", "41.000%"); }));
        // This program last wrote 40 for bracket 2 and still shows 40, so the key is left alone
        // and 41 survives.
        setBracket(kBracket3, "36", true);
        QCOMPARE(bracket("TaxBracket1"), "33.000%");
        QCOMPARE(bracket("TaxBracket2"), "41.000%");
        QCOMPARE(bracket("TaxBracket3"), "36.000%");
        // Only the first dialog asks; the other two were saved before All done.
        QCOMPARE(messages.Captions(), QStringList{"Update Preferences?"});
    }

    // A default mortgage whose name is not UTF-8 (opened from the command line, say) shows
    // replacement characters and is saved with its own bytes.
    void aNameThatIsNotUtf8KeepsItsBytes() {
        // Each \xe9 is a lone byte that is invalid as UTF-8. The escape ends before "t", which is
        // not a hexadecimal digit.
        const std::string name = "\xe9t\xe9.MOR";
        const std::string path = "/home/\xe9t\xe9/";
        Fixture f([&] {
            State().Prefs.MortgageName = name;
            State().Prefs.MortgagePath = path;
        });
        QCOMPARE(f.Edit(kName)->text(), QStringLiteral("\uFFFDt\uFFFD.MOR"));
        // Only a bracket is edited, so Save must take the name and path from the stored bytes, not
        // from the replacement characters on screen.
        f.Type(kBracket2, "33");
        f.Press(ctl::kSave);
        const auto ini = Profile::Parse(f.Settings());
        QCOMPARE(ini.GetString("PREFERENCES", "MortgageName", ""), name);
        QCOMPARE(ini.GetString("PREFERENCES", "MortgagePath", ""), path);
        QCOMPARE(f.dialog().Result().MortgageName, name);
    }

    void failedSaveIsReported() {
        Fixture f;
        QDir().mkdir(QStringLiteral("QM.INI"));  // a directory where the file should go
        f.Press(ctl::kSave);
        QCOMPARE(f.messages.Captions(), QStringList{"Couldn't Save!"});
    }

    // Linux file names may hold a line break; in the settings file it would start a section.
    void nameWithALineBreakIsRefused() {
        Fixture f;
        const std::string before = "[MAIN WINDOW]\r\nLeft=5\r\n\r\n[PREFERENCES]\r\nMortgageName=old.mor\r\n";
        f.scratch.Dir().Write("QM.INI", before);
        // No slash follows the line break, so the whole tail lands in the file name. Written as it
        // is, it would add a second [MAIN WINDOW] section with Left=999.
        f.files.answers.push_back(QStringLiteral("/home/q/x.mor\n[MAIN WINDOW]\nLeft=999"));
        f.Press(ctl::kBrowse);
        f.Press(ctl::kSave);
        QCOMPARE(f.messages.Captions(), QStringList{"Couldn't Save!"});
        QVERIFY2(f.messages.shown[0].text.contains(QStringLiteral("line break")), qPrintable(f.messages.shown[0].text));
        // The refusal must come before anything is written: the file stays the same to the byte.
        QCOMPARE(f.Settings(), before);
    }

    void reloadReplacesWhatWasTyped() {
        Fixture f;
        // Covers lenient reading: "ab" becomes 0, "$1,200" loses its comma and keeps its kind, and
        // an empty path clears the name.
        f.scratch.Dir().Write("QM.INI", "[PREFERENCES]\r\nTaxBracket2=ab\r\nYearlyTax=$1,200\r\nMortgagePath=\r\n");
        f.Type(kTaxes, "7%");
        f.Press(ctl::kReload);
        QCOMPARE(f.Edit(kTaxes)->text(), QStringLiteral("$1200.00"));
        QCOMPARE(f.Edit(kBracket2)->text(), QStringLiteral("0.000%"));  // letters read as 0
        QCOMPARE(f.dialog().Result().TaxBracket2, 0.0);
        // Without a path the default mortgage has no name.
        QCOMPARE(f.Edit(kName)->text(), QString());
    }

    void reloadWithoutFileChangesNothing() {
        // 22.0 is in memory only and no QM.INI exists, so Reload must keep it and not fall back to
        // a default.
        Fixture f([] { State().Prefs.TaxBracket1 = 22.0; });
        f.Press(ctl::kReload);
        QCOMPARE(f.dialog().Result().TaxBracket1, 22.0);
        QCOMPARE(f.Edit(7089)->text(), QStringLiteral("22.000%"));
    }

    void browsePutsTheFileAndTheStoredValuesBack() {
        Fixture f;
        f.files.answers.push_back(QString::fromStdString(f.scratch.Path("chosen.MOR")));
        f.Type(kTaxes, "$900");
        f.Press(ctl::kBrowse);
        QCOMPARE(f.Edit(kName)->text(), QStringLiteral("chosen.MOR"));
        QCOMPARE(f.Edit(kPath)->text(), QString::fromStdString(f.scratch.Dir().Dir() + "/"));
        // Browse refills the other fields from the stored values, so the typed "$900" gives way to
        // the default of 1 percent.
        QCOMPARE(f.Edit(kTaxes)->text(), QStringLiteral("1.000%"));
        QCOMPARE(f.files.requests.front().kind, FileDialogKind::Open);
        // Nothing is stored until All done.
        QVERIFY(f.dialog().Result().MortgageName.empty());
        f.Press(ctl::kAllDone);
        QCOMPARE(f.dialog().Result().MortgageName, "chosen.MOR");
    }

    void cancelDiscards() {
        Fixture f;
        f.Type(kTaxes, "$900");
        // Nothing has been saved or reloaded, so Escape still closes the dialog here, unlike in
        // the tests above.
        QTest::keyClick(f.Edit(kTaxes), Qt::Key_Escape);
        QCOMPARE(f.dialog().result(), int(QDialog::Rejected));
        QCOMPARE(f.dialog().Result().YearlyTax, 1.0);
        QCOMPARE(f.dialog().Result().YearlyTaxKind, '%');
    }

    // The name has 31 characters and the path 72; a length limit on either field would cut the
    // text and fail the comparison.
    void longFileNamesSurviveTheFields() {
        ScratchDirectory scratch;
        State().Prefs.MortgageName = "a-rather-long-mortgage-name.mor";
        State().Prefs.MortgagePath = "/home/someone/Documents/Finance/Mortgages/2026/Refinance/Offers/Current/";
        Prefer dialog(State().Prefs, PreferencesFilePath(), nullptr);
        QCOMPARE(qobject_cast<QLineEdit*>(FindControl(&dialog, kName))->text().toStdString(),
                 State().Prefs.MortgageName);
        QCOMPARE(qobject_cast<QLineEdit*>(FindControl(&dialog, kPath))->text().toStdString(),
                 State().Prefs.MortgagePath);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(PreferencesDialogTest)
#include "preferences_dialog_test.moc"
