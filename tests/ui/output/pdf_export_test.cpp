// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A report written as PDF from the Output to File dialog: the printer's pages, its fixed-pitch
// font, the lines as the report holds them. Read back with poppler's tools.
#include <QLineEdit>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "ui/output/file_export.h"
#include "ui/output/printing.h"
#include "ui/services/dialog_support.h"
#include "ui/services/printer.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

constexpr int kFileName = OutputToFile::kFileNameId;

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(' ') << "failed:" << process.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The amortization report of the built-in mortgage, as the program writes it.
std::vector<std::string> ReportLines() {
    std::vector<std::string> lines;
    const QString text = Run(QStringLiteral(QM_CLI_PATH), {"report", "amortization"});
    for (const QString& line : text.split(QStringLiteral("\r\n"))) lines.push_back(line.toStdString());
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Runs the dialog as a user does: the name typed over the proposed one, then OK.
int ExportAs(OutputToFile& dialog, const QString& name) {
    QTimer::singleShot(0, &dialog, [&dialog, name] {
        auto* field = qobject_cast<QLineEdit*>(FindControl(&dialog, kFileName));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, name);
        QTest::mouseClick(qobject_cast<QPushButton*>(FindControl(&dialog, ctl::kOk)), Qt::LeftButton);
    });
    return dialog.exec();
}

QStringList RightTrimmed(QStringList lines) {
    for (QString& line : lines) {
        while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
    }
    return lines;
}

// Lines without the indent they all share (pdftotext starts a page at its leftmost glyph).
QStringList WithoutCommonIndent(QStringList lines) {
    qsizetype indent = -1;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) continue;
        qsizetype lead = 0;
        while (lead < line.size() && line[lead] == QLatin1Char(' ')) ++lead;
        indent = indent < 0 ? lead : std::min(indent, lead);
    }
    for (QString& line : lines) line = line.mid(std::max<qsizetype>(indent, 0));
    return lines;
}

}  // namespace

class PdfExportTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        for (const char* tool : {"pdfinfo", "pdffonts", "pdftotext"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                     "poppler-utils is missing: the set-up installs it");
    }

    // The PDF pages as the printer pages: same page, same font, same lines per page.
    void pdfHasThePrintedPagesInTheFixedPitchFont() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        const std::vector<std::string> lines = ReportLines();
        QVERIFY(lines.size() > 300);
        const long count = static_cast<long>(lines.size());

        // Paper, on the page the default printer has.
        const QString printed = QString::fromStdString(scratch.Path("printed.pdf"));
        SetPrinterFactory([&](const QString&) -> std::unique_ptr<QPagedPaintDevice> {
            auto writer = std::make_unique<QPdfWriter>(printed);
            const PrinterPage page = DefaultPrinterPage();
            writer->setResolution(page.resolution);
            writer->setPageLayout(page.layout);
            return writer;
        });
        const PrintRun paper = PrintReportLines(nullptr, lines, 1, count);
        SetPrinterFactory({});
        QVERIFY(paper.done);
        QVERIFY(paper.linesOnPages.size() >= 3);
        const int perPage = paper.linesOnPages.front();

        ExportToFile dialog(nullptr, lines, 1, count);
        QCOMPARE(ExportAs(dialog, QStringLiteral("schedule.pdf")), int(QDialog::Accepted));
        QVERIFY2(messages.shown.empty(), qPrintable(messages.Captions().join(", ")));
        const QString pdf = QString::fromStdString(scratch.Path("schedule.pdf"));
        QVERIFY(scratch.Dir().Read("schedule.pdf").starts_with("%PDF-"));

        const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages:\\s+%1$").arg(paper.linesOnPages.size()),
                                                  QRegularExpression::MultilineOption)),
                 qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Title:\\s+Quillmont Report$"),
                                                  QRegularExpression::MultilineOption)),
                 qPrintable(info));

        // One font, the fixed-pitch one the printer uses: every character of a line as wide as the next.
        const QFont font = ReportPrintFont(&dialog);
        QCOMPARE(UnequalAdvances(font), QString());
        const QStringList fonts = Run(QStringLiteral("pdffonts"), {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
        QCOMPARE(fonts.size(), 1);
        const QString family = QFontInfo(font).family().remove(' ');
        QVERIFY2(fonts.first().contains(family), qPrintable(fonts.first() + " / " + family));

        // Page 2 holds the next page's worth of report lines, each column where the report has
        // it: read in physical layout at the font's pitch, a space is one character's advance.
        QPdfWriter page(QString::fromStdString(scratch.Path("probe.pdf")));
        page.setResolution(DefaultPrinterPage().resolution);
        const QFont pageFont = ReportPrintFont(&page);
        const double pitch =
            QFontMetricsF(pageFont, &page).horizontalAdvance(QLatin1Char('0')) * 72.0 / DefaultPrinterPage().resolution;
        const QString page2 = Run(QStringLiteral("pdftotext"),
                                  {"-layout", "-fixed", QString::number(pitch, 'f', 3), "-f", "2", "-l", "2", pdf, "-"})
                                  .remove(QChar('\f'));
        QStringList got = RightTrimmed(page2.split('\n'));
        while (!got.isEmpty() && got.back().isEmpty()) got.removeLast();
        QStringList expected;
        for (int i = perPage; i < 2 * perPage && i < count; ++i) expected << QString::fromStdString(lines[i]);
        QCOMPARE(WithoutCommonIndent(got), WithoutCommonIndent(RightTrimmed(expected)));
    }

    void theNameDecidesPdfOrText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pdf");
        QTest::newRow(".pdf") << "a.pdf" << true;
        QTest::newRow(".PDF in capitals") << "B.PDF" << true;
        QTest::newRow(".TXT") << "c.TXT" << false;
        QTest::newRow("pdf without a dot") << "reportpdf" << false;
        QTest::newRow(".pdf.txt") << "d.pdf.txt" << false;
    }
    // Either way the file holds the chosen lines, the last one included.
    void theNameDecidesPdfOrText() {
        QFETCH(QString, name);
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ExportToFile dialog(nullptr, {"line one", "line two", "line three", "line four", "line five"}, 2, 4);
        QCOMPARE(ExportAs(dialog, name), int(QDialog::Accepted));
        const std::string bytes = scratch.Dir().Read(name.toStdString());
        if (QM_DATA(bool, pdf)) {
            QVERIFY(bytes.starts_with("%PDF-"));
            const QString text =
                Run(QStringLiteral("pdftotext"), {QString::fromStdString(scratch.Path(name.toStdString())), "-"});
            QStringList lines;
            for (const QString& line : text.split('\n'))
                if (const QString kept = line.trimmed().remove(QChar('\f')); !kept.isEmpty()) lines << kept;
            QCOMPARE(lines, (QStringList{"line two", "line three", "line four"}));
        } else {
            QCOMPARE(bytes, std::string("line two\r\nline three\r\nline four\r\n"));
        }
    }

    void browseOffersPdfAndFillsTheName() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ScriptedFiles files;
        files.answers.push_back(QString::fromStdString(scratch.Path("for the bank.pdf")));
        ExportToFile dialog(nullptr, {"a line"}, 1, 1);
        QTimer::singleShot(0, &dialog, [&dialog] {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("browse")), Qt::LeftButton);
            QTest::mouseClick(qobject_cast<QPushButton*>(FindControl(&dialog, ctl::kOk)), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(files.requests.size(), std::size_t(1));
        QVERIFY(files.requests[0].filter.contains(QStringLiteral("PDF documents (*.pdf)")));
        // Below the current directory, the name is given from there: the field holds 99 characters.
        QCOMPARE(dialog.FileName(), QStringLiteral("for the bank.pdf"));
        QVERIFY(scratch.Dir().Read("for the bank.pdf").starts_with("%PDF-"));
    }
};

QTEST_MAIN(PdfExportTest)
#include "pdf_export_test.moc"
