// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/recent_files.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

#include "core/engine/mortgage.h"
#include "core/files/mortgage_file.h"
#include "core/files/profile.h"
#include "ui/services/state.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui/shell/recent_files_menu.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Starts from the built-in new mortgage and changes only the principal, so a test can give each
// file its own amount and later tell from CurrentMortgage().Principal which one was opened. No
// schedule is computed before the text is made.
std::string MortgageOf(double principal) {
    Mortgage m;
    SetNewMortgage(m);
    m.Principal = principal;
    return MortgageFileText(m);
}

// A running program in a scratch directory, with message boxes and file choosers answered by
// script. Members are destroyed in reverse order, so the application goes first, while the
// scripted responders and the scratch directory are still in place.
struct Started {
    explicit Started(const std::string& moreSettings = {}) {
        // The settings have to be on disk before InitMainWindow runs, as the window is started
        // with this file in the current directory.
        scratch.Dir().Write("QM.INI", kSettings + moreSettings);
        frame = app.InitMainWindow();
    }
    QString Path(const char* name) const { return QString::fromStdString(scratch.Path(name)); }
    // Opens through the File menu's Open command.
    void Open(const char* name) {
        // The answer is queued before the command runs: an empty queue cancels the chooser, and
        // nothing would be opened.
        files.answers.push_back(Path(name));
        app.Commands()->Action(cmd::kOpenMortgage)->trigger();
    }
    // The entries as the File menu shows them when it opens.
    QStringList Entries() const {
        // The menu is never popped up here, so its signal is sent by hand to bring the entries up
        // to date.
        emit FileMenu()->aboutToShow();
        QStringList texts;
        for (QAction* entry : app.RecentFiles()->Entries()) texts << entry->text();
        return texts;
    }
    QMenu* FileMenu() const {
        // The File menu is found through Exit: an action's associated objects can also be things
        // other than menus, and the cast passes over those.
        for (QObject* object : app.Commands()->Action(cmd::kExit)->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(object)) return menu;
        return nullptr;
    }

    // Besides starting the window, these values are the baseline for checking that the recent list
    // leaves other sections alone.
    static constexpr const char* kSettings =
        "[PREFERENCES]\r\nTaxBracket1=20.000%\r\n\r\n[MAIN WINDOW]\r\nLeft=30\r\nTop=40\r\nWidth=700\r\nHeight=450\r\n";
    // Declared first, so the temporary directory is current and the program state is reset before
    // the application is constructed.
    ScratchDirectory scratch;
    ScriptedMessages messages;
    ScriptedFiles files;
    qmApp app;
    SDIDecFrame* frame = nullptr;
};

}  // namespace

class RecentFilesTest : public QObject {
    Q_OBJECT

  private slots:
    // The list grows a; b a; c b a; saved c b a. Opening d makes five, so a drops off: d saved c
    // b. Opening b again moves it up instead of listing it twice: b d saved c.
    void openedAndSavedFilesAreListedNewestFirstUpToFour() {
        Started run;
        QVERIFY(run.Entries().isEmpty());
        for (const char* name : {"a.mor", "b.mor", "c.mor", "d.mor"})
            run.scratch.Dir().Write(name, MortgageOf(90000.0));
        run.Open("a.mor");
        run.Open("b.mor");
        run.Open("c.mor");
        // Save As takes its path from the same queue as Open, so a saved file joins the list too.
        run.files.answers.push_back(run.Path("saved.mor"));
        run.app.Commands()->Action(cmd::kSaveMortgageAs)->trigger();
        run.Open("d.mor");
        run.Open("b.mor");
        QVERIFY(run.messages.shown.empty());
        const QString dir = QString::fromStdString(run.scratch.Dir().Dir());
        QCOMPARE(run.Entries(), (QStringList{"&1 " + dir + "/b.mor", "&2 " + dir + "/d.mor", "&3 " + dir + "/saved.mor",
                                             "&4 " + dir + "/c.mor"}));
        // The entries sit above Exit, set off by a separator.
        const QList<QAction*> items = run.FileMenu()->actions();
        // Counting back from Exit gives the separator at exit - 1 and the last of the four entries
        // at exit - 2.
        const qsizetype exit = items.indexOf(run.app.Commands()->Action(cmd::kExit));
        QVERIFY(items[exit - 1]->isSeparator());
        QCOMPARE(items[exit - 2], run.app.RecentFiles()->Entries().last());

        // The list has its own section; the others are as they were.
        const Profile ini = *Profile::Load("QM.INI");
        const Profile before = Profile::Parse(Started::kSettings);
        // The two fallbacks differ on purpose: a key absent from both profiles would give "?"
        // against "!" and fail, not pass as equal.
        for (const char* key : {"Left", "Top", "Width", "Height"})
            QCOMPARE(ini.GetString("MAIN WINDOW", key, "?"), before.GetString("MAIN WINDOW", key, "!"));
        QCOMPARE(ini.GetString("PREFERENCES", "TaxBracket1", ""), "20.000%");
        // The file stores the bare path; the "&1 " belongs to the menu text only.
        QCOMPARE(ini.GetString("RECENT FILES", "File1", ""), dir.toStdString() + "/b.mor");
    }

    void anEntryOpensItsFileByItsAcceleratorNumber() {
        Started run;
        run.scratch.Dir().Write("first.mor", MortgageOf(111000.0));
        run.scratch.Dir().Write("second.mor", MortgageOf(222000.0));
        run.Open("first.mor");
        run.Open("second.mor");
        // Called for its effect, not its result: the entries must be current before one is
        // triggered.
        run.Entries();
        run.app.RecentFiles()->Entries().at(1)->trigger();  // "&2": first.mor
        QCOMPARE(CurrentMortgage().Principal, 111000.0);
        QVERIFY(CurrentMortgage().Payment > 0.0);
        QCOMPARE(run.frame->windowTitle(), "Quillmont - " + run.Path("first.mor"));
        // Opening from the list counts as a use, so first.mor moves from second place to the top.
        QVERIFY(run.Entries().first().endsWith("/first.mor"));
        QVERIFY(run.messages.shown.empty());
    }

