// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/command_line.h"

#include <QAction>
#include <QCommandLineParser>
#include <QProcess>
#include <QtTest>

#include "core/engine/mortgage.h"
#include "core/files/mortgage_file.h"
#include "core/files/profile.h"
#include "ui/services/state.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Checks what the program makes of its command line, at two levels. The tests about files parse
// arguments as main() does, hand the result to a qmApp in this process, and then look at the
// mortgage, window title, recent files and messages. The tests about options and refused arguments
// start the real program through Program and compare its exit code and output. Files are written
// to a scratch directory before the application starts, since its start-up reads them.
std::string MortgageOf(double principal) {
    Mortgage m;
    SetNewMortgage(m);
    m.Principal = principal;
    m.NumberPayments = 180;
    return MortgageFileText(m);
}

// The FILE of `arguments` as main() hands it to the application.
std::optional<std::string> FileOf(std::vector<std::string> arguments) {
    // argv points into the strings of the by-value parameter, which live until the function
    // returns. The pointers must not be kept longer.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    QCommandLineParser parser;
    SetUpCommandLine(parser);
    // A refused command line gives the same result as one without a file, so the caller cannot
    // tell the two apart.
    if (CommandLineProblem(parser, int(argv.size()), argv.data())) return std::nullopt;
    return StartupFile(int(argv.size()), argv.data());
}

struct Run {
    // -1 stays when the program did not start or did not finish in time, and -2 stands for a
    // crash. Neither can be mistaken for the 0 or 1 that the tests expect.
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the real program with no display at all: what it prints must not need one.
Run Program(const QStringList& arguments, const QString& platform) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both variables go, or the child would inherit the display of whoever runs the tests and
    // could open a window there.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QM_GUI_PATH), arguments);
    Run run;
    // After 20 seconds the program is killed. The second wait lets it end before the QProcess is
    // destroyed, and the run is returned with exit code -1 and no output.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // After a crash exitCode() means nothing, so an abort for lack of a display is turned into -2.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    // A relative name is taken from the directory the program starts in; a name that is not
    // UTF-8 keeps its bytes and shows replacement characters in the title only.
    void fileOnTheCommandLineReplacesTheDefaultMortgage_data() {
        QTest::addColumn<QByteArray>("name");
        // The columns hold bytes, not QString, because a name that is not UTF-8 would not survive
        // the conversion to text and back.
        QTest::addColumn<QByteArray>("argument");
        QTest::newRow("relative name") << QByteArray("LOAN.MOR") << QByteArray("LOAN.MOR");
        QTest::newRow("not UTF-8") << QByteArray("\xe9t\xe9.MOR") << QByteArray("\xe9t\xe9.MOR");
        // Here the argument is only the "--", and the test adds the name after it. Given alone,
        // "-x.MOR" would be read as options.
        QTest::newRow("after --, like an option") << QByteArray("-x.MOR") << QByteArray("--");
    }
    void fileOnTheCommandLineReplacesTheDefaultMortgage() {
        const std::string name = QM_DATA(QByteArray, name).toStdString();
        const std::string argument = QM_DATA(QByteArray, argument).toStdString();
        ScratchDirectory scratch;
        // The two files differ in principal, 90000 and 120000, so the loaded figure tells which
        // was read. The first is the one that QM.INI names as the default.
        scratch.Dir().Write("default.mor", MortgageOf(90000.0));
        scratch.Dir().Write(name, MortgageOf(120000.0));
        scratch.Dir().Write(
            "QM.INI", "[PREFERENCES]\r\nMortgageName=default.mor\r\nMortgagePath=" + scratch.Dir().Dir() + "/\r\n");
        ScriptedMessages messages;
        qmApp app;
        std::vector<std::string> arguments{"quillmont", argument};
        if (argument == "--") arguments.push_back(name);
        SDIDecFrame* frame = app.InitMainWindow(FileOf(arguments));
        QVERIFY(messages.shown.empty());
        QCOMPARE(CurrentMortgage().Principal, 120000.0);
        QVERIFY(CurrentMortgage().Payment > 0.0);
        QCOMPARE(frame->windowTitle(), QStringLiteral("Quillmont - ") + QString::fromStdString(scratch.Path(name)));
        // Save is enabled because the mortgage has a file to go back to. After a failed load, in
        // the next test, it is disabled.
        QVERIFY(app.Commands()->Action(cmd::kSaveMortgage)->isEnabled());
        // The preferences were still read; only the mortgage came from the command line.
        QCOMPARE(State().Prefs.MortgageName, name);
        QCOMPARE(Profile::Load("QM.INI")->GetString("RECENT FILES", "File1", ""), scratch.Path(name));
    }

