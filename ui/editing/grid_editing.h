// Spreadsheet editing on the payment grid: typing over a cell, Enter and Tab moving on,
// Ctrl+Tab leaving the grid, a column or block pasted from the clipboard, and Ctrl+Z undoing the last
// edit or paste. Every value typed or pasted is checked as a number and written back in the
// cell's own form; locked cells are never written.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

class QKeyEvent;
class QWidget;

namespace qm {

class TVbxSpreadSheet;

class GridEditing : public QObject {
    Q_OBJECT
  public:
    /// Takes over the keys and the cell editor of `grid`; messages go over `owner`.
    GridEditing(TVbxSpreadSheet* grid, QWidget* owner);

    /// Forgets every edit (after a fill replaced the cells).
    void Reset();

    /// A typed value for the cell at grid row and column: written in the cell's form when it
    /// is a number and the cell is editable; else a beep and the cell keeps its text.
    bool Type(int row, int col, const QString& text);

    /// The clipboard's values from the current cell on, all or none: a column (or one row) down
    /// the current cell's column, a block of lines with tabs into the columns it covers.
    bool Paste(const QString& text);

    /// Puts back the cells of the last edit or paste. False when there is none.
    bool Undo();

    /// Whether a cell was typed or pasted into since the last Reset (and not undone).
    bool Edited() const { return !undo_.empty(); }

    /// Says why `text` does not fit the current cell.
    void RefuseTooLong(const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;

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
    std::vector<std::vector<Change>> undo_;

    friend class CellDelegate;
};

}  // namespace qm
