// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/grid_editing.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

#include "ui/services/message_box.h"
#include "ui/widgets/grid.h"

namespace qm {

namespace {

// Handles typing, pasting, clearing, undo and cell movement on a grid. Keys arrive through two
// event filters, one on the grid and one in the cell delegate while an editor is open, and both
// lead to the same GridEditing methods. A typed value passes through the rules' typed function and
// a paste through the rules' plan before Write stores it and notes the old text. Each accepted
// edit, paste or clear becomes one batch on the undo stack, which Undo takes back whole. Grid
// addresses count data cells from 1 and model indexes from 0, hence the conversions by one
// throughout.
QString ClipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

bool HoldsSeveralValues(const QString& text) {
    return SplitPastedValues(text.toStdString()).size() > 1;
}

}  // namespace

// The cell editor: a line edit that takes only what a number may hold, commits through the
// editing object (which checks and records it) and moves on with Enter and Tab.
class CellDelegate : public QStyledItemDelegate {
  public:
    CellDelegate(GridEditing* editing, QObject* parent) : QStyledItemDelegate(parent), editing_(editing) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // The paste check in eventFilter reads this limit back through maxLength().
        editor->setMaxLength(static_cast<int>(kCellTextLimit));
        editor->setAlignment(Qt::AlignCenter);
        editor->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QString::fromStdString(editing_->rules_.allowed)), editor));
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setText(index.data(Qt::EditRole).toString().trimmed());
    }

    // Leaves the model argument unused: Type does the write, so the value is checked, formatted
    // and recorded for undo. The outcome goes into refused_, mutable because this override is
    // const, where Finish picks it up.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            refused_ = !editing_->Type(index.row() + 1, index.column() + 1, line->text());
    }

    // Runs before the editor sees the key; returning true swallows it. Keys not handled here go on
    // to QStyledItemDelegate, which keeps its own handling, such as Escape closing the editor.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QLineEdit*>(object);
        if (editor == nullptr || event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(object, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        switch (key->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                // A refused entry still consumes the key, so neither the current cell nor the
                // focus moves on.
                if (!Finish(editor)) return true;
                if (ctrl)
                    editing_->LeaveGrid(key->key() == Qt::Key_Tab);
                else
                    editing_->MoveAcross(key->key() == Qt::Key_Tab);
                return true;
            case Qt::Key_Enter:
            case Qt::Key_Return:
                if (Finish(editor)) editing_->MoveDown();
                return true;
            default:
                break;
        }
        if (key->matches(QKeySequence::Paste)) {
            const QString text = ClipboardText();
            // A column or block of values pasted while a cell is open goes into the grid, not the cell.
            if (HoldsSeveralValues(text)) {
                // RevertModelCache closes the editor without a commit, so the half-typed text is
                // dropped before Paste writes from the current cell.
                emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                editing_->Paste(text);
                return true;
            }
            // A value that would not fit is refused, never cut to the cell's limit.
            const QString result =
                editor->text().remove(editor->selectionStart(), editor->selectedText().size()) + text.trimmed();
            // The result is what stays after the selected text is replaced, plus the trimmed
            // clipboard. With a limit of 10, "1234" with "34" selected and 9 characters pasted
            // gives 2 + 9 = 11, which is refused. A value that fits falls through to the line
            // edit's own paste.
            if (result.size() > editor->maxLength()) {
                emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                editing_->RefuseTooLong(result);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    // Commits and closes the cell; false when the entry was refused, and the user then goes
    // on in that cell (a message box closing gives the focus elsewhere).
    bool Finish(QWidget* editor) {
        // Cleared first because setModelData sets it while commitData is being emitted; the test
        // below relies on that direct call having finished.
        refused_ = false;
        emit commitData(editor);
        // NoHint keeps the view from choosing a next cell itself; the caller moves with
        // MoveAcross, MoveDown or LeaveGrid once this returns true.
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (!refused_) return true;
        editing_->grid_->setFocus(Qt::OtherFocusReason);
        return false;
    }

    GridEditing* editing_;
    mutable bool refused_ = false;
};

void EditReportFigures(TVbxSpreadSheet* grid, QWidget* owner) {
    CellRules rules;
    // Leaves the decision to the lock of each cell, which Editable checks as well.
    rules.editable = [](int, int) { return true; };
    const auto cellText = [grid](int col, double value) -> std::optional<std::string> {
        // Row 1 serves as the pattern for its column and is read at each call. The percent sign is
        // tested before the dollar sign, and a text with neither means a whole number.
        const std::string form = grid->CellText(1, col);
        if (form.find('%') != std::string::npos) return FormatRate(value);
        if (form.find('$') != std::string::npos) return FormatMoney(value);
        // The cast drops the fraction, so 12.5 compares with 12 and is refused, while 12.0 passes
        // and is written as a count.
        if (value != static_cast<double>(static_cast<long long>(value))) return std::nullopt;
        return FormatCount(static_cast<long long>(value));
    };
    rules.typed = [cellText](int, int col, const std::string& text) -> std::optional<std::string> {
        const std::optional<double> value = ParseCellNumber(text);
        return value ? cellText(col, *value) : std::nullopt;
    };
    rules.paste = ColumnPaste(cellText, "row");
    // Takes its own copy of the paste function, since rules is moved into the GridEditing below
    // and a reference would dangle.
    rules.typedRefusal = [paste = rules.paste, grid](int row, int col, const std::string& text) {
        return TypedCellRefusal(paste, text, row, col, grid->MaxRows());
    };
    rules.rowName = "row";
    // The grid is the QObject parent and deletes this object, so no pointer needs keeping.
    new GridEditing(grid, owner, std::move(rules));
}

GridEditing::GridEditing(TVbxSpreadSheet* grid, QWidget* owner) : GridEditing(grid, owner, PaymentGridRules()) {}

GridEditing::GridEditing(TVbxSpreadSheet* grid, QWidget* owner, CellRules rules)
    : QObject(grid), grid_(grid), owner_(owner), rules_(std::move(rules)) {
    // A view does not take ownership of its delegate, so the grid is passed as parent to delete
    // it.
    grid_->setItemDelegate(new CellDelegate(this, grid_));
    grid_->installEventFilter(this);
}

// Old batches hold addresses and texts of the former cells; left in place after a fill, Undo would
// write them over the new ones.
void GridEditing::Reset() {
    undo_.clear();
}

// The bounds come first, so the rule is asked only about data cells, never the headings in row 0
// and column 0. A cell the model does not find counts as not editable.
bool GridEditing::Editable(int row, int col) const {
    if (row < 1 || row > grid_->MaxRows() || col < 1 || col > grid_->MaxCols()) return false;
    if (!rules_.editable(row, col)) return false;
    const GridModel::Cell* cell = grid_->Model()->Find(row, col);
    return cell != nullptr && !cell->locked;
}

// The old text has to be read before Text is set. Row and Col choose the active cell that Text
// then goes to, so they must precede it, and the grid is left with this cell active. Editability
// is not checked here.
void GridEditing::Write(int row, int col, const QString& text, std::vector<Change>& changes) {
    changes.push_back({row, col, QString::fromStdString(grid_->CellText(row, col))});
    grid_->SetProp(GridProp::Row, row);
    grid_->SetProp(GridProp::Col, col);
    grid_->SetProp(GridProp::Text, text);
}

bool GridEditing::Type(int row, int col, const QString& text) {
    if (!Editable(row, col)) return false;
    const std::string typed = text.toStdString();
    const std::optional<std::string> cell = rules_.typed(row, col, typed);
    if (!cell) {
        if (const auto message = rules_.typedRefusal ? rules_.typedRefusal(row, col, typed) : std::nullopt)
            ShowValidation(owner_, *message);
        else
            QApplication::beep();
        return false;
    }
    // Compared after formatting, so retyping the same value in another spelling is accepted but
    // adds no undo step and emits no signal.
    if (*cell == grid_->CellText(row, col)) return true;
    std::vector<Change> changes;
    Write(row, col, QString::fromStdString(*cell), changes);
    undo_.push_back(std::move(changes));
    emit Edited();
    return true;
}

bool GridEditing::Paste(const QString& text) {
    const QModelIndex current = grid_->currentIndex();
    const int row = current.row() + 1;
    const int col = current.column() + 1;
    if (!current.isValid() || !Editable(row, col)) {
        QApplication::beep();
        return false;
    }
    // The whole plan is made before the first write, so a refusal leaves the grid untouched.
    const CellRules::PastePlan plan = rules_.paste(text.toStdString(), row, col, grid_->MaxRows());
    if (plan.refusal) {
        ShowValidation(owner_, *plan.refusal);
        return false;
    }
    // Also keeps an empty batch off the undo stack, and back() below needs at least one write.
    if (plan.writes.empty()) {
        QApplication::beep();
        return false;
    }
    std::vector<Change> changes;
    for (const CellRules::Write& write : plan.writes)
        Write(write.row, write.col, QString::fromStdString(write.text), changes);
    undo_.push_back(std::move(changes));
    if (plan.selectWritten) {
        const CellRules::Write& end = plan.writes.back();
        // Spans from the starting cell to the last one written: four values pasted down from grid
        // row 3 end at row 6, model rows 2 to 5. Only the selection changes; the current cell
        // stays at the start.
        grid_->selectionModel()->select(QItemSelection(current, grid_->Model()->index(end.row - 1, end.col - 1)),
                                        QItemSelectionModel::ClearAndSelect);
    }
    emit Edited();
    return true;
}

bool GridEditing::ClearSelection() {
    std::vector<Change> changes;
    QModelIndexList cells = grid_->selectionModel()->selectedIndexes();
    // With nothing selected, the current cell alone is cleared.
    if (cells.isEmpty() && grid_->currentIndex().isValid()) cells << grid_->currentIndex();
    for (const QModelIndex& cell : cells) {
        const int row = cell.row() + 1;
        const int col = cell.column() + 1;
        // Cells already empty are skipped, so clearing them again makes no undo step.
        if (Editable(row, col) && !grid_->CellText(row, col).empty()) Write(row, col, QString(), changes);
    }
    if (changes.empty()) return false;
    undo_.push_back(std::move(changes));
    emit Edited();
    return true;
}

bool GridEditing::Undo() {
    if (undo_.empty()) {
        QApplication::beep();
        return false;
    }
    const std::vector<Change> changes = std::move(undo_.back());
    undo_.pop_back();
    std::vector<Change> ignored;
    // Goes backwards so that a cell written twice in one batch ends with its oldest text: "1"
    // changed to "2" and then "3" is put back as "2", then "1". Write's records go into a
    // throwaway list, so an undo cannot itself be undone.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) Write(it->row, it->col, it->before, ignored);
    // Safe to call front() because Type, Paste and ClearSelection push only batches holding at
    // least one change.
    const Change& first = changes.front();
    grid_->setCurrentIndex(grid_->Model()->index(first.row - 1, first.col - 1));
    emit Edited();
    return true;
}

void GridEditing::MoveAcross(bool forward) {
    const GridModel* model = grid_->Model();
    const int rows = model->MaxRows();
    const int cols = model->MaxCols();
    const QModelIndex current = grid_->currentIndex();
    int row = current.isValid() ? current.row() + 1 : (forward ? 1 : rows);
    // With no current cell the search starts just outside the grid, at column 0 or one past the
    // last, so the first step lands on the first or last cell.
    int col = current.isValid() ? current.column() + 1 : (forward ? 0 : cols + 1);
    for (;;) {
        col += forward ? 1 : -1;
        // Wraps to the next row: with 5 columns, stepping on from row 2, column 5 gives column 6,
        // which becomes row 3, column 1.
        if (col > cols) {
            col = 1;
            ++row;
        } else if (col < 1) {
            col = cols;
            --row;
        }
        if (row < 1 || row > rows) return;  // the first or last cell: stay
        if (Editable(row, col)) {
            grid_->setCurrentIndex(model->index(row - 1, col - 1));
            return;
        }
    }
}

// Stays put in the last row. Unlike MoveAcross it does not look for an editable cell, so it can
// stop on a locked one. The + 1 here is the model index of the row below, not a grid address.
void GridEditing::MoveDown() {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid() || current.row() + 1 >= grid_->Model()->rowCount()) return;
    grid_->setCurrentIndex(grid_->Model()->index(current.row() + 1, current.column()));
}

void GridEditing::LeaveGrid(bool forward) {
    QWidget* window = grid_->window();
    QWidget* w = grid_;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // The focus chain is a ring, so coming back to the grid means no other widget qualified,
        // and the focus stays.
        if (w == nullptr || w == grid_) return;
        // Widgets inside the grid, such as an open cell editor, are passed over, or Ctrl+Tab would
        // end up back in it.
        if (w->window() == window && !grid_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(window)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

// True means the key is used up and the grid never sees it. Paste and Undo count as used even when
// they did nothing but beep.
bool GridEditing::HandleGridKey(QKeyEvent* key) {
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Ctrl+Tab is the grid's own: it leaves the grid.
            if (ctrl) return false;
            MoveAcross(key->key() == Qt::Key_Tab);
            return true;
        case Qt::Key_Enter:
        case Qt::Key_Return:
            // Enter moves down, as in a spreadsheet, rather than pressing the dialog's default button.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
            MoveDown();
            return true;
        default:
            break;
    }
    if (key->matches(QKeySequence::Paste)) {
        Paste(ClipboardText());
        return true;
    }
    if (key->matches(QKeySequence::Undo)) {
        Undo();
        return true;
    }
    if (rules_.deleteClears && key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        ClearSelection();
        return true;
    }
    return false;
}

void GridEditing::RefuseTooLong(const QString& text) {
    const QModelIndex current = grid_->currentIndex();
    ShowValidation(owner_, TooLongCellMessage(text.toStdString(), rules_.rowName, current.row() + 1));
}

// Keeps a current cell that is already editable, so tabbing back in returns to the same place.
// Otherwise it takes the leftmost editable cell of that row; other rows are not searched, and a
// fully locked row leaves things as they are.
void GridEditing::EnterAtEditableCell() {
    const QModelIndex current = grid_->currentIndex();
    if (current.isValid() && Editable(current.row() + 1, current.column() + 1)) return;
    const int row = current.isValid() ? current.row() + 1 : 1;
    for (int col = 1; col <= grid_->MaxCols(); ++col) {
        if (Editable(row, col)) {
            grid_->setCurrentIndex(grid_->Model()->index(row - 1, col - 1));
            return;
        }
    }
}

bool GridEditing::eventFilter(QObject* watched, QEvent* event) {
    // Tabbing into the grid lands on a cell that takes a value, not on a locked one.
    if (watched == grid_ && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The event is not consumed: it goes on so the grid still does its own focus handling.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) EnterAtEditableCell();
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress && HandleGridKey(static_cast<QKeyEvent*>(event)))
        return true;
    // Ctrl+V and Ctrl+Z belong to the grid here, whatever shortcut the window has for them.
    if (watched == grid_ && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo)) {
            // Accepting the override makes Qt deliver the keys as an ordinary KeyPress instead of
            // firing a shortcut, and that press then reaches HandleGridKey.
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qm
