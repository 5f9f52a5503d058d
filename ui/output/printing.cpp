#include "ui/output/printing.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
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
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.lineSpacing();  // character height and external leading
    const int perPage = options.linesPerPage > 0 ? options.linesPerPage : LinesPerPage(device->height(), lineHeight);
    PrintAbortRequested() = false;

    auto* printer = dynamic_cast<QPrinter*>(device.get());
    int slot = 1;
    int count = 0;
    bool stopped = false;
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
            const bool last_line = i == last;
            if (PrintAbortRequested()) {
                stopped = true;
                break;
            }
            if (!last_line && !device->newPage()) {
                stopped = true;
                break;
            }
        }
        PumpMessages();
    }
    if (!stopped && slot > 1) run.linesOnPages.push_back(slot - 1);
    run.cancelled = stopped && PrintAbortRequested();
    // A stopped run sends nothing more: the job is abandoned.
    if (stopped && printer != nullptr) printer->abort();
    painter.end();
    run.done = true;
    return run;
}

}  // namespace qm
