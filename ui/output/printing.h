// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing report lines on the default printer: plain lines page after page under the
// document name "Quillmont Report", with the PrintCancel box offering to stop.
#pragma once

#include <QDialog>
#include <QFont>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ui {
class PrintCancel;
}

namespace qm {

/// The "Printing..." box (25010); its Cancel asks "OK to cancel printing?" and, on Yes, asks
/// the run to stop at the end of the page.
class PrintCancel : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kId = 25010;
    static constexpr int kTextId = 25001;

    explicit PrintCancel(QWidget* parent);
    ~PrintCancel() override;

    /// Asks whether to cancel, as the Cancel button does.
    void AskToCancel();

  public slots:
    void reject() override;

  private:
    std::unique_ptr<Ui::PrintCancel> ui_;
};

/// What a print run did, page by page.
struct PrintRun {
    /// False when it failed before printing (no printer, document refused); the messages have
    /// been shown.
    bool done = false;
    bool cancelled = false;
    /// Lines drawn on each page sent.
    std::vector<int> linesOnPages;
};

struct PrintOptions {
    /// Lines a page holds; 0 takes the printer's page height and font.
    int linesPerPage = 0;
    /// Called after each line is drawn, with its 1-based count in the run (tests cancel here).
    std::function<void(int)> afterLine;
};

/// The font report lines are printed in: the desktop's fixed-pitch font at the resolution of
/// `device`.
QFont ReportPrintFont(QPaintDevice* device);

/// Prints lines first .. last (1-based) of `lines`, each cut to 255 characters, in
/// ReportPrintFont over `owner`; a page holds as many lines as that font's line spacing
/// gives. Slot 0 of each page stays empty; a cancelled run stops at the end of the page and
/// abandons the job.
PrintRun PrintReportLines(QWidget* owner, const std::vector<std::string>& lines, long first, long last,
                          const PrintOptions& options = {});

/// Lines first .. last (1-based) of `lines` as a PDF document laid out as PrintReportLines lays
/// them out on the default printer's page (DefaultPrinterPage): the same font, lines per page
/// and cut. Nullopt, with the reason in `error`, when the document could not be made.
std::optional<std::string> ReportPdf(const std::vector<std::string>& lines, long first, long last, std::string& error);

/// Set by the PrintCancel box; the run in progress stops at the next end of page.
bool& PrintAbortRequested();

inline constexpr const char* kDocumentName = "Quillmont Report";

}  // namespace qm
