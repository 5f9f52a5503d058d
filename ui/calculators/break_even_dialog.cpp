// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calculators/break_even_dialog.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontDatabase>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "ui/calculators/text_limit.h"
#include "ui/output/output_dialog.h"
#include "ui/services/busy.h"
#include "ui/services/message_box.h"
#include "ui_break_even_dialog.h"

namespace qm {

namespace {

// One limit for the whole process: the static lives on between calls, and returning it by
// reference lets SetListCapacity write through the same function that ShowList reads. A new limit
// counts from the next fill; lists already shown keep their rows.
int& Capacity() {
    static int capacity = DisplayRefinance::kDefaultListCapacity;
    return capacity;
}

}  // namespace

void DisplayRefinance::SetListCapacity(int characters) {
    Capacity() = characters;
}

// The analysis runs inside the constructor, so the lists and figures are filled before the caller
// can show the dialog.
DisplayRefinance::DisplayRefinance(const RefinanceLoan& current, const RefinanceLoan& next, bool furtherReduce,
                                   QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::DisplayRefinance>()) {
    ui_->setupUi(this);
    SetUpConventions();
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QListView* list : {ui_->currentList, ui_->newList}) {
        // The list is the model's parent because setModel does not take ownership; the model is
        // freed together with its list.
        list->setModel(new QStringListModel(list));
        list->setFont(fixed);
        // Room for a payment line ("001   03/01/1995   $79,960.65") and a scroll bar.
        const QFontMetrics metrics(fixed);
        // The sample payment line has 29 characters, so 32 digits of the fixed font leave three to
        // spare.
        list->setMinimumSize(metrics.horizontalAdvance(QString(32, QLatin1Char('0'))) + 24, metrics.lineSpacing() * 14);
    }
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->printCurrent, &QPushButton::clicked, this, [this] { Print(ui_->currentList); });
    connect(ui_->printNew, &QPushButton::clicked, this, [this] { Print(ui_->newList); });

    // Declared outside the block so that the result outlives the wait cursor, which is gone again
    // before a message box can open.
    std::unique_ptr<BreakEvenAnalysis> analysis;
    {
        WaitCursor wait;
        try {
            analysis = std::make_unique<BreakEvenAnalysis>(AnalyzeBreakEven(current, next, furtherReduce));
        } catch (const std::bad_alloc&) {
            analysis.reset();
        }
    }
    // A failed allocation leaves the pointer null. The message belongs to the parent, since this
    // dialog is not on screen yet, and the constructor still returns normally, with both lists
    // empty.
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

// Defined here, where the generated header makes the Ui class complete; unique_ptr cannot delete
// the type that the dialog's header only declares.
DisplayRefinance::~DisplayRefinance() = default;

QListView* DisplayRefinance::CurrentList() const {
    return ui_->currentList;
}

QListView* DisplayRefinance::NewList() const {
    return ui_->newList;
}

void DisplayRefinance::ShowList(QListView* list, const std::string& text, const QString& caption) {
    QString shown = QString::fromStdString(text);
    // Done before the cut and the split, so a line end counts as one character towards the
    // capacity and no row keeps a stray carriage return.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The rows are the lines a text box would hold: the last line's end leaves an empty one.
    auto* model = static_cast<QStringListModel*>(list->model());
    if (KeepWholeLines(shown, Capacity())) {
        model->setStringList(shown.split(QLatin1Char('\n')));
        ShowMessage(this,
                    QStringLiteral("Windows has run out of memory for the payment tables and has limited your text.  "
                                   "Entire table can't be displayed!"),
                    caption, MsgIcon::Exclamation, MsgButtons::Ok, true);
        PumpMessages();
    } else {
        model->setStringList(shown.split(QLatin1Char('\n')));
    }
    // Keys start at the top, with no line marked as chosen (a text box marks none either).
    list->selectionModel()->setCurrentIndex(model->index(0, 0), QItemSelectionModel::NoUpdate);
    // Wide enough for its longest line ($10,000,000 and more take more than the usual room)
    // beside the scroll bar, so no line needs scrolling across.
    qsizetype widest = 32;
    // Starts from the same 32 characters as the constructor's minimum, so short or empty text
    // never asks for less.
    for (QStringView line : QStringView(shown).split(QLatin1Char('\n'))) widest = std::max(widest, line.size());
    const int room = list->fontMetrics().horizontalAdvance(QString(widest, QLatin1Char('0'))) +
                     2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 8 +
                     2 * list->frameWidth() + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // The width only grows: taking the larger value keeps the minimum set in the constructor.
    list->setMinimumWidth(std::max(list->minimumWidth(), room));
}

// Reads the model and not the view, so rows scrolled out of sight are included. A list that was
// cut off prints as cut, and the empty last row goes along.
void DisplayRefinance::Print(QListView* list) {
    std::vector<std::string> lines;
    const QAbstractItemModel* model = list->model();
    lines.reserve(static_cast<std::size_t>(model->rowCount()));
    for (int row = 0; row < model->rowCount(); ++row)
        lines.push_back(model->index(row, 0).data().toString().toStdString());
    OutputLinesReport(lines, this);
}

}  // namespace qm
