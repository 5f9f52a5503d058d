// Where a report comes from on its way out: the grid or the text box a dialog hands to the
// Output Contents dialog, and the runs that send its lines to a destination.
#pragma once

class QAbstractItemModel;
class QPlainTextEdit;

namespace qm {

class GridSource;

struct ReportSources {
    /// The grid to output, or none.
    GridSource* CurrentReportGrid = nullptr;
    /// A text box whose lines are the report; when set, it wins over the grid.
    QPlainTextEdit* CurrentReportText = nullptr;
    /// A list whose rows are the report's lines, as a text box's blocks would be.
    const QAbstractItemModel* CurrentReportList = nullptr;
};

/// The one instance; tests reset it with ResetReportSources.
ReportSources& Reports();
void ResetReportSources();

/// Makes `grid` the report grid for its lifetime and puts the previous one back after.
class ReportGridScope {
  public:
    explicit ReportGridScope(GridSource* grid);
    ~ReportGridScope();
    ReportGridScope(const ReportGridScope&) = delete;
    ReportGridScope& operator=(const ReportGridScope&) = delete;

  private:
    GridSource* previous_;
};

/// Makes `text` the report (the grid cleared) for its lifetime; clears it after.
class ReportTextScope {
  public:
    explicit ReportTextScope(QPlainTextEdit* text);
    explicit ReportTextScope(const QAbstractItemModel* list);
    ~ReportTextScope();
    ReportTextScope(const ReportTextScope&) = delete;
    ReportTextScope& operator=(const ReportTextScope&) = delete;
};

}  // namespace qm
