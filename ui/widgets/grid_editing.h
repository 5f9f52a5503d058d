// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Spreadsheet editing on an editable grid: typing over a cell, Enter and Tab moving on,
// Ctrl+Tab leaving the grid, a paste from the clipboard (a column, or the payment grid's block
// of rate and extra), and Ctrl+Z undoing the last edit or paste. Every value typed or pasted is checked and written
// back in the cell's own form; locked cells are never written. What a cell takes and what a paste
// writes are the grid's CellRules (core/editing/cell_grammar): the payment grid's unless a
// dialog gives rules of its own.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "core/editing/cell_grammar.h"

class QKeyEvent;
class QWidget;

namespace qm {

class TVbxSpreadSheet;

/// A report grid's unlocked figures, open to adjusting before a print: each cell takes a
/// number and writes it in its column's form (money, a rate or a whole number, as the first
/// row shows it); anything else, a decimal comma ("4,5") among them, is refused with a message.
void EditReportFigures(TVbxSpreadSheet* grid, QWidget* owner);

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

    /// The clipboard's values into the cells the rules' paste plan chooses (for the payment
    /// grid, consecutive cells of the current cell's column), all or none.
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