    void unreadableFileIsReportedAsOpenReportsIt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // Empty content means that the test writes no file at all.
        QTest::newRow("missing") << "gone.mor" << QByteArray();
        // Dates are read with the month first, so 13 is no month and the date is refused.
        QTest::newRow("bad start date") << "bad.mor" << QByteArray("[GENERAL]\r\nStartDate=13/01/1995\r\n");
        QTest::newRow("no GENERAL section") << "notes.mor" << QByteArray("[PREFERENCES]\r\nPrincipal=$1.00\r\n");
        // The length is given because the bytes include zeros: without it the array would end at
        // the first one, after 8 of the 16 bytes.
        QTest::newRow("binary") << "noise.mor" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    }
    void unreadableFileIsReportedAsOpenReportsIt() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        ScratchDirectory scratch;
        if (!content.isEmpty()) scratch.Dir().Write(name.toStdString(), content.toStdString());
        const QString path = QString::fromStdString(scratch.Path(name.toStdString()));
        ScriptedMessages messages;
        ScriptedFiles files;
        qmApp app;
        SDIDecFrame* frame = app.InitMainWindow(path.toStdString());
        QCOMPARE(messages.shown.size(), std::size_t(1));
        QCOMPARE(frame->windowTitle(), QString::fromLatin1(kAppTitle));
        QVERIFY(!app.Commands()->Action(cmd::kSaveMortgage)->isEnabled());
        // This is the principal of a new mortgage. Nothing of the refused file may remain, such as
        // the $1.00 in the row without a GENERAL section.
        QCOMPARE(CurrentMortgage().Principal, 80000.0);

        // Open on the same file says the same.
        files.answers.push_back(path);
        // trigger() returns when the command is done, and the path queued above takes the place of
        // the user's choice, so the second message is there to compare.
        app.Commands()->Action(cmd::kOpenMortgage)->trigger();
        QCOMPARE(messages.shown.size(), std::size_t(2));
        QCOMPARE(messages.shown[1].caption, messages.shown[0].caption);
        QCOMPARE(messages.shown[1].text, messages.shown[0].text);
        QCOMPARE(messages.shown[1].icon, messages.shown[0].icon);
    }

    void informationWithoutAWindowSystem_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // The xcb platform with no display would abort at once: these must not reach it.
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "quillmont " + BuildVersion() + "\n"
                                   << "";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << "quillmont " + BuildVersion() + "\n"
                            << "";
        // The program's name, not the path it was started by.
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: quillmont [options] [FILE]"
                                << "";
        QTest::newRow("--help after a file") << QStringList{"x.mor", "--help"} << 0 << "--version"
                                             << "";
    }
    void informationWithoutAWindowSystem() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, out);
        const Run run = Program(arguments, QStringLiteral("xcb"));
        QCOMPARE(run.exitCode, QM_DATA(int, exitCode));
        // An expected text that ends in a line break is the whole output and must match exactly.
        // Any other is a part to look for, as "--version" is in the help text.
        if (out.endsWith('\n'))
            QCOMPARE(run.out, out);
        else
            QVERIFY2(run.out.contains(out), qPrintable(run.out));
        QCOMPARE(run.err, QM_DATA(QString, err));
    }

    // Refused before the window system starts: with no display, xcb would abort the program.
    void badCommandLinesExitWithAReason_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("err");
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "quillmont: Unknown option 'bogus'.\n";
        QTest::newRow("unknown option after a file")
            << QStringList{"a.mor", "-z"} << "quillmont: Unknown option 'z'.\n";
        QTest::newRow("two files") << QStringList{"a.mor", "b.mor"} << "quillmont: give one mortgage file at most\n";
    }
    void badCommandLinesExitWithAReason() {
        const Run run = Program(QM_DATA(QStringList, arguments), QStringLiteral("xcb"));
        // The exact code matters: a program that got as far as the window system and aborted would
        // give -2 here.
        QCOMPARE(run.exitCode, 1);
        // The error output is the reason on one line and the usage on the next, with nothing else
        // before, between or after them.
        QCOMPARE(run.err, QM_DATA(QString, err) + QString::fromLatin1(kGuiUsageLine) + "\n");
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
