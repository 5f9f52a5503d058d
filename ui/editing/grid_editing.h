// Spreadsheet editing on the payment grid: typing over a cell, Enter and Tab moving on,
// Ctrl+Tab leaving the grid, a column pasted from the clipboard, and Ctrl+Z undoing the last
// edit or paste. Every value typed or pasted is checked as a number and written back in the
// cell's own form; locked cells are never written.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QKeyEvent;
class QWidget;

namespace qm {

class TVbxSpreadSheet;

/// What a grid lets the user type: the columns that take values, the text a value is written
/// as in a column (none: the value is refused with a beep), and what a row is called in the
/// messages of a paste ("payment").
struct GridCellRules {
    std::vector<int> columns;
    std::function<std::optional<std::string>(int col, double value)> text;
    std::string rowName;
};

class GridEditing : public QObject {
    Q_OBJECT
  public:
    /// Takes over the keys and the cell editor of `grid`; messages go over `owner`. The rate
    /// and extra principal columns of the payment grid take values.
    GridEditing(TVbxSpreadSheet* grid, QWidget* owner);
    /// The same for a grid of other columns.
    GridEditing(TVbxSpreadSheet* grid, QWidget* owner, GridCellRules rules);

    /// Forgets every edit (after a fill replaced the cells).
    void Reset();

    /// A typed value for the cell at grid row and column: written in the cell's form when it
    /// is a number and the cell is editable; else a beep and the cell keeps its text.
    bool Type(int row, int col, const QString& text);

    /// The clipboard's values into consecutive cells of the current cell's column, all or none.
    bool Paste(const QString& text);

    /// Puts back the cells of the last edit or paste. False when there is none.
    bool Undo();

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
    bool HandleGridKey(QKeyEvent* key);

    TVbxSpreadSheet* grid_;
    QWidget* owner_;
    GridCellRules rules_;
    std::vector<std::vector<Change>> undo_;

    friend class CellDelegate;
};

}  // namespace qm
