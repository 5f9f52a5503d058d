// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QtTest>
#include <filesystem>

#include "core/engine/amortization.h"
#include "core/engine/mortgage.h"
#include "core/files/mortgage_file.h"
#include "core/files/preferences.h"
#include "dialog_driving.h"
#include "ui/editing/modify_mortgage_dialog.h"
#include "ui/services/artwork.h"
#include "ui/services/dialog_size.h"
#include "ui/services/state.h"
#include "ui/services/tooltips.h"
#include "ui/shell/about_more_dialog.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui/shell/command_line.h"
#include "ui/shell/recent_files_menu.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// A scratch directory, the seams, and the program started in it.
struct Started {
    // The settings text has to be in QM.INI before InitMainWindow() runs, because the stored
    // placement and the preferences are picked up during that call. An empty string writes no
    // file, so the program then starts without settings of its own.
    explicit Started(const std::string& settings = {}) {
        if (!settings.empty()) scratch.Dir().Write("QM.INI", settings);
        frame = app.InitMainWindow();
    }
    // Tests drive the program through these actions rather than through menus. Calling trigger()
    // on a disabled action does nothing, so a test that expects an effect also depends on the
    // command being enabled at that point.
    QAction* Action(int id) const { return app.Commands()->Action(id); }
    QString Title() const { return frame->windowTitle(); }

    ScratchDirectory scratch;
    RecordingHelp help;
    ScriptedMessages messages;
    ScriptedFiles files;
    qmApp app;
    // Null until the constructor body has run. The pointer comes from InitMainWindow(), and
    // nothing here deletes it.
    SDIDecFrame* frame = nullptr;
};

// The directory and the name are joined into the text unchanged, so callers pass the directory
// with its closing slash. The 20% tax bracket differs from the built-in 15%, which lets a test
// tell whether the file was read.
std::string PreferencesFor(const std::string& directory, const std::string& name) {
    return "[PREFERENCES]\r\nMortgageName=" + name + "\r\nMortgagePath=" + directory + "\r\nTaxBracket1=20.000%\r\n";
}

// 120000 over 180 payments differs on purpose from a new mortgage's 80000 over 360, so checking
// the principal alone tells a loaded file from the defaults.
std::string SmallMortgage() {
    Mortgage m;
    SetNewMortgage(m);
    m.Principal = 120000.0;
    m.NumberPayments = 180;
    return MortgageFileText(m);
}

// Changes the principal through File > Modify Mortgage, answering its "OK to save?" with
// `save`.
void ModifyPrincipal(Started& run, const QString& principal, bool save) {
    // Queued before the trigger because the question comes up inside trigger(), which does not
    // return until the command is finished. It is appended, so answers still waiting from earlier
    // are used first.
    run.messages.answers.push_back(save ? Answer::Yes : Answer::No);
    // The handler is set up before the dialog exists and runs while it is open. It takes the text
    // by value and ends by clicking OK, without which the modal dialog would hold up trigger().
    WhenModal<ModifyMortgage>([principal](ModifyMortgage* dialog) {
        Type(dialog, ModifyMortgage::kPrincipalEdit, principal);
        Button(dialog, ctl::kOk)->click();
    });
    run.Action(cmd::kModifyMortgage)->trigger();
}

// Reads the file afresh instead of looking at the mortgage in memory, so it shows what was really
// written. A failed read gives -1.0, which matches no principal used here and so fails the
// comparison.
double PrincipalOnDisk(const Started& run, const char* name) {
    Mortgage back;
    return ReadMortgageFile(run.scratch.Dir().Dir(), name, back) == ReadOutcome::Success ? back.Principal : -1.0;
}

}  // namespace

// Qt Test runs the private slots one after another in one process, and a slot with a partner
// ending in _data once per row. The mortgage, its name and the preferences are reached through
// free functions, not through Started, so a slot should set up what it relies on and undo
// registrations that would outlast it.
class MainFrameTest : public QObject {
    Q_OBJECT

