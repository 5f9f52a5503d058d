// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Spreadsheet editing on an editable grid: typing over a cell, Enter and Tab moving on,
// Ctrl+Tab leaving the grid, a paste from the clipboard (a column, or the payment grid's block
// of rate and extra), and Ctrl+Z undoing the last edit or paste. Every value typed or pasted is checked and written
// back in the cell's own form; locked cells are never written. The payment grid's rules (numbers in its rate and extra
// columns, a column pasted) apply unless a dialog gives rules of its own.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/engine/text_forms.h"

class QKeyEvent;
class QWidget;

namespace qm {

class TVbxSpreadSheet;

/// What the cells of a grid take. Rows and columns are grid addresses (1 and up).
struct CellRules {
    struct Write {
        int row;
        int col;
        QString text;
    };
    struct PastePlan {
        std::vector<Write> writes;
        std::optional<ValidationMessage> refusal;  // shown, and nothing is written
    };
    /// Whether a data cell of the grid's size may be typed into (an unlocked one).
    std::function<bool(int row, int col)> editable;
    /// The text a typed value is written as; none refuses it with a beep.
    std::function<std::optional<QString>(int row, int col, const QString& text)> typed;
    /// The message for a typed value `typed` refuses, when it has one (else only the beep).
    std::function<std::optional<ValidationMessage>(int row, int col, const QString& text)> typedRefusal;
    /// What a paste of `text` at the current cell writes; when unset, a column of values goes
    /// down from the current cell, each written as `valueText` gives (none refuses the paste).
    std::function<PastePlan(const QString& text, int row, int col)> paste;
    /// The same for rules that need the grid's number of rows (the payment grid's).
    std::function<PastePlan(const QString& text, int row, int col, int maxRows)> sizedPaste;
    std::function<std::optional<std::string>(int col, double value)> valueText;
    /// What a row is called in the messages of a column paste.
    std::string rowName = "payment";
    /// The characters the cell editor takes (a regular expression).
    QString allowed = QStringLiteral("[0-9.,$% ]*");
    /// Whether Delete empties the selected editable cells.
    bool deleteClears = false;
};

/// The payment grid's rules.
CellRules PaymentGridRules();

class GridEditing : public QObject {
    Q_OBJECT
  public:
    /// Takes over the keys and the cell editor of `grid`; messages go over `owner`.
    GridEditing(TVbxSpreadSheet* grid, QWidget* owner);
    /// The same for a grid of other cells.
    GridEditing(TVbxSpreadSheet* grid, QWidget* owner, CellRules rules);

    /// Forgets every edit (after a fill replaced the cells).
    void Reset();

    /// A typed value for the cell at grid row and column: written in the cell's form when it
    /// is a number and the cell is editable; else a beep and the cell keeps its text.
    bool Type(int row, int col, const QString& text);

    /// The clipboard's values into the cells the rules choose (for the payment grid,
    /// consecutive cells of the current cell's column), all or none.
    bool Paste(const QString& text);

    /// Puts back the cells of the last edit or paste. False when there is none.
    bool Undo();

    /// Whether a cell was written since the last Reset (and not undone).
    bool HasEdits() const { return !undo_.empty(); }

    /// Says why `text` does not fit the current cell.
    void RefuseTooLong(const QString& text);

    /// Empties the selected editable cells (Delete, where the rules allow it).
    bool ClearSelection();

    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    /// Some cell was written by a typed value, a paste, an undo or a clear.
    void Edited();

  private:
    struct Change {
        int row;
        int col;
        QString before;
    };

    bool Editable(int row, int col) const;
    void Write(int row, int col, const QString& text, std::vector<Change>& changes);
    /// The next (or previous) editable cell after the current one in reading order.
    void MoveAcross(bool forward);
    void MoveDown();
    void LeaveGrid(bool forward);
    /// Makes the current cell an editable one of its row (of the first row when there is none).
    void EnterAtEditableCell();
    bool HandleGridKey(QKeyEvent* key);

    TVbxSpreadSheet* grid_;
    QWidget* owner_;
    CellRules rules_;
    std::vector<std::vector<Change>> undo_;

    friend class CellDelegate;
};

}  // namespace qm
