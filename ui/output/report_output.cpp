/*
 * Keeps one program-wide record of where the next report comes from; scope objects write their
 * source into it when built and undo that when destroyed.
 */
#include "ui/output/report_output.h"

namespace qm {

ReportSources& Reports() {
    static ReportSources sources;
    return sources;
}

void ResetReportSources() {
    Reports() = ReportSources();
}

ReportGridScope::ReportGridScope(GridSource* grid) : previous_(Reports().CurrentReportGrid) {
    Reports().CurrentReportGrid = grid;
}

// Scopes nest: an inner one hands the outer one's grid back, so they must end in reverse order.
ReportGridScope::~ReportGridScope() {
    Reports().CurrentReportGrid = previous_;
}

ReportTextScope::ReportTextScope(QPlainTextEdit* text) {
    Reports().CurrentReportText = text;
    Reports().CurrentReportGrid = nullptr;
}

ReportTextScope::ReportTextScope(const QAbstractItemModel* list) {
    Reports().CurrentReportList = list;
    Reports().CurrentReportGrid = nullptr;
}

ReportTextScope::~ReportTextScope() {
    Reports().CurrentReportText = nullptr;
    Reports().CurrentReportList = nullptr;
}

}  // namespace qm
