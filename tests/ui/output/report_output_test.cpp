// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Output Contents dialog and its three destinations.

#include <QClipboard>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "core/engine/amortization.h"
#include "core/output/report_text.h"
#include "core/reports/amortization_table.h"
#include "report_test_support.h"
#include "ui/output/file_export.h"
#include "ui/output/output_dialog.h"
#include "ui/output/printing.h"
#include "ui/services/state.h"
#include "ui/services/status_display.h"
#include "ui/services/tooltips.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// A PDF writer whose pages record the text drawn on them instead of writing it: each piece
// with where it starts and the font it is in. The record outlives the writer.
struct TextRecord {
    struct Piece {
        // The point the paint engine is given: the left end of the text on its baseline.
        // Differences between two baselines therefore give the line step.
        QPointF at;
        QString text;
        QFont font;
    };
    // Pieces stand in the order they were drawn, which lets the font test take the first two as
    // the first two report lines.
    std::vector<Piece> pieces;
};

// Page size, resolution and font metrics still come from QPdfWriter, so the printing code lays its
// lines out as on a real page; what changes is the engine that QPainter draws through.
class RecordingWriter : public QPdfWriter {
  public:
    RecordingWriter(const QString& path, TextRecord& record) : QPdfWriter(path), engine_(record) {}
    // Qt declares this method const although it returns a pointer that can be written through,
    // which is why engine_ is mutable.
    QPaintEngine* paintEngine() const override { return &engine_; }

  private:
    struct Engine : QPaintEngine {
        // Claiming all features keeps QPainter from emulating any of them, so text arrives as text
        // items and not as shapes.
        explicit Engine(TextRecord& record) : QPaintEngine(QPaintEngine::AllFeatures), record(record) {}
        // QPainter refuses to start on a device whose engine returns false here, and nothing would
        // be recorded.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // State changes can be ignored because each text item brings its own font.
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        // The item is valid just for the length of this call, so its text and font are copied into
        // the record.
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            record.pieces.push_back({at, item.text(), item.font()});
        }
        Type type() const override { return QPaintEngine::User; }
        TextRecord& record;
    };
    mutable Engine engine_;
};

// A report grid of `rows` rows over the current mortgage.
GridTable SmallGrid(int rows, int textLength = 4) {
    GridTable grid;
    // The widths count characters in the text form: 4 and 6 turn the headings into "  No" and "
    // Text". With a textLength above 6 the text overruns its column, which the clipboard test uses
    // to get long lines.
    grid.columns = {{"No", 4.0f, true, CellAlignment::Centre}, {"Text", 6.0f, false, CellAlignment::Right}};
    for (int r = 1; r <= rows; ++r)
        grid.rows.push_back({QString::number(r).toStdString(), std::string(textLength, 'x')});
    return grid;
}

// Sets the two range fields directly, without key events, so any text can be put in, an empty or
// impossible one included.
void SetRange(QWidget* dialog, const QString& first, const QString& last) {
    qobject_cast<QLineEdit*>(FindControl(dialog, 25054))->setText(first);
    qobject_cast<QLineEdit*>(FindControl(dialog, 25055))->setText(last);
}