  private slots:
    void placement_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QRect>("expected");
        // Without settings the rows fit a window centred on the screen, 60% of its height: 480
        // gives 288, and (480 - 288) / 2 = 96. The width here is 626, more than 80% of 640 would
        // be (512), and (640 - 626) / 2 = 7.
        QTest::newRow("640x480") << QSize(640, 480) << "" << QRect(7, 96, 626, 288);
        // Here 80% of the width applies: 1024 gives 819 and 768 gives 460, both rounded down. The
        // corner follows as (1024 - 819) / 2 = 102 and (768 - 460) / 2 = 154.
        QTest::newRow("1024x768") << QSize(1024, 768) << "" << QRect(102, 154, 819, 460);
        QTest::newRow("narrow screen caps the width") << QSize(600, 400) << "" << QRect(0, 80, 600, 240);
        // Each value is judged on its own. The width falls back to 819 while -50 and 300 are
        // taken. The top stays 154, which belongs to the computed height of 460; centring the
        // stored 300 would give 234.
        QTest::newRow("32767 ignored, -50 used")
            << QSize(1024, 768) << "[MAIN WINDOW]\nLeft=-50\nWidth=32767\nHeight=300\n"
            << QRect(-50, 154, 819, 300);
    }
    void placement() {
        QFETCH(QString, settings);
        const Profile profile = Profile::Parse(settings.toStdString());
        // No window is involved: the function gets a screen size and a parsed profile. The profile
        // goes in by pointer, and other tests pass nullptr to get the placement computed without
        // settings.
        const Placement p = ComputePlacement(QM_DATA(QSize, screen), &profile);
        QCOMPARE(QRect(p.left, p.top, p.width, p.height), QM_DATA(QRect, expected));
    }

    // The picture of the first frame is drawn while the window is set up, for the size the
    // window then shows: it must be the picture drawn for that size.
    void firstFrameShowsTheStartupPicture() {
        Started run;
        run.frame->show();
        // The client's size is read only after the window is exposed, since showing it may still
        // change the layout, and the expected picture has to be drawn for the final size.
        QVERIFY(QTest::qWaitForWindowExposed(run.frame));
        QWidget* client = run.frame->Client();
        QImage expected(client->size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is used. An image should not be
            // converted or compared while a painter is still active on it.
            QPainter painter(&expected);
            DrawPicture(painter, QRectF(client->rect()));
        }
        // Both sides are converted to RGB32 so that only colours are compared. The grabbed pixmap
        // and the drawn image may otherwise differ in format or alpha while looking the same.
        QCOMPARE(client->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
    }

    void closeWritesPlacementAndKeepsPreferences() {
        Started run("[PREFERENCES]\r\nTaxBracket1=20.000%\r\n");
        // The four numbers are left, top, width and height. They differ from each other, so two
        // values swapped on the way to the file would show.
        run.frame->ApplyPlacement({30, 40, 700, 450});
        QVERIFY(run.frame->close());
        const auto ini = Profile::Load("QM.INI");
        QVERIFY(ini);
        QCOMPARE(ini->GetString("MAIN WINDOW", "Left", ""), "30");
        QCOMPARE(ini->GetString("MAIN WINDOW", "Top", ""), "40");
        QCOMPARE(ini->GetString("MAIN WINDOW", "Width", ""), "700");
        QCOMPARE(ini->GetString("MAIN WINDOW", "Height", ""), "450");
        // The value comes back as the text that was in the file, percent sign and decimals
        // included: writing the placement section must leave other sections as they were.
        QCOMPARE(ini->GetString("PREFERENCES", "TaxBracket1", ""), "20.000%");
        // No Help menu command was used, so help is not told to quit.
        QCOMPARE(run.help.quits, 0);
    }

    // The close path must not replace a settings file it could not read (it would keep only
    // the placement). A file beyond the readers' size bound cannot be read by any user;
    // a file without read permission only by one that is not root.
    void closeLeavesAnUnreadableSettingsFileAlone_data() {
        QTest::addColumn<bool>("oversized");
        QTest::newRow("larger than the readers take") << true;
        QTest::newRow("no read permission") << false;
    }
    void closeLeavesAnUnreadableSettingsFileAlone() {
        QFETCH(bool, oversized);
        if (!oversized && geteuid() == 0) QSKIP("root reads a file without read permission");
        // The padding alone is as long as the bound, so together with the preferences in front of
        // it the file is over the limit. Those preferences are what a careless rewrite would lose.
        const std::string settings =
            "[PREFERENCES]\r\nTaxBracket1=20.000%\r\n" + std::string(oversized ? kMaxReadBytes : 0, ';');
        Started run(settings);
        // Permission is taken away only after the start, so in this row it is the close path that
        // first meets the unreadable file. It is given back after the close, or the comparison
        // below could not read the file either.
        if (!oversized) QCOMPARE(::chmod("QM.INI", 0), 0);
        run.frame->ApplyPlacement({30, 40, 700, 450});
        QVERIFY(run.frame->close());
        ::chmod("QM.INI", 0600);
        QVERIFY(run.scratch.Dir().Read("QM.INI") == settings);
        // One entry means that only QM.INI is there: the refused write must not leave a temporary
        // or a second settings file beside it.
        QCOMPARE(run.scratch.Dir().EntryCount(), std::size_t(1));
    }

    // Placements whose edges overflow an int fall back to the computed one.
    void overflowingPlacementFallsBack_data() {
        QTest::addColumn<QString>("settings");
        QTest::newRow("top at the int limit") << "Top=2147483647\n";
        // 2147483000 + 5000 is 2147488000, which is 4353 past the largest int. Neither value is
        // out of range alone; only the sum for the right edge is.
        QTest::newRow("right edge past it") << "Left=2147483000\nWidth=5000\n";
        QTest::newRow("all at the limit") << "Left=2147483647\nTop=2147483647\nWidth=2147483647\nHeight=2147483647\n";
        QTest::newRow("beyond the int range") << "Left=99999999999\nTop=-99999999999\n";
    }
    void overflowingPlacementFallsBack() {
        QFETCH(QString, settings);
        Started run("[MAIN WINDOW]\n" + settings.toStdString());
        // The expected value is computed with no profile at all, so the stored placement has to be
        // dropped as a whole. In the row with a width of 5000, that width must go too and not just
        // the left edge.
        const Placement computed = ComputePlacement(run.frame->screen()->geometry().size(), nullptr);
        QCOMPARE(run.frame->CurrentPlacement(), computed);
    }

    void storedPlacementIsUsedAtStart() {
        Started run("[MAIN WINDOW]\r\nLeft=10\r\nTop=20\r\nWidth=700\r\nHeight=400\r\n");
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between the macro's arguments.
        QCOMPARE(run.frame->CurrentPlacement(), (Placement{10, 20, 700, 400}));
    }

    // A stored place and size are held so that the whole window, frame included, is on the
    // screen's available area, what fits kept as it was; they are written back so at exit.
    void storedPlacementIsHeldToTheScreen_data() {
        QTest::addColumn<QRect>("stored");
        QTest::newRow("20000 by 20000") << QRect(0, 0, 20000, 20000);
        // At this size, adding even a one-pixel frame margin overflows an int. That is why the
        // sums further down are done in 64 bits.
        QTest::newRow("the int limit") << QRect(0, 0, INT_MAX, INT_MAX);
        QTest::newRow("too wide only") << QRect(0, 0, 20000, 300);
        QTest::newRow("huge, from the middle of the screen") << QRect(102, 154, 20000, 20000);
        // The size fits the screen, so it has to survive and only the position may change. A left
        // edge of -50 is thus moved here, although ComputePlacement() itself accepts it.
        QTest::newRow("partly left of the screen") << QRect(-50, 20, 700, 400);
        // On a 1024 x 768 screen the edges would lie at 700 + 700 = 1400 and 500 + 400 = 900.
        // Moving the window is enough, and its size must stay 700 x 400.
        QTest::newRow("right edge and status bar off the screen") << QRect(700, 500, 700, 400);
    }
    void storedPlacementIsHeldToTheScreen() {
        const QRect stored = QM_DATA(QRect, stored);
        Started run("[MAIN WINDOW]\nLeft=" + std::to_string(stored.x()) + "\nTop=" + std::to_string(stored.y()) +
                    "\nWidth=" + std::to_string(stored.width()) + "\nHeight=" + std::to_string(stored.height()) + "\n");
        // This is the available area, which leaves out what panels take, while the computed
        // placement in the neighbouring tests starts from the full screen geometry.
        const QRect area = run.frame->screen()->availableGeometry();
        // ctest gives this test a 1024 x 768 screen; on a square one a width held to the
        // height would pass.
        if (qEnvironmentVariable("QT_QPA_PLATFORM").contains(QLatin1String("configfile")))
            QCOMPARE(area.size(), QSize(1024, 768));
        const QMargins frame = WindowFrameMargins(run.frame);
        const Placement p = run.frame->CurrentPlacement();
        // Left and top are the outer corner of the window, but width and height leave the frame
        // out. The margins are therefore added to the size and not to the position.
        const QRect whole(p.left, p.top, p.width + frame.left() + frame.right(),
                          p.height + frame.top() + frame.bottom());
        QVERIFY2(area.contains(whole),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(p.left).arg(p.top).arg(p.width).arg(p.height)));
        // A stored size that fits together with its frame must come through unchanged; otherwise a
        // placement that shrinks windows needlessly would pass. Widening to qint64 keeps the sum
        // right for the INT_MAX row.
        if (qint64(stored.width()) + frame.left() + frame.right() <= area.width()) QCOMPARE(p.width, stored.width());
        if (qint64(stored.height()) + frame.top() + frame.bottom() <= area.height())
            QCOMPARE(p.height, stored.height());
        QVERIFY(run.frame->close());
        const auto ini = Profile::Load("QM.INI");
        // The file must hold the corrected numbers, not the stored ones, so the next start finds a
        // placement that already fits.
        QCOMPARE(ini->GetString("MAIN WINDOW", "Left", ""), std::to_string(p.left));
        QCOMPARE(ini->GetString("MAIN WINDOW", "Top", ""), std::to_string(p.top));
        QCOMPARE(ini->GetString("MAIN WINDOW", "Width", ""), std::to_string(p.width));
        QCOMPARE(ini->GetString("MAIN WINDOW", "Height", ""), std::to_string(p.height));
    }

    void placementWhollyOffTheScreensFallsBack() {
        // With the computed width of 819 on a 1024-wide screen the right edge would be at -5000 +
        // 819 = -4181, so nothing is visible. Such a window is not pushed back to the edge: the
        // whole placement is replaced, the usable Top=20 included.
        Started run("[MAIN WINDOW]\r\nLeft=-5000\r\nTop=20\r\n");
        const Placement computed = ComputePlacement(run.frame->screen()->geometry().size(), nullptr);
        QCOMPARE(run.frame->CurrentPlacement(), computed);
    }

    void helpMenuCommandsAndQuit() {
        Started run;
        run.Action(cmd::kHelpCommands)->trigger();
        QCOMPARE(run.help.topics, QList<int>{12010});
        run.Action(cmd::kHelpContents)->trigger();
        run.Action(cmd::kHelpUsing)->trigger();
        QCOMPARE(run.help.contents, 1);
        QCOMPARE(run.help.helpOnHelp, 1);
        QVERIFY(run.frame->close());
        // Help was used in this run, so closing tells it to quit, and just once although three
        // commands were used. closeWritesPlacementAndKeepsPreferences() covers the run without
        // help.
        QCOMPARE(run.help.quits, 1);
    }

    void f1OpensContents() {
        Started run;
        // F1 alone opens the contents and must not switch on the mode in which the next command is
        // explained; that takes Shift+F1, as the next test shows.
        QTest::keyClick(run.frame, Qt::Key_F1);
        QCOMPARE(run.help.contents, 1);
        QVERIFY(!run.app.ContextHelpActive());
    }

    void contextHelpShowsTheCommandsTopic() {
        Started run;
        int opened = 0;
        // Registering a function gives the command something to run, and the counter shows whether
        // it ran. The command is disabled without one, so UpdateEnabled() has to follow before it
        // can be triggered.
        qmApp::RegisterDialog(cmd::kMissingVariable, [&opened](QWidget*) { ++opened; });
        run.app.Commands()->UpdateEnabled();
        QTest::keyClick(run.frame, Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(run.app.ContextHelpActive());
        // In help mode the first trigger shows the command's topic instead of running it and also
        // ends the mode, so the same trigger runs the command the second time.
        run.Action(cmd::kMissingVariable)->trigger();
        QCOMPARE(run.help.topics, QList<int>{cmd::kMissingVariable});
        QCOMPARE(opened, 0);
        run.Action(cmd::kMissingVariable)->trigger();
        QCOMPARE(opened, 1);

        // Esc leaves the mode: the next command runs.
        QTest::keyClick(run.frame, Qt::Key_F1, Qt::ShiftModifier);
        QTest::keyClick(run.frame, Qt::Key_Escape);
        QVERIFY(!run.app.ContextHelpActive());
        run.Action(cmd::kMissingVariable)->trigger();
        QCOMPARE(opened, 2);
        // Still one topic: after Esc the command ran without asking for help again.
        QCOMPARE(run.help.topics.size(), 1);
        // The registration is not tied to this run and would outlast the test, while its function
        // refers to the local counter. Registering an empty function takes it away again.
        qmApp::RegisterDialog(cmd::kMissingVariable, {});
    }

    void commandsWithoutDialogsAreDisabled() {
        Started run;
        // Cleared here as well, so that the result does not depend on whether another test
        // registered this command earlier in the process.
        qmApp::RegisterDialog(cmd::kMissingVariable, {});
        run.app.Commands()->UpdateEnabled();
        QVERIFY(!run.Action(cmd::kMissingVariable)->isEnabled());
        QVERIFY(run.Action(cmd::kAmortizationSchedule)->isEnabled());
        QVERIFY(run.Action(cmd::kCost)->isEnabled());
        QVERIFY(run.Action(cmd::kPreferences)->isEnabled());
        QVERIFY(run.Action(cmd::kAbout)->isEnabled());
        QVERIFY(run.Action(cmd::kSaveMortgageAs)->isEnabled());
        QCOMPARE(run.Action(cmd::kNewMortgage)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        QCOMPARE(run.Action(cmd::kOpenMortgage)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(run.Action(cmd::kSaveMortgage)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(run.Action(cmd::kSaveMortgageAs)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        // Exit may have more than one shortcut, so the list is searched; shortcut() would give
        // only the first of them.
        QVERIFY(run.Action(cmd::kExit)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Q"))));
    }

    void startWithoutDefaultMortgage() {
        Started run(PreferencesFor("/nowhere/", "gone.mor"));
        QCOMPARE(run.Title(), QStringLiteral("Quillmont - <No Mortgage Loaded>"));
        QVERIFY(!run.Action(cmd::kSaveMortgage)->isEnabled());
        // A default mortgage that does not exist is passed over in silence. One that exists but
        // cannot be read is reported, as startupRefusesFilesItCannotTake() checks.
        QVERIFY(run.messages.shown.empty());
        // The preferences from the same file still apply, although the mortgage they name could
        // not be loaded.
        QCOMPARE(State().Prefs.TaxBracket1, 20.0);
        QCOMPARE(CurrentMortgage().Principal, 80000.0);
    }

    void startWithDefaultMortgage() {
        // The mortgage has to exist before Started is built, because the program loads it while
        // starting. It therefore lives in a directory of its own, which is also destroyed after
        // run.
        ScratchDirectory outer;
        const std::string dir = outer.Dir().Dir() + "/";
        outer.Dir().Write("home.mor", SmallMortgage());
        Started run(PreferencesFor(dir, "home.mor"));
        QCOMPARE(run.Title(), QStringLiteral("Quillmont - ") + QString::fromStdString(dir) + "home.mor");
        QVERIFY(run.Action(cmd::kSaveMortgage)->isEnabled());
        QCOMPARE(CurrentMortgage().Principal, 120000.0);
        QVERIFY(CurrentMortgage().Payment > 0.0);
    }

    void badDateInDefaultMortgageIsReported() {
        ScratchDirectory outer;
        const std::string dir = outer.Dir().Dir() + "/";
        // The date is read as month, day, year, so 13 is no valid month. The principal stands
        // before it in the file, which is what the last checks rely on.
        outer.Dir().Write("bad.mor", "[GENERAL]\r\nPrincipal=$90,000.00\r\nStartDate=13/01/1995\r\n");
        Started run(PreferencesFor(dir, "bad.mor"));
        QCOMPARE(run.messages.Captions(), QStringList{"Invalid Date in Mortgage File!"});
        QCOMPARE(run.messages.shown.front().text,
                 QStringLiteral("Error in the date!  Please format as MM/DD/YYYY (ex: 01/25/1995)."));
        QCOMPARE(run.messages.shown.front().icon, MsgIcon::Stop);
        QVERIFY(run.messages.shown.front().beep);
        // What was read before the date stays.
        QCOMPARE(CurrentMortgage().Principal, 90000.0);
        // Save stays disabled because the file was read only in part. Saving now would replace it
        // with a mortgage that holds defaults for whatever came after the bad date.
        QVERIFY(!run.Action(cmd::kSaveMortgage)->isEnabled());
    }

    // A default mortgage the reader cannot take is reported; the new mortgage stays and the
    // window still appears (a FIFO once made it wait forever).
    void startupRefusesFilesItCannotTake_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("no GENERAL section") << "nogeneral"
                                            << "The file holds no mortgage";
        QTest::newRow("FIFO") << "fifo"
                              << "cannot be read: it is a pipe, not a regular file.";
    }
    void startupRefusesFilesItCannotTake() {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        ScratchDirectory outer;
        const std::string dir = outer.Dir().Dir() + "/";
        // Nothing ever opens the FIFO for writing, so an ordinary blocking open for reading would
        // wait without end. The reader has to find out what kind of file it is before that.
        if (kind == "fifo")
            QCOMPARE(::mkfifo(outer.Path("home.mor").c_str(), 0600), 0);
        else
            outer.Dir().Write("home.mor", "Principal=$90,000.00\r\n");
        Started run(PreferencesFor(dir, "home.mor"));
        QCOMPARE(run.messages.Captions(), QStringList{"Couldn't Open!"});
        QVERIFY2(run.messages.shown[0].text.contains(says), qPrintable(run.messages.shown[0].text));
        QCOMPARE(run.Title(), QStringLiteral("Quillmont - <No Mortgage Loaded>"));
        QCOMPARE(CurrentMortgage().Principal, 80000.0);
        QVERIFY(!run.Action(cmd::kSaveMortgage)->isEnabled());
    }

    // Open of a file the reader cannot take keeps the mortgage, its names and the title, so a
    // later Save does not destroy that file.
    void openRefusesFilesItCannotTake_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("no GENERAL section") << "nogeneral"
                                            << "The file holds no mortgage";
        QTest::newRow("random bytes") << "garbage"
                                      << "The file holds no mortgage";
        QTest::newRow("FIFO") << "fifo"
                              << "it is a pipe";
        QTest::newRow("directory") << "directory"
                                   << "Is a directory";
        QTest::newRow("oversized") << "oversized"
                                   << "larger than 1 MB";
    }
    void openRefusesFilesItCannotTake() {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        Started run;
        // A good mortgage is opened first so that there is something to lose. Its principal, name
        // and title must all be the same after the refused open.
        run.scratch.Dir().Write("good.mor", SmallMortgage());
        run.files.answers.push_back(QString::fromStdString(run.scratch.Path("good.mor")));
        run.Action(cmd::kOpenMortgage)->trigger();
        QCOMPARE(CurrentMortgage().Principal, 120000.0);
        const QString title = run.Title();

        const std::string bad = run.scratch.Path("bad.mor");
        if (kind == "nogeneral") run.scratch.Dir().Write("bad.mor", "Principal=$90,000.00\r\n");
        if (kind == "garbage") {
            std::string bytes(3000, '\0');
            // The formula gives the same bytes on every run, starting 13, 151, 38. They run
            // through the values 0 to 250 and repeat after 251 bytes, so zero bytes, line breaks
            // and brackets are among them.
            for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919u + 13u) % 251u);
            run.scratch.Dir().Write("bad.mor", bytes);
        }
        if (kind == "fifo") QCOMPARE(::mkfifo(bad.c_str(), 0600), 0);
        if (kind == "directory") QVERIFY(QDir().mkdir(QString::fromStdString(bad)));
        // The section header is valid and the rest is blank lines, so size is the only ground for
        // refusal. The header and its line break put the file 10 bytes over the bound.
        if (kind == "oversized") run.scratch.Dir().Write("bad.mor", "[GENERAL]\n" + std::string(kMaxReadBytes, '\n'));
        run.files.answers.push_back(QString::fromStdString(bad));
        run.Action(cmd::kOpenMortgage)->trigger();

        QCOMPARE(run.messages.Captions(), QStringList{"Couldn't Open!"});
        QVERIFY2(run.messages.shown[0].text.contains(says), qPrintable(run.messages.shown[0].text));
        QCOMPARE(MortgageName(), "good.mor");
        QCOMPARE(CurrentMortgage().Principal, 120000.0);
        QCOMPARE(run.Title(), title);
    }

    void saveAsRefusesANameWithALineBreak() {
        Started run;
        // Copied as it stands onto a line of the settings file, this name would go on in a second
        // line that starts with a section header, and so could be read as settings.
        run.files.answers.push_back(QString::fromStdString(run.scratch.Path("a\n[MAIN WINDOW].mor")));
        run.Action(cmd::kSaveMortgageAs)->trigger();
        QCOMPARE(run.messages.Captions(), QStringList{"Couldn't Save!"});
        QVERIFY(run.messages.shown[0].text.contains(QStringLiteral("line break")));
        // The program started without a settings file, so zero entries means that neither a
        // mortgage nor QM.INI was written.
        QCOMPARE(run.scratch.Dir().EntryCount(), std::size_t(0));
        QVERIFY(MortgageName().empty());
        QCOMPARE(run.Title(), QStringLiteral("Quillmont - <No Mortgage Loaded>"));
    }

    void saveIsEnabledOnlyAfterAWrite() {
        Started run;
        QVERIFY(!run.Action(cmd::kSaveMortgage)->isEnabled());
        run.Action(cmd::kSaveMortgage)->trigger();  // disabled: nothing happens
        const QString target = QString::fromStdString(run.scratch.Path("mine.mor"));
        run.files.answers.push_back(target);
        run.Action(cmd::kSaveMortgageAs)->trigger();
        QVERIFY(FileExists(target.toStdString()));
        QCOMPARE(run.Title(), QStringLiteral("Quillmont - ") + target);
        QVERIFY(run.Action(cmd::kSaveMortgage)->isEnabled());
        QCOMPARE(run.files.requests.front().kind, FileDialogKind::SaveAs);
        QCOMPARE(run.files.requests.front().defaultExtension, QStringLiteral("mor"));

        // The shared mortgage is changed directly, with no dialog in between. Save must write what
        // is in memory at that moment to the name chosen earlier; no second chooser answer is
        // queued.
        CurrentMortgage().Principal = 95000.0;
        run.Action(cmd::kSaveMortgage)->trigger();
        Mortgage back;
        QCOMPARE(ReadMortgageFile(run.scratch.Dir().Dir(), "mine.mor", back), ReadOutcome::Success);
        QCOMPARE(back.Principal, 95000.0);
    }

    void failedSaveAsIsReportedAndKeepsTheOldFile() {
        Started run;
        run.files.answers.push_back(QString::fromStdString(run.scratch.Path("no-such-dir/x.mor")));
        run.Action(cmd::kSaveMortgageAs)->trigger();
        QCOMPARE(run.messages.Captions(), QStringList{"Couldn't Save!"});
        // The message ends with the system's own text for the error. Save As does not create the
        // directory, and the failed name must not become the current one.
        QVERIFY2(run.messages.shown[0].text.endsWith(QStringLiteral(": No such file or directory")),
                 qPrintable(run.messages.shown[0].text));
        QCOMPARE(run.Title(), QStringLiteral("Quillmont - <No Mortgage Loaded>"));
        QVERIFY(MortgageName().empty());
        QVERIFY(!run.Action(cmd::kSaveMortgage)->isEnabled());
    }

    // A hand-edited statement section: the lines that do not read are told at open, and stay
    // in the file through every save; an unchanged mortgage is not written at all.
    void saveKeepsTheStatementLinesItCannotRead() {
        Started run;
        // One of the four lines is good. Line2 has a comma inside the amount, Lin3 is a misspelt
        // key, and Line4 names a day that did not exist, since 1900 was not a leap year. This
        // gives the 3 unread lines of the message and the single statement in memory.
        const std::string section =
            "[STATEMENTS]\r\nLine1=02/01/1996,79000.00\r\nLine2=02/01/1997,$79,506.73\r\n"
            "Lin3=02/01/1998,1.00\r\nLine4=02/29/1900,2.00\r\n";
        // A layout of its own, which any write would change.
        const std::string original = "; kept by hand\r\n" + SmallMortgage() + "\r\n" + section;
        run.scratch.Dir().Write("hand.mor", original);
        const std::string path = run.scratch.Path("hand.mor");
        run.files.answers.push_back(QString::fromStdString(path));
        run.Action(cmd::kOpenMortgage)->trigger();
        QCOMPARE(run.messages.Captions(), QStringList{"Statement Lines Not Read"});
        QVERIFY2(run.messages.shown[0].text.startsWith(
                     QStringLiteral("3 statement lines of hand.mor could not be read. Row 2: the comma in "
                                    "\"$79,506.73\" splits the amount in two.")),
                 qPrintable(run.messages.shown[0].text));
        QCOMPARE(int(CurrentMortgage().Statements.size()), 1);

        run.Action(cmd::kSaveMortgage)->trigger();
        // Compared byte for byte: the leading comment and the blank line before the section would
        // not survive a rewrite, so equality shows that nothing was written.
        QCOMPARE(*ReadWholeFile(path), original);

        ModifyPrincipal(run, QStringLiteral("90000"), true);
        QCOMPARE(PrincipalOnDisk(run, "hand.mor"), 90000.0);
        const std::string saved = *ReadWholeFile(path);
        // The changed principal rewrites the front of the file, but the section must come out at
        // its end exactly as it was typed. The size check comes first so that the subtraction
        // cannot wrap below zero.
        QVERIFY2(
            saved.size() > section.size() && saved.compare(saved.size() - section.size(), section.size(), section) == 0,
            saved.c_str());
        // Told once at open and not again at either save. The next check shows that the program
        // does not mistake its own writes for changes made by somebody else.
        QCOMPARE(run.messages.Captions().count(QStringLiteral("Statement Lines Not Read")), 1);
        QVERIFY(!run.messages.Captions().contains(QStringLiteral("Save Mortgage?")));
    }

    // Two windows on one file: the second save asks before it replaces what the first wrote.
    void saveAsksBeforeReplacingAFileChangedSinceItWasOpened() {
        Started run;
        run.scratch.Dir().Write("two.mor", SmallMortgage());
        run.files.answers.push_back(QString::fromStdString(run.scratch.Path("two.mor")));
        run.Action(cmd::kOpenMortgage)->trigger();
        // Plays the second window by writing to the file behind the program's back. The values
        // 120000, 70000 and 90000 tell apart the original, the other window's version and this
        // one's.
        Mortgage other;
        SetNewMortgage(other);
        other.Principal = 70000.0;
        QVERIFY(WriteMortgageFile(run.scratch.Dir().Dir(), "two.mor", other));

        CurrentMortgage().Principal = 90000.0;
        run.messages.answers = {Answer::No};
        run.Action(cmd::kSaveMortgage)->trigger();
        QCOMPARE(run.messages.Captions(), QStringList{"Save Mortgage?"});
        QCOMPARE(run.messages.shown[0].text,
                 QStringLiteral("two.mor has been changed since you opened it. Replace it?"));
        QCOMPARE(run.messages.shown[0].buttons, MsgButtons::YesNoDefaultNo);
        QCOMPARE(PrincipalOnDisk(run, "two.mor"), 70000.0);
        // Answering No leaves the change unsaved, so the title keeps its mark and a later save can
        // still write it.
        QVERIFY(run.Title().endsWith(QString::fromLatin1(kChangedMark)));

        run.messages.answers = {Answer::Yes};
        run.Action(cmd::kSaveMortgage)->trigger();
        QCOMPARE(PrincipalOnDisk(run, "two.mor"), 90000.0);
        // The file is now the one this window wrote: the next save asks nothing.
        CurrentMortgage().Principal = 95000.0;
        run.Action(cmd::kSaveMortgage)->trigger();
        QCOMPARE(PrincipalOnDisk(run, "two.mor"), 95000.0);
        QCOMPARE(run.messages.Captions().size(), 2);
    }

    // Under a file-size limit the program lives on, says the save failed, and leaves the old
    // file and no temporary one.
    void saveBeyondAFileSizeLimitIsReported() {
        Started run;
        Mortgage m;
        SetNewMortgage(m);  // 360 payments: some 7 KB
        run.scratch.Dir().Write("big.mor", MortgageFileText(m));
        run.files.answers.push_back(QString::fromStdString(run.scratch.Path("big.mor")));
        run.Action(cmd::kOpenMortgage)->trigger();
        const std::string before = *ReadWholeFile(run.scratch.Path("big.mor"));
        CurrentMortgage().Principal = 90000.0;
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Only the soft limit is lowered, because a process without privileges may raise that
        // again up to the hard limit. 4096 bytes is less than the file of some 7 KB, so the write
        // fails partway.
        rlimit small = old;
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        // Going over the limit also raises SIGXFSZ, which ends a process by default, so reaching
        // the next line is part of the test. The old limit is restored before the outcome is
        // checked: a failed check returns from the slot and would leave the limit on for the tests
        // that follow.
        run.Action(cmd::kSaveMortgage)->trigger();
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &old), 0);
        QCOMPARE(run.messages.Captions(), QStringList{"Couldn't Save!"});
        QVERIFY2(run.messages.shown[0].text.endsWith(QStringLiteral(": File too large")),
                 qPrintable(run.messages.shown[0].text));
        QCOMPARE(*ReadWholeFile(run.scratch.Path("big.mor")), before);
        QStringList files;  // the settings file aside
        for (const auto& entry : std::filesystem::directory_iterator(run.scratch.Dir().Dir()))
            if (entry.path().filename() != "QM.INI") files << QString::fromStdString(entry.path().filename());
        QCOMPARE(files, QStringList{"big.mor"});
        QVERIFY(run.Title().endsWith(QString::fromLatin1(kChangedMark)));
    }

    void openReadsAndComputes() {
        Started run;
        run.scratch.Dir().Write("open.mor", SmallMortgage());
        // Only one answer is queued. The second Open below finds none left, which the scripted
        // chooser treats as cancelled.
        run.files.answers.push_back(QString::fromStdString(run.scratch.Path("open.mor")));
        run.Action(cmd::kOpenMortgage)->trigger();
        QCOMPARE(MortgageName(), "open.mor");
        QCOMPARE(CurrentMortgage().Principal, 120000.0);
        QCOMPARE(int(CurrentMortgage().NumberPayments), 180);
        QVERIFY(CurrentMortgage().Payment > 0.0);
        QVERIFY(run.Title().endsWith(QStringLiteral("/open.mor")));
        QVERIFY(run.Action(cmd::kSaveMortgage)->isEnabled());

        // Cancelling the chooser changes nothing.
        run.Action(cmd::kOpenMortgage)->trigger();
        QCOMPARE(MortgageName(), "open.mor");
        QVERIFY(run.messages.shown.empty());
    }

    void toolBarButtonsShowStatusHintAndTooltip() {
        Started run;
        TToolTip* tip = run.app.ToolTip();
        QWidget* open = run.frame->ToolBar()->widgetForAction(run.Action(cmd::kOpenMortgage));
        QWidget* prefs = run.frame->ToolBar()->widgetForAction(run.Action(cmd::kPreferences));
        // The events are made by hand and delivered at once by sendEvent(), so the test depends
        // neither on the real pointer nor on waiting.
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(open, &enter);
        QCOMPARE(run.frame->StatusBar()->currentMessage(),
                 QStringLiteral("Open an existing mortgage that has been previously saved to disk"));
        QCOMPARE(tip->TipText(), QStringLiteral("Open Mortgage"));
        QVERIFY(tip->Pending());
        QCOMPARE(tip->PendingDelay(), TToolTip::kDelayMs);
        // Sliding straight onto the next button shows its tip sooner.
        QCoreApplication::sendEvent(open, &leave);
        // Leaving the button before the delay is over cancels the tip, so a pointer that only
        // passes across shows nothing.
        QVERIFY(!tip->Pending());
        QCoreApplication::sendEvent(prefs, &enter);
        QCOMPARE(tip->TipText(), QStringLiteral("Program Preferences"));
        QCOMPARE(tip->PendingDelay(), TToolTip::kQuickDelayMs);
        // Any key hides it.
        tip->ShowNow();
        QVERIFY(tip->isVisible());
        QTest::keyClick(run.frame, Qt::Key_A);
        QVERIFY(!tip->isVisible());
        QVERIFY(tip->TipText().isEmpty());
        // A menu item's hint is the status part only.
        QCOMPARE(run.Action(cmd::kYearlyPI)->statusTip(), QStringLiteral("Display the yearly principal and interest"));
    }

    void tooltipStaysOnScreen_data() {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QPoint>("topLeft");
        const QSize tipSize(100, 20);
        // The tip is 100 x 20 on a 1024 x 768 screen. It normally goes 2 to the left of the
        // pointer and 22 below it: 300 - 2 = 298 and 200 + 22 = 222.
        QTest::newRow("below and left of the pointer") << QPoint(300, 200) << QPoint(298, 222);
        // Unmoved, the tip would run from 998 to 1098, past the edge at 1024. It is moved to 922
        // so that it ends at 1022.
        QTest::newRow("right edge: ends 2 before it") << QPoint(1000, 200) << QPoint(1024 - 2 - 100, 222);
        QTest::newRow("left edge") << QPoint(0, 200) << QPoint(2, 222);
        // 740 + 22 = 762, and a tip 20 high would end at 782, below the screen's 768. Raised by 42
        // it starts at 720 and ends at 740, level with the pointer, so it does not cover it.
        QTest::newRow("bottom edge: 42 higher") << QPoint(300, 740) << QPoint(298, 762 - 42);
    }
    void tooltipStaysOnScreen() {
        QFETCH(QPoint, cursor);
        const QRect r = TToolTip::TipRect(cursor, QSize(100, 20), QRect(0, 0, 1024, 768));
        QCOMPARE(r.topLeft(), QM_DATA(QPoint, topLeft));
    }

    void openOfAVanishedFileKeepsTheMortgage() {
        Started run;
        run.files.answers.push_back(QString::fromStdString(run.scratch.Path("vanished.mor")));
        run.Action(cmd::kOpenMortgage)->trigger();
        // A file the user picked is reported when it does not exist, unlike a default mortgage at
        // start, which is passed over without a message.
        QCOMPARE(run.messages.Captions(), QStringList{"Couldn't Open!"});
        QVERIFY(MortgageName().empty());
        QCOMPARE(CurrentMortgage().Principal, 80000.0);
    }

    void newMortgage_data() {
        QTest::addColumn<bool>("saveFirst");
        QTest::addColumn<bool>("chooseFile");
        QTest::addColumn<bool>("confirm");
        // The names give the answers in order. Cancelling the chooser does not stop the command
        // here, unlike at exit: the second question still comes, and it alone decides whether the
        // mortgage is replaced.
        QTest::newRow("yes, save cancelled, yes") << true << false << true;
        QTest::newRow("no, yes") << false << false << true;
        QTest::newRow("no, no") << false << false << false;
        QTest::newRow("yes, saved, no") << true << true << false;
    }
    void newMortgage() {
        QFETCH(bool, saveFirst);
        QFETCH(bool, chooseFile);
        QFETCH(bool, confirm);
        Started run("[PREFERENCES]\r\nTaxBracket1=20.000%\r\nMortgageName=\r\n");
        CurrentMortgage().Principal = 150000.0;
        ComputeSchedule(CurrentMortgage());
        const QString saved = QString::fromStdString(run.scratch.Path("before-new.mor"));
        if (chooseFile) run.files.answers.push_back(saved);
        // Both answers are needed in this order, the save question first. The chooser between them
        // takes its answer from run.files, where an empty queue means cancel.
        run.messages.answers = {saveFirst ? Answer::Yes : Answer::No, confirm ? Answer::Yes : Answer::No};

        run.Action(cmd::kNewMortgage)->trigger();

        QCOMPARE(run.messages.Captions(), (QStringList{"Save Mortgage?", "Create New Mortgage?"}));
        QCOMPARE(run.messages.shown[0].text, QStringLiteral("Save the current mortgage before creating a new one?"));
        QCOMPARE(run.messages.shown[1].text, QStringLiteral("Are you sure you want to create a new mortgage?"));
        // The chooser comes up only after Yes, and the request counts even when it is then
        // cancelled.
        QCOMPARE(run.files.requests.size(), std::size_t(saveFirst ? 1 : 0));
        if (confirm) {
            QCOMPARE(run.Title(), QStringLiteral("Quillmont - <No Mortgage Loaded>"));
            QCOMPARE(CurrentMortgage().Principal, 80000.0);
            QCOMPARE(int(CurrentMortgage().NumberPayments), 360);
            QVERIFY(CurrentMortgage().Payment > 0.0);
            QVERIFY(MortgageName().empty());
            QCOMPARE(State().Prefs.TaxBracket1, 15.0);  // the built-in value, not the file's
        } else {
            QCOMPARE(CurrentMortgage().Principal, 150000.0);
            QCOMPARE(State().Prefs.TaxBracket1, 20.0);
            if (chooseFile) {
                QCOMPARE(run.Title(), QStringLiteral("Quillmont - ") + saved);
                QCOMPARE(MortgageName(), "before-new.mor");
            } else {
                // Kept, and not saved anywhere.
                QCOMPARE(run.Title(), QStringLiteral("Quillmont - <No Mortgage Loaded> *"));
            }
        }
    }

    // A changed mortgage is never dropped without a question: Exit, Open and a recent file ask
    // to save it; Yes saves and goes on, No drops the changes and goes on, Cancel stays.
    void changedMortgageAsksBeforeItIsDropped_data() {
        QTest::addColumn<QString>("leave");
        QTest::addColumn<int>("answer");
        // Three ways of leaving times three answers make nine rows. The answer travels as an int
        // and is cast back to Answer in the test.
        for (const char* leave : {"exit", "open", "recent"}) {
            QTest::addRow("%s, yes", leave) << leave << int(Answer::Yes);
            QTest::addRow("%s, no", leave) << leave << int(Answer::No);
            QTest::addRow("%s, cancel", leave) << leave << int(Answer::Cancel);
        }
    }
    void changedMortgageAsksBeforeItIsDropped() {
        QFETCH(QString, leave);
        const auto answer = static_cast<Answer>(QM_DATA(int, answer));
        Started run;
        run.scratch.Dir().Write("house.mor", SmallMortgage());
        run.scratch.Dir().Write("other.mor", SmallMortgage());
        const QString house = QString::fromStdString(run.scratch.Path("house.mor"));
        const QString other = QString::fromStdString(run.scratch.Path("other.mor"));
        run.files.answers.push_back(other);  // puts other.mor on the recent list
        run.Action(cmd::kOpenMortgage)->trigger();
        // Opened last, house.mor heads the recent list and other.mor comes second. The at(1)
        // further down depends on this order.
        run.files.answers.push_back(house);
        run.Action(cmd::kOpenMortgage)->trigger();
        QCOMPARE(run.Title(), QStringLiteral("Quillmont - ") + house);

        ModifyPrincipal(run, QStringLiteral("90000"), false);
        QCOMPARE(run.Title(), QStringLiteral("Quillmont - ") + house + QStringLiteral(" *"));
        // Modify Mortgage has just asked its own question. Clearing the record lets the checks
        // below see only what leaving brings up.
        run.messages.shown.clear();
        run.messages.answers = {answer};
        bool closed = false;
        if (leave == QLatin1String("exit")) {
            closed = run.frame->close();
        } else if (leave == QLatin1String("open")) {
            run.files.answers.push_back(other);
            run.Action(cmd::kOpenMortgage)->trigger();
        } else {
            // The entries are rebuilt by hand since the menu is never opened here, and they have
            // to reflect the files opened above before one can be picked.
            run.app.RecentFiles()->Rebuild();
            run.app.RecentFiles()->Entries().at(1)->trigger();  // "&2": other.mor
        }

        QCOMPARE(run.messages.Captions(), QStringList{QStringLiteral("Save Mortgage?")});
        QCOMPARE(run.messages.shown[0].text, QStringLiteral("Save the changes to house.mor first?"));
        QCOMPARE(run.messages.shown[0].buttons, MsgButtons::YesNoCancel);
        // Only Yes touches the file. After No the change is gone and after Cancel it is still only
        // in memory, so both leave 120000 on disk.
        QCOMPARE(PrincipalOnDisk(run, "house.mor"), answer == Answer::Yes ? 90000.0 : 120000.0);
        const bool goesOn = answer != Answer::Cancel;
        if (leave == QLatin1String("exit")) {
            QCOMPARE(closed, goesOn);
        } else {
            QCOMPARE(MortgageName(), goesOn ? "other.mor" : "house.mor");
            QCOMPARE(run.Title(), QStringLiteral("Quillmont - ") + (goesOn ? other : house + QStringLiteral(" *")));
            // The chooser is not even offered when the user stays.
            if (leave == QLatin1String("open")) QCOMPARE(run.files.requests.size(), std::size_t(goesOn ? 3 : 2));
        }
    }

    // Yes, and the save fails: the program stays open with the change, still marked.
    void exitStaysWhenTheSaveFails() {
        Started run;
        run.scratch.Dir().Write("house.mor", SmallMortgage());
        const QString house = QString::fromStdString(run.scratch.Path("house.mor"));
        run.files.answers.push_back(house);
        run.Action(cmd::kOpenMortgage)->trigger();
        ModifyPrincipal(run, QStringLiteral("90000"), false);
        // A directory where the file was: no write can replace it.
        QVERIFY(QFile::remove(house));
        QVERIFY(QDir().mkdir(house));
        run.messages.shown.clear();
        // Two messages are expected: Yes answers the question, and Ok dismisses the report that
        // the save failed.
        run.messages.answers = {Answer::Yes, Answer::Ok};
        QVERIFY(!run.frame->close());
        QCOMPARE(run.messages.Captions(), (QStringList{"Save Mortgage?", "Couldn't Save!"}));
        QCOMPARE(run.Title(), QStringLiteral("Quillmont - ") + house + QStringLiteral(" *"));
        QCOMPARE(CurrentMortgage().Principal, 90000.0);
    }

    // Saved through Modify Mortgage's own question, or never changed: nothing to ask.
    void savedOrUnchangedMortgageLeavesWithoutAQuestion() {
        Started run;
        run.scratch.Dir().Write("house.mor", SmallMortgage());
        const QString house = QString::fromStdString(run.scratch.Path("house.mor"));
        run.files.answers.push_back(house);
        run.Action(cmd::kOpenMortgage)->trigger();
        // Saved through the dialog, the change is on disk and the title carries no mark, so
        // closing has nothing left to ask.
        ModifyPrincipal(run, QStringLiteral("90000"), true);
        QCOMPARE(PrincipalOnDisk(run, "house.mor"), 90000.0);
        QCOMPARE(run.Title(), QStringLiteral("Quillmont - ") + house);
        run.messages.shown.clear();
        QVERIFY(run.frame->close());
        QVERIFY(run.messages.shown.empty());
    }

    // A new mortgage changed and never saved: Yes goes through Save As; cancelling it stays.
    void changedNewMortgageSavesThroughSaveAs() {
        Started run;
        ModifyPrincipal(run, QStringLiteral("90000"), false);
        QCOMPARE(run.Title(), QStringLiteral("Quillmont - <No Mortgage Loaded> *"));
        run.messages.shown.clear();
        // Yes is given but no file name is queued, so Save As is cancelled and the close has to be
        // refused.
        run.messages.answers = {Answer::Yes};
        QVERIFY(!run.frame->close());  // the chooser was cancelled
        QCOMPARE(run.messages.shown[0].text, QStringLiteral("Save the changes to the new mortgage first?"));
        // The first Yes has been used up, so the second attempt needs its own. This time a file
        // name is waiting as well, and the close goes through.
        run.messages.answers = {Answer::Yes};
        run.files.answers.push_back(QString::fromStdString(run.scratch.Path("new.mor")));
        QVERIFY(run.frame->close());
        QCOMPARE(PrincipalOnDisk(run, "new.mor"), 90000.0);
    }

    // Save As asks the chooser's own "Replace it?" before it writes over a file: No keeps the
    // file and the chooser open, Yes replaces it.
    void saveAsAsksBeforeReplacingAFile() {
        Started run;
        run.scratch.Dir().Write("taken.mor", SmallMortgage());
        const QString taken = QString::fromStdString(run.scratch.Path("taken.mor"));
        SetFileResponder({});  // the real chooser
        // No has to come first: it needs the original 120000 still in the file, and the Yes round
        // then replaces it.
        for (const bool replace : {false, true}) {
            QString question;
            WhenModal<QFileDialog>([&](QFileDialog* chooser) {
                // Set up before Return is pressed, because the question opens on top of the
                // chooser while that key press is still being handled.
                WhenModal<QMessageBox>([&](QMessageBox* box) {
                    question = box->text();
                    box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                    // Answered No, the chooser is still there; leave it.
                    QTimer::singleShot(50, chooser, [chooser] {
                        if (chooser->isVisible()) chooser->reject();
                    });
                });
                // This is the object name of the name field in Qt's own file dialog, so the lookup
                // relies on that dialog being used and not a native one.
                auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                name->setText(taken);
                QTest::keyClick(name, Qt::Key_Return);
            });
            run.Action(cmd::kSaveMortgageAs)->trigger();
            QVERIFY2(question.contains(QStringLiteral("already exists")), qPrintable(question));
            QVERIFY2(question.contains(QStringLiteral("replace it?")), qPrintable(question));
            // After No the file still holds the 120000 it was made with. After Yes it holds 80000,
            // the principal of the new mortgage the program started with.
            QCOMPARE(PrincipalOnDisk(run, "taken.mor"), replace ? 80000.0 : 120000.0);
            QCOMPARE(run.Title(), replace ? QStringLiteral("Quillmont - ") + taken
                                          : QStringLiteral("Quillmont - <No Mortgage Loaded>"));
        }
    }

    // The caption keeps its "3.03"; the build's version and the licence are shown inside.
    void aboutShowsTheVersionAndTheLicence() {
        ScratchDirectory scratch;
        AboutMore about(nullptr);
        QString title, version, licence;
        // The texts are copied out while the dialog is up and checked afterwards. A failed check
        // inside the lambda would only return from the lambda, not from the test.
        RunModal(about, [&] {
            title = about.windowTitle();
            version = about.findChild<QLabel*>(QStringLiteral("version"))->text();
            licence = about.findChild<QLabel*>(QStringLiteral("licence"))->text();
        });
        QCOMPARE(title, QStringLiteral("Quillmont v3.03"));
        QCOMPARE(version, QStringLiteral("Version ") + BuildVersion());
        QVERIFY2(licence.contains(QStringLiteral("GPL, version 3 or later")), qPrintable(licence));
    }
};

// Provides main() with a QApplication, which the widgets need, and runs the slots. The moc output
// is included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
