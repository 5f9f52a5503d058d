#include "ui/calculators/break_even_dialog.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <new>

#include "ui/calculators/text_limit.h"
#include "ui/output/output_dialog.h"
#include "ui/services/busy.h"
#include "ui/services/message_box.h"
#include "ui_break_even_dialog.h"

namespace qm {

namespace {

int& Capacity() {
    static int capacity = 8 * 1024 * 1024;
    return capacity;
}

}  // namespace

void DisplayRefinance::SetListCapacity(int characters) {
    Capacity() = characters;
}

DisplayRefinance::DisplayRefinance(const RefinanceLoan& current, const RefinanceLoan& next, bool furtherReduce,
                                   QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::DisplayRefinance>()) {
    ui_->setupUi(this);
    SetUpConventions();
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QPlainTextEdit* list : {ui_->currentList, ui_->newList}) {
        list->setFont(fixed);
        // Room for a payment line ("001   03/01/1995   $79,960.65") and a scroll bar.
        const QFontMetrics metrics(fixed);
        list->setMinimumSize(metrics.horizontalAdvance(QString(32, QLatin1Char('0'))) + 24, metrics.lineSpacing() * 14);
    }
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->printCurrent, &QPushButton::clicked, this, [this] { Print(ui_->currentList); });
    connect(ui_->printNew, &QPushButton::clicked, this, [this] { Print(ui_->newList); });

    std::unique_ptr<BreakEvenAnalysis> analysis;
    {
        WaitCursor wait;
        try {
            analysis = std::make_unique<BreakEvenAnalysis>(AnalyzeBreakEven(current, next, furtherReduce));
        } catch (const std::bad_alloc&) {
            analysis.reset();
        }
    }
    if (!analysis) {
        ShowMessage(parent, QStringLiteral("There is not enough memory for the payment tables of the analysis."),
                    QStringLiteral("Out of Memory"), MsgIcon::Stop, MsgButtons::Ok, true);
        return;
    }
    ShowList(ui_->currentList, analysis->currentList, QStringLiteral("Current Mortgage"));
    ShowList(ui_->newList, analysis->newList, QStringLiteral("New Mortgage"));
    ShowFigures(this, BreakEvenFigures(*analysis));
    if (analysis->breakEven < 0) QApplication::beep();
}

DisplayRefinance::~DisplayRefinance() = default;

QPlainTextEdit* DisplayRefinance::CurrentList() const {
    return ui_->currentList;
}

QPlainTextEdit* DisplayRefinance::NewList() const {
    return ui_->newList;
}

void DisplayRefinance::ShowList(QPlainTextEdit* list, const std::string& text, const QString& caption) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (KeepWholeLines(shown, Capacity())) {
        list->setPlainText(shown);
        ShowMessage(this,
                    QStringLiteral("Windows has run out of memory for the payment tables and has limited your text.  "
                                   "Entire table can't be displayed!"),
                    caption, MsgIcon::Exclamation, MsgButtons::Ok, true);
        PumpMessages();
    } else {
        list->setPlainText(shown);
    }
    list->moveCursor(QTextCursor::Start);
    // Wide enough for its longest line ($10,000,000 and more take more than the usual room)
    // beside the scroll bar, so no line needs scrolling across.
    qsizetype widest = 32;
    for (QStringView line : QStringView(shown).split(QLatin1Char('\n'))) widest = std::max(widest, line.size());
    const int room = list->fontMetrics().horizontalAdvance(QString(widest, QLatin1Char('0'))) +
                     2 * static_cast<int>(std::ceil(list->document()->documentMargin())) + 2 * list->frameWidth() +
                     list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) + 4;
    list->setMinimumWidth(std::max(list->minimumWidth(), room));
}

void DisplayRefinance::Print(QPlainTextEdit* list) {
    OutputTextReport(list, this);
}

}  // namespace qm