// Opened without QIODevice::Text, so line ends are not translated and CR LF can be checked byte
// for byte. A file that can't be opened reads as empty.
QByteArray FileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The dialogs are mostly not run modally here: a test calls Output() or clicks a button, then
// reads result(). That stays at 0 as long as the dialog has not been accepted.
class ReportOutputTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { StatusDisplay::SetShowDelay(0); }

    void gridBecomesHeaderEmptyLineAndRows() {
        ScratchDirectory scratch;
        ComputeSchedule(CurrentMortgage());
        const GridTable grid = SmallGrid(3);
        OutputPCF dialog(grid, CurrentMortgage(), State().Output, nullptr);
        const auto lines = dialog.Lines();
        QCOMPARE(lines.size(), std::size_t(7));  // header, empty, headings, 3 rows, final empty
        QCOMPARE(QString::fromStdString(lines[0]),
                 QStringLiteral("    Principal= $80,000.00  Term= 30.00 yrs  Int rate= 9.500% (locked)"));
        QCOMPARE(lines[1], std::string());
        // The first column gives "  No" and the second "  Text"; the row below for r = 3 is "   3"
        // and "  xxxx" in the same way.
        QCOMPARE(QString::fromStdString(lines[2]), QStringLiteral("  No  Text"));
        QCOMPARE(QString::fromStdString(lines[5]), QStringLiteral("   3  xxxx"));
        QCOMPARE(lines[6], std::string());
        // Empty lines count as lines, so the range runs to 7 and that is also the last line
        // proposed.
        QCOMPARE(dialog.RangeText(), QStringLiteral("Range is 1 to 7."));
        QCOMPARE(qobject_cast<QLineEdit*>(FindControl(&dialog, 25055))->text(), QStringLiteral("7"));
    }

    void textReportHasNoHeader() {
        ScratchDirectory scratch;
        OutputPCF dialog(std::vector<std::string>{"Pri=$1.00", "Pri=$2.00"}, State().Output, nullptr);
        // Two lines go in and three are counted: the closing empty line is added as for a grid,
        // but no mortgage header comes before the text.
        QCOMPARE(dialog.LineCount(), 3);
        QCOMPARE(dialog.Lines()[0], std::string("Pri=$1.00"));
        QVERIFY(!dialog.TextCutOff());
    }

    // Three grid rows make a valid range of 1 to 7. The rows try a first line below it, a first
    // line after the last, a last line beyond 7 and a field without a number.
    void invalidRangesAreRefusedAndTheDialogStillWorks_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("first zero") << "0"
                                    << "3";
        QTest::newRow("first above last") << "4"
                                          << "3";
        QTest::newRow("last above the count") << "1"
                                              << "99";
        QTest::newRow("empty") << ""
                               << "3";
    }
    void invalidRangesAreRefusedAndTheDialogStillWorks() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        QWidget frame;
        TTipStatusBar status(nullptr, &frame);
        State().MainFrame = &frame;
        const GridTable grid = SmallGrid(3);
        OutputPCF dialog(grid, CurrentMortgage(), State().Output, nullptr);
        // The mode is set after the dialog was built and still decides where the lines go, so the
        // dialog works on State().Output itself and not on a copy taken at the start.
        State().Output = OutputMode::Clipboard;
        SetRange(&dialog, first, last);
        dialog.Output();
        QCOMPARE(status.Confirmation(), QString());
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Invalid Numbers")});
        QCOMPARE(messages.shown[0].text, QString::fromLatin1(kInvalidRangeText));
        QVERIFY(messages.shown[0].beep);
        // Still 0, so the refusal has not closed the dialog, and the same one can be given a valid
        // range next.
        QCOMPARE(dialog.result(), 0);
        SetRange(&dialog, QStringLiteral("1"), QStringLiteral("2"));
        dialog.Output();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(dialog.Lines()[0] + "\r\n\r\n"));
        QCOMPARE(status.Confirmation(), QStringLiteral("Lines 1 to 2 copied"));
    }

    void outputModeIsKeptBetweenRuns() {
        ScratchDirectory scratch;
        const GridTable grid = SmallGrid(1);
        {
            // The inner scope destroys the first dialog before the second is built, so the choice
            // can reach the second one through State().Output alone.
            OutputPCF dialog(grid, CurrentMortgage(), State().Output, nullptr);
            QVERIFY(qobject_cast<QRadioButton*>(FindControl(&dialog, 25051))->isChecked());
            // click() is needed rather than setChecked, since it acts as the user's choice and
            // sends the clicked signal.
            qobject_cast<QRadioButton*>(FindControl(&dialog, 25053))->click();
        }
        OutputPCF again(grid, CurrentMortgage(), State().Output, nullptr);
        QVERIFY(qobject_cast<QRadioButton*>(FindControl(&again, 25053))->isChecked());
        QCOMPARE(State().Output, OutputMode::Clipboard);
    }

    void clipboardCutsLongLinesAndRefusesTooMuch() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const GridTable wide = SmallGrid(400, 240);
        OutputPCF dialog(wide, CurrentMortgage(), State().Output, nullptr);
        State().Output = OutputMode::Clipboard;
        SetRange(&dialog, QStringLiteral("4"), QStringLiteral("4"));
        dialog.Output();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QGuiApplication::clipboard()->text().size(), 202);  // 200 characters and CR LF

        // The whole report is 404 lines: 400 rows, three lines above them and the closing empty
        // one. Even cut to 200 characters, the rows come to 400 x 202 = 80,800 characters with
        // their line ends.
        OutputPCF all(wide, CurrentMortgage(), State().Output, nullptr);
        SetRange(&all, QStringLiteral("1"), QString::number(all.LineCount()));
        all.Output();
        // A single caption in the list also shows that the long line above was cut without a
        // message.
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Couldn't Copy!")});
        QCOMPARE(messages.shown[0].text, QStringLiteral("Too much data.  Copy to the clipboard in sections."));
        QCOMPARE(all.result(), 0);
    }

    void fileExportWritesCrLfBytes() {
        ScratchDirectory scratch;
        const std::string path = scratch.Path("Export.TXT");
        // The range 1 to 2 leaves "three" out, and the 230 z's must be cut to 200 in a file just
        // as on the clipboard.
        ExportToFile dialog(nullptr, {"one", std::string(230, 'z'), "three"}, 1, 2);
        QCOMPARE(dialog.FileName(), QStringLiteral("Export.TXT"));
        Button(&dialog, 1)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(FileBytes(path), QByteArray("one\r\n") + QByteArray(200, 'z') + QByteArray("\r\n"));
    }

    // -1 is the value the test plants as the result beforehand; finding it again means that the
    // dialog was not closed.
    void overwriteAnswers_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes overwrites") << int(Answer::Yes) << int(QDialog::Accepted) << true;
        QTest::newRow("no asks for another name") << int(Answer::No) << -1 << false;
        QTest::newRow("cancel goes back") << int(Answer::Cancel) << int(QDialog::Rejected) << false;
    }
    void overwriteAnswers() {
        QFETCH(int, answer);
        QFETCH(int, result);
        QFETCH(bool, written);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        scratch.Dir().Write("Export.TXT", "old");
        // Answers must be in place before the click, as the question is asked while the click is
        // being handled.
        messages.answers = {static_cast<Answer>(answer)};
        ExportToFile dialog(nullptr, {"new"}, 1, 1);
        // A fresh dialog's result is 0, the same as Rejected. Planting -1 tells "No", which leaves
        // the dialog open, from "Cancel", which closes it as Rejected.
        dialog.setResult(-1);
        Button(&dialog, 1)->click();
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("File exists!")});
        QCOMPARE(messages.shown[0].text, QStringLiteral("Export.TXT exists!  OK to overwrite?"));
        QCOMPARE(messages.shown[0].buttons, MsgButtons::YesNoCancel);
        QCOMPARE(dialog.result(), result);
        // The old text has no line end, so an untouched file can't be mistaken for one written
        // again.
        QCOMPARE(scratch.Dir().Read("Export.TXT"), std::string(written ? "new\r\n" : "old"));
    }

    void failedWriteLeavesNothingBehind() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const QString name = QString::fromStdString(scratch.Path("no/such/folder/report.txt"));
        ExportToFile dialog(nullptr, {"line"}, 1, 1);
        dialog.SetFileName(name);
        Button(&dialog, 1)->click();
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Couldn't Save!")});
        // The box names the system's reason after the program's text.
        QCOMPARE(messages.shown[0].text.section(QStringLiteral("\n\n"), 0, 0),
                 QStringLiteral("Error while trying to save %1 to disk.").arg(name));
        // The reason comes last, after a colon, so this check doesn't depend on what stands
        // between it and the program's own text.
        QVERIFY2(messages.shown[0].text.endsWith(QStringLiteral(": No such file or directory")),
                 qPrintable(messages.shown[0].text));
        // The dialog closes as Accepted although nothing was saved: a caller learns of the failure
        // from the message box, not from the result.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Neither a part-written file nor any of the missing folders may have been made.
        QCOMPARE(scratch.Dir().EntryCount(), std::size_t(0));
    }

    void wholeGridExportOf360PaymentsIs363Lines() {
        ScratchDirectory scratch;
        Mortgage& m = CurrentMortgage();
        ComputeSchedule(m);
        const GridTable grid = AmortizationGrid(m);
        GridToFile dialog(nullptr, grid, m);
        Button(&dialog, 1)->click();
        const QByteArray bytes = FileBytes(scratch.Path("Export.TXT"));
        // 360 payments with the header, the empty line and the headings above them make 363.
        // Unlike the line count of OutputPCF, this has no closing empty line.
        QCOMPARE(bytes.count("\r\n"), 363);
        // Equal counts of LF and CR LF mean that no line ends in a bare LF.
        QCOMPARE(bytes.count('\n'), 363);
        QVERIFY(bytes.endsWith("$6.84\r\n"));
    }

    void printsPagesOfTheForcedLength() {
        ScratchDirectory scratch;
        PdfPrinter printer(QString::fromStdString(scratch.Path("report.pdf")));
        const std::vector<std::string> lines(45, "a printed line");
        PrintOptions options;
        // The forced length takes the place of what the font and page height would give, so the
        // page counts don't depend on the machine's fonts: 45 lines make 20, 20 and 5.
        options.linesPerPage = 20;
        const PrintRun run = PrintReportLines(nullptr, lines, 1, 45, options);
        QVERIFY(run.done);
        QCOMPARE(run.linesOnPages, (std::vector<int>{20, 20, 5}));
        QCOMPARE(printer.Pages(), 3);
        QCOMPARE(printer.documentName, QStringLiteral("Quillmont Report"));
        QCOMPARE(State().Output, OutputMode::Printer);

        // 40 lines fill two pages exactly, and no empty third page may follow.
        const PrintRun exact = PrintReportLines(nullptr, std::vector<std::string>(40, "x"), 1, 40, options);
        QCOMPARE(exact.linesOnPages, (std::vector<int>{20, 20}));
        // The count is for the latest document: 2, not 3 + 2 = 5.
        QCOMPARE(printer.Pages(), 2);
    }

    // Report lines line up with spaces: on paper they need a fixed pitch, and a page holds
    // what that font's line spacing gives.
    void printsInTheFixedPitchFont() {
        ScratchDirectory scratch;
        TextRecord record;
        const QString path = QString::fromStdString(scratch.Path("report.pdf"));
        // The factory hands a new writer over to the print run, which destroys it, so the drawn
        // text has to be kept in record outside it. The printer name is ignored.
        SetPrinterFactory([&](const QString&) -> std::unique_ptr<QPagedPaintDevice> {
            return std::make_unique<RecordingWriter>(path, record);
        });
        // Two rows of the same layout: the date column starts after seven characters in both.
        const std::vector<std::string> lines{"     1 03/01/1995  $1.00", "  1000 03/15/2063 $10.00"};
        // 400 lines are more than a page holds, so the first page fills up and its line count can
        // be checked.
        std::vector<std::string> many(400, lines[0]);
        many[1] = lines[1];
        const PrintRun run = PrintReportLines(nullptr, many, 1, 400);
        // The factory refers to path and record, locals of this test, so it must be taken out
        // before they go.
        SetPrinterFactory({});
        const std::vector<TextRecord::Piece>& pieces = record.pieces;
        // Guards the two indexed reads below when nothing was drawn.
        QVERIFY(pieces.size() >= 2);
        const QFont font = pieces[0].font;
        QCOMPARE(UnequalAdvances(font), QString());
        const QPdfWriter page(path);  // a page as the printer's: same size and resolution
        const QFontMetricsF metrics(font, &page);
        // Finds where the eighth character starts: the piece's own start plus the width of the
        // first seven. These are "     1 " and "  1000 ", which are equally wide if a space is as
        // wide as a digit, so a proportional font would set the dates apart.
        auto dateX = [&](const TextRecord::Piece& piece) {
            return piece.at.x() + metrics.horizontalAdvance(piece.text.left(7));
        };
        QCOMPARE(pieces[1].text, QString::fromStdString(lines[1]));
        QCOMPARE(dateX(pieces[0]), dateX(pieces[1]));
        // Integer metrics on purpose, unlike the QFontMetricsF above: the step between lines is
        // compared in whole units, and the same number goes into LinesPerPage.
        const int lineHeight = QFontMetrics(font, &page).lineSpacing();
        QCOMPARE(qRound(pieces[1].at.y() - pieces[0].at.y()), lineHeight);
        // The run stops at the end of the first page (this writer makes no second one).
        QVERIFY(!run.linesOnPages.empty());
        QCOMPARE(run.linesOnPages.front(), LinesPerPage(page.height(), lineHeight));
    }

    void cancelStopsAtTheEndOfThePage() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        messages.answers = {Answer::Yes};
        PdfPrinter printer(QString::fromStdString(scratch.Path("report.pdf")));
        PrintOptions options;
        options.linesPerPage = 20;
        // Called during the run with the number of lines printed so far. Acting at 5 alone asks
        // the question once, in the middle of a page.
        options.afterLine = [](int count) {
            if (count != 5) return;
            auto* box = qobject_cast<PrintCancel*>(QApplication::activeWindow());
            // The active window need not be the cancel box, for instance when the platform
            // activates no window, so the top-level widgets are then searched for it.
            if (box == nullptr) {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* found = qobject_cast<PrintCancel*>(w)) box = found;
            }
            QVERIFY(box != nullptr);
            box->AskToCancel();
        };
        const PrintRun run = PrintReportLines(nullptr, std::vector<std::string>(45, "x"), 1, 45, options);
        // done stays true for a cancelled run, so a caller has to look at cancelled as well to
        // know whether all the lines were printed.
        QVERIFY(run.done);
        QVERIFY(run.cancelled);
        QCOMPARE(run.linesOnPages, std::vector<int>{20});
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Cancel")});
        QCOMPARE(messages.shown[0].text, QStringLiteral("OK to cancel printing?"));
    }

    void noPrinterKeepsTheDialogOpen() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        NoPrinter none;
        const GridTable grid = SmallGrid(2);
        OutputPCF dialog(grid, CurrentMortgage(), State().Output, nullptr);
        State().Output = OutputMode::Printer;
        dialog.Output();
        QCOMPARE(messages.shown.size(), std::size_t(1));
        QCOMPARE(messages.shown[0].text, QStringLiteral("Cannot print report!"));
        QCOMPARE(messages.shown[0].icon, MsgIcon::Stop);
        // The dialog stays open, so another destination can still be chosen.
        QCOMPARE(dialog.result(), 0);
    }

    void refusedDocumentStart() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        // A PDF that cannot be created refuses the document, as a printer can.
        PdfPrinter printer(QString::fromStdString(scratch.Path("missing/folder/report.pdf")));
        const PrintRun run = PrintReportLines(nullptr, {"line"}, 1, 1);
        // Here done is false, unlike after a cancel: the document was never started.
        QVERIFY(!run.done);
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("Bad STARTDOC!")});
        QCOMPARE(messages.shown[0].text, QStringLiteral("Unable to start print job!"));
        QVERIFY(messages.shown[0].beep);
    }

    void fileDestinationWritesTheChosenRange() {
        ScratchDirectory scratch;
        const GridTable grid = SmallGrid(5);
        OutputPCF dialog(grid, CurrentMortgage(), State().Output, nullptr);
        qobject_cast<QRadioButton*>(FindControl(&dialog, 25052))->click();
        SetRange(&dialog, QStringLiteral("3"), QStringLiteral("4"));
        // Set up before Output(), which opens the file dialog modally and waits there until this
        // click closes it.
        WhenModal<OutputToFile>([](OutputToFile* file) { Button(file, 1)->click(); });
        dialog.Output();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(scratch.Dir().Read("Export.TXT"), std::string("  No  Text\r\n   1  xxxx\r\n"));
    }
};

QTEST_MAIN(ReportOutputTest)
#include "report_output_test.moc"
