// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A report grid as data: what a dialog puts into its spreadsheet grid and what the report
// output reads back from one.
#pragma once

#include <string>
#include <vector>

namespace qm {

/// Read access to a grid laid out as the spreadsheet holds it: row 0 the headings, rows
/// 1 .. MaxRows the data, column 0 the row-heading column, columns 1 .. MaxCols after it.
class GridSource {
  public:
    virtual ~GridSource() = default;
    virtual int MaxRows() const = 0;
    virtual int MaxCols() const = 0;
    /// Width of a column in characters of the grid's font (column 0 included).
    virtual float ColWidth(int col) const = 0;
    /// Text of a cell; empty for cells never set.
    virtual std::string CellText(int row, int col) const = 0;
};

enum class CellAlignment { Default = 0, Right = 1, Centre = 2 };

struct GridColumn {
    std::string heading;
    float width = 10.0f;
    bool locked = true;
    CellAlignment align = CellAlignment::Right;
};

/// A filled grid in memory: the columns (0 .. MaxCols) and the data rows (1 .. MaxRows),
/// each row one text per column.
struct GridTable final : GridSource {
    std::vector<GridColumn> columns;
    std::vector<std::vector<std::string>> rows;

    int MaxRows() const override { return static_cast<int>(rows.size()); }
    int MaxCols() const override { return static_cast<int>(columns.size()) - 1; }
    float ColWidth(int col) const override {
        return col >= 0 && col < static_cast<int>(columns.size()) ? columns[static_cast<std::size_t>(col)].width : 0.0f;
    }
    std::string CellText(int row, int col) const override {
        if (col < 0 || col >= static_cast<int>(columns.size())) return std::string();
        if (row == 0) return columns[static_cast<std::size_t>(col)].heading;
        if (row < 1 || row > MaxRows()) return std::string();
        const auto& cells = rows[static_cast<std::size_t>(row - 1)];
        return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)] : std::string();
    }
};

}  // namespace qm