    // gone.mor is opened first so that it ends up second, with kept.mor as the loaded mortgage.
    // The failed open must change neither the mortgage nor the title, and kept.mor stays as number
    // 1.
    void anEntryWhoseFileHasGoneIsRemovedWithTheOpenMessage() {
        Started run;
        run.scratch.Dir().Write("kept.mor", MortgageOf(111000.0));
        run.scratch.Dir().Write("gone.mor", MortgageOf(222000.0));
        run.Open("gone.mor");
        run.Open("kept.mor");
        QFile::remove(run.Path("gone.mor"));
        run.Entries();
        run.app.RecentFiles()->Entries().at(1)->trigger();
        QCOMPARE(run.messages.Captions(), QStringList{"Couldn't Open!"});
        QCOMPARE(run.messages.shown.front().text, "The file " + run.Path("gone.mor") + " cannot be read.");
        QCOMPARE(CurrentMortgage().Principal, 111000.0);
        QCOMPARE(run.frame->windowTitle(), "Quillmont - " + run.Path("kept.mor"));
        QCOMPARE(run.Entries(), QStringList{"&1 " + run.Path("kept.mor")});

        // Open of the same name says the same.
        run.Open("gone.mor");
        // The front message came from the list entry, the back one from the Open command.
        QCOMPARE(run.messages.shown.back().text, run.messages.shown.front().text);
    }

    // An entry is opened and forgotten by the bytes it holds, which need not be UTF-8 (only
    // the menu text shows replacement characters), and is listed again in one form only: its
    // absolute path.
    void anEntryIsOpenedAndForgottenAsListed_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<bool>("present");
        QTest::newRow("absolute") << QByteArray("a.mor") << false << true;
        QTest::newRow("relative") << QByteArray("r.mor") << true << true;
        // The escape ends at "t", which is no hex digit. In UTF-8 the byte E9 must be followed by
        // continuation bytes, and "t" is not one, so the name is invalid. It travels as a
        // QByteArray because a QString would lose the original bytes.
        QTest::newRow("not UTF-8") << QByteArray("\xe9t\xe9.mor") << false << true;
        QTest::newRow("not UTF-8, relative") << QByteArray("\xe9t\xe9.mor") << true << true;
        QTest::newRow("relative, gone") << QByteArray("r.mor") << true << false;
        QTest::newRow("not UTF-8, gone") << QByteArray("\xe9t\xe9.mor") << false << false;
    }
    void anEntryIsOpenedAndForgottenAsListed() {
        const std::string name = QM_DATA(QByteArray, name).toStdString();
        const bool present = QM_DATA(bool, present);
        // This file is never opened. It holds first place so the entry under test is number 2, and
        // it must still be listed afterwards.
        const std::string other = "/srv/loans/other.mor";
        Started run;
        const std::string entry = QM_DATA(bool, relative) ? name : run.scratch.Path(name);
        // QM.INI is rewritten after the program has started, so the new list must be picked up
        // when the menu is about to show.
        run.scratch.Dir().Write("QM.INI", std::string(Started::kSettings) + "\r\n[RECENT FILES]\r\nFile1=" + other +
                                              "\r\nFile2=" + entry + "\r\n");
        if (present) run.scratch.Dir().Write(name, MortgageOf(120000.0));
        QCOMPARE(run.Entries().at(1), "&2 " + QString::fromStdString(entry));
        run.app.RecentFiles()->Entries().at(1)->trigger();
        // An opened entry moves to the front as an absolute path, replacing its relative form. One
        // whose file is gone leaves just the other.
        const std::vector<std::string> expected =
            present ? std::vector<std::string>{run.scratch.Path(name), other} : std::vector<std::string>{other};
        // Compared as read back from the file, since the menu text no longer holds bytes that are
        // not UTF-8.
        QCOMPARE(ReadRecentFiles("QM.INI"), expected);
        if (present) {
            QVERIFY(run.messages.shown.empty());
            QCOMPARE(CurrentMortgage().Principal, 120000.0);
            QCOMPARE(run.frame->windowTitle(), "Quillmont - " + QString::fromStdString(run.scratch.Path(name)));
        } else {
            QCOMPARE(run.messages.Captions(), QStringList{"Couldn't Open!"});
        }
    }

    void entryText_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << 1 << "/home/u/loan.mor"
                               << "&1 /home/u/loan.mor";
        // Menus take a single ampersand as the mark of an accelerator key, so one in a path has to
        // be doubled to show.
        QTest::newRow("ampersand doubled") << 3 << "/home/u/R&D.mor"
                                           << "&3 /home/u/R&&D.mor";
        // The path has 71 characters. The first 20 and the last 37 stay, joined by three dots,
        // which makes 60 without the "&4 " in front.
        QTest::newRow("long: its middle left out")
            << 4 << "/home/someone/documents/finance/house/2026/quotes/second-bank/offer.mor"
            << "&4 /home/someone/docume...use/2026/quotes/second-bank/offer.mor";
    }
    void entryText() {
        QFETCH(QString, text);
        QCOMPARE(RecentFileText(QM_DATA(int, number), QM_DATA(QString, path)), text);
    }
};

QTEST_MAIN(RecentFilesTest)
#include "recent_files_test.moc"
