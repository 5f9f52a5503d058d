// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/output/printing.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>

#include "core/output/report_text.h"
#include "ui/services/busy.h"
#include "ui/services/dialog_support.h"
#include "ui/services/message_box.h"
#include "ui/services/printer.h"
#include "ui/services/state.h"
#include "ui_print_cancel.h"

namespace qm {

bool& PrintAbortRequested() {
    static bool requested = false;
    return requested;
}

PrintCancel::PrintCancel(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::PrintCancel>()) {
    ui_->setupUi(this);
    ui_->text->setText(QStringLiteral("Printing..."));
    connect(ui_->cancel, &QPushButton::clicked, this, &PrintCancel::AskToCancel);
    ui_->cancel->setFocus();
}

PrintCancel::~PrintCancel() = default;

void PrintCancel::AskToCancel() {
    if (ShowMessage(this, QStringLiteral("OK to cancel printing?"), QStringLiteral("Cancel"), MsgIcon::Question,
                    MsgButtons::YesNo, true) == Answer::Yes)
        PrintAbortRequested() = true;
}

// Esc and the window's close button ask too; the box itself goes away with the run.
void PrintCancel::reject() {
    AskToCancel();
}

QFont ReportPrintFont(QPaintDevice* device) {
    return QFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), device);
}

namespace {

// Draws lines first .. last on `device` page after page, in the report font `painter` holds;
// slot 0 of each page stays empty. Stops at the end of a page when the run was asked to stop
// (true then, as when the device refused a new page).
bool DrawReportPages(QPagedPaintDevice& device, QPainter& painter, const std::vector<std::string>& lines, long first,
                     long last, const PrintOptions& options, PrintRun& run) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.lineSpacing();  // character height and external leading
    const int perPage = options.linesPerPage > 0 ? options.linesPerPage : LinesPerPage(device.height(), lineHeight);
    int slot = 1;
    int count = 0;
    for (long i = first; i <= last && i >= 1 && i <= static_cast<long>(lines.size()); ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i - 1)];
        const QString text = QString::fromStdString(std::string(Utf8Prefix(line, kReportLineLimit)));
        painter.drawText(QPoint(0, slot * lineHeight + metrics.ascent()), text);
        ++count;
        if (options.afterLine) options.afterLine(count);
        ++slot;
        if (slot > perPage) {
            slot = 1;
            run.linesOnPages.push_back(perPage);
            if (PrintAbortRequested()) return true;
            if (i != last && !device.newPage()) return true;
        }
        PumpMessages();
    }
    if (slot > 1) run.linesOnPages.push_back(slot - 1);
    return false;
}

}  // namespace

PrintRun PrintReportLines(QWidget* owner, const std::vector<std::string>& lines, long first, long last,
                          const PrintOptions& options) {
    PrintRun run;
    State().Output = OutputMode::Printer;
    WaitCursor wait;

    std::unique_ptr<QPagedPaintDevice> device = OpenPrinter(QString::fromLatin1(kDocumentName));
    if (!device) {
        ShowMessage(owner, QStringLiteral("Cannot print report!"), QString::fromLatin1(kProgramName), MsgIcon::Stop,
                    MsgButtons::Ok, true);
        return run;
    }
    QPainter painter;
    if (!painter.begin(device.get())) {
        ShowMessage(owner, QStringLiteral("Unable to start print job!"), QStringLiteral("Bad STARTDOC!"), MsgIcon::Stop,
                    MsgButtons::Ok, true);
        return run;
    }

    PrintCancel box(owner);
    box.show();
    CenterDialog(&box);

    // Report lines line their columns up with spaces, so they need a fixed pitch.
    painter.setFont(ReportPrintFont(device.get()));
    PrintAbortRequested() = false;
    const bool stopped = DrawReportPages(*device, painter, lines, first, last, options, run);
    run.cancelled = stopped && PrintAbortRequested();
    // A stopped run sends nothing more: the job is abandoned.
    auto* printer = dynamic_cast<QPrinter*>(device.get());
    if (stopped && printer != nullptr) printer->abort();
    painter.end();
    run.done = true;
    return run;
}

std::optional<std::string> ReportPdf(const std::vector<std::string>& lines, long first, long last, std::string& error) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        const PrinterPage page = DefaultPrinterPage();
        writer.setResolution(page.resolution);
        writer.setPageLayout(page.layout);
        writer.setTitle(QString::fromLatin1(kDocumentName));
        writer.setCreator(QString::fromLatin1(kProgramName));
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = "the PDF document could not be started";
            return std::nullopt;
        }
        painter.setFont(ReportPrintFont(&writer));
        PrintRun run;
        PrintAbortRequested() = false;
        DrawReportPages(writer, painter, lines, first, last, {}, run);
        painter.end();
    }
    return buffer.data().toStdString();
}

}  // namespace qm
