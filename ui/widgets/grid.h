// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// TVbxSpreadSheet: the spreadsheet grid of the report and editing dialogs, a QTableView over
// our own model, driven through the grid's named properties. Row 0 holds the column headings
// and column 0 the row headings; both show as the view's headers. Setting ReDraw to 0 before
// a fill and back to 1 after it makes the whole fill one model reset.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QTableView>
#include <memory>
#include <optional>
#include <vector>

#include "core/reports/grid_table.h"

namespace qm {

/// The grid's properties, by their numbers.
enum class GridProp {
    CellType = 29,
    Col = 31,
    ColWidth = 33,
    Lock = 42,
    MaxCols = 43,
    MaxRows = 44,
    Visible = 46,
    ReDraw = 47,
    Row = 50,
    Text = 63,
    Decimals = 74,
    CellAlign = 233,
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    struct Cell {
        QString text;
        bool locked = false;
        int align = 0;  // 0 default (left), 1 right, 2 centred
        int type = 0;   // 2: a decimal number
        int decimals = 0;
    };

    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// Cells by grid address (row 0 and column 0 are the headings).
    Cell& At(int row, int col);
    const Cell* Find(int row, int col) const;
    /// The text of a cell, stored or read from the source.
    QString TextAt(int row, int col) const;

    /// Shows `source` in place of stored cells, every cell locked and the data cells aligned
    /// by `align`: the views ask it for the cells they draw, so a grid of a million cells
    /// opens at once and holds nothing. The next stored cell or size leaves it (empty).
    void ShowSource(std::shared_ptr<const GridSource> source, int align);
    const GridSource* Source() const { return source_.get(); }
    const std::shared_ptr<const GridSource>& SharedSource() const { return source_; }

    int MaxRows() const { return maxRows_; }
    int MaxCols() const { return maxCols_; }
    void SetMaxRows(int rows);
    void SetMaxCols(int cols);

    /// While off, changes collect silently and end in one reset when it is turned on again.
    void SetRedraw(bool on);
    bool Redraw() const { return redraw_; }

    /// Tells the views that one cell changed (when redraw is on).
    void CellChanged(int row, int col);

    /// True when some data cell (row and column 1 or more) can be typed into.
    bool AnyEditable() const;

  private:
    void Resize();
    void LeaveSource();

    std::vector<std::vector<Cell>> cells_;  // (maxRows_ + 1) x (maxCols_ + 1)
    std::shared_ptr<const GridSource> source_;
    int sourceAlign_ = 0;
    int maxRows_ = 0;
    int maxCols_ = 0;
    bool redraw_ = true;
};

class TVbxSpreadSheet : public QTableView, public GridSource {
    Q_OBJECT
    // Read by the hint line: a grid with editable cells keeps Tab, and Ctrl+Tab leaves it.
    Q_PROPERTY(bool keepsTab READ KeepsTab)
  public:
    explicit TVbxSpreadSheet(QWidget* parent = nullptr);

    /// Whether Tab moves between its cells (it has editable ones) rather than out of it.
    bool KeepsTab() const;

    /// Sets an integer property, or one element of an array property (ColWidth).
    void SetProp(GridProp prop, int value, int index = -1);
    /// Sets a float property (ColWidth).
    void SetProp(GridProp prop, double value, int index = -1);
    /// Sets a text property (Text).
    void SetProp(GridProp prop, const QString& value, int index = -1);
    void SetProp(GridProp prop, const char* value, int index = -1) { SetProp(prop, QString::fromUtf8(value), index); }

    /// Reads an integer or float property (ColWidth by column).
    double GetProp(GridProp prop, int index = -1) const;
    /// Reads the text of the active cell.
    QString GetPropText(GridProp prop) const;

    /// Fills the whole grid from a table: headings, widths, locks, alignment and texts, inside
    /// one ReDraw bracket. `eachRow` runs after every data row (progress, message pump).
    template <typename EachRow>
    void Fill(const GridTable& table, EachRow eachRow);
    void Fill(const GridTable& table) {
        Fill(table, [](int) {});
    }

    /// Shows a grid computed on demand (see GridModel::ShowSource), with its sizes and widths,
    /// and makes the grid visible.
    void ShowSource(std::shared_ptr<const GridSource> source, CellAlignment align);

    // GridSource: what the report output reads back.
    int MaxRows() const override { return model_->MaxRows(); }
    int MaxCols() const override { return model_->MaxCols(); }
    float ColWidth(int col) const override;
    std::string CellText(int row, int col) const override;

    GridModel* Model() const { return model_; }

    /// The selected cells as tab-separated lines, one a row; a selection of every column
    /// starts each line with the row heading, one of every row starts with the heading row.
    QString SelectionText() const;
    /// Ctrl+C: puts SelectionText on the clipboard. A grid that shows a source puts a promise
    /// there instead, whose text is made when something pastes it.
    void CopySelection() const;

    /// Room for every column and for up to kShownRows rows (with a scroll bar for more), so a
    /// dialog opens showing its grid; never more than the screen holds.
    QSize sizeHint() const override;
    static constexpr int kShownRows = 12;

  protected:
    /// Tab moves between cells only while some cell can be edited; in a grid of locked cells
    /// it leaves the grid, as in any dialog. Ctrl+Tab always leaves.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Block {
        int firstRow, lastRow, firstCol, lastCol;
    };
    /// The grid rows and columns SelectionText covers; nullopt when nothing is selected.
    std::optional<Block> SelectedBlock() const;
    void ApplyColumnWidth(int col);

    GridModel* model_;
    int row_ = 0;
    int col_ = 0;
    std::vector<float> widths_;
};

template <typename EachRow>
void TVbxSpreadSheet::Fill(const GridTable& table, EachRow eachRow) {
    SetProp(GridProp::ReDraw, 0);
    const int cols = table.MaxCols();
    for (int c = 0; c <= cols; ++c) {
        const GridColumn& column = table.columns[static_cast<std::size_t>(c)];
        SetProp(GridProp::Row, 0);
        SetProp(GridProp::Col, c);
        SetProp(GridProp::Text, QString::fromStdString(column.heading));
        SetProp(GridProp::ColWidth, static_cast<double>(column.width), c);
        SetProp(GridProp::Lock, column.locked ? 1 : 0);
    }
    SetProp(GridProp::MaxRows, table.MaxRows());
    SetProp(GridProp::MaxCols, cols);
    for (int r = 1; r <= table.MaxRows(); ++r) {
        for (int c = 0; c <= cols; ++c) {
            const GridColumn& column = table.columns[static_cast<std::size_t>(c)];
            SetProp(GridProp::Row, r);
            SetProp(GridProp::Col, c);
            SetProp(GridProp::CellAlign, static_cast<int>(column.align));
            SetProp(GridProp::Text, QString::fromStdString(table.CellText(r, c)));
            SetProp(GridProp::Lock, column.locked ? 1 : 0);
        }
        eachRow(r);
    }
    SetProp(GridProp::Visible, 1);
    SetProp(GridProp::ReDraw, 1);
}

}  // namespace qm
