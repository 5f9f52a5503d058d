// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Output Contents dialog (25050, OutputPCF): every report passes through it on its way to
// the printer, a file or the clipboard. It builds the report's lines into an editable text in
// a fixed-pitch font, and sends the chosen range of lines, edits included, to the chosen
// destination.
//
// The caller hands it the report, a grid (under a mortgage's header) or lines of text, and the
// destination last chosen, which the dialog updates when the user picks another: the run
// functions below pass the program-wide one (State().Output), so the next report opens with
// the same choice.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"

class QPlainTextEdit;

namespace Ui {
class OutputPCF;
}

namespace qm {

class GridSource;
enum class OutputMode;

class OutputPCF : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 25050;

    /// A grid report: the lines of `grid` under the header of `mortgage`. The grid must outlive
    /// the dialog (a text too long for the box offers to write the grid to a file).
    /// `destination` must outlive the dialog too: it opens with it and takes the user's choice.
    OutputPCF(const GridSource& grid, const Mortgage& mortgage, OutputMode& destination, QWidget* parent);
    /// A text report: `lines` as they are, no header.
    OutputPCF(const std::vector<std::string>& lines, OutputMode& destination, QWidget* parent);
    ~OutputPCF() override;

    /// The lines of the text as it stands (the last one empty after a final line end).
    std::vector<std::string> Lines() const;
    int LineCount() const;
    QString RangeText() const;
    bool TextCutOff() const { return cutOff_; }

    /// Output (114): validates the range and sends it to the chosen destination; closes the
    /// dialog when the output went through.
    void Output();

    /// How much text the box takes before a grid report counts as cut off; tests lower it.
    static void SetTextCapacity(int characters);

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    OutputPCF(OutputMode& destination, QWidget* parent);
    void SetUp();
    void BuildFromGrid();
    void BuildFromLines(const std::vector<std::string>& lines);
    void ShowRange();
    void SetMode(int mode);
    bool CopyToClipboard(long first, long last);
    void AskAboutCutOff();
    void SetInProgress(bool on);

    std::unique_ptr<Ui::OutputPCF> ui_;
    OutputMode& destination_;
    const GridSource* grid_ = nullptr;
    Mortgage mortgage_;
    bool cutOff_ = false;
    bool askedAboutCutOff_ = false;
    bool inProgress_ = false;
};

/// Runs Output Contents (over `parent`) on a grid report under `mortgage`'s header, opening
/// with the destination last chosen and keeping the one chosen now (these run functions are
/// what reports call).
void OutputGridReport(const GridSource& grid, const Mortgage& mortgage, QWidget* parent);

/// Runs Output Contents on report lines (no header).
void OutputLinesReport(const std::vector<std::string>& lines, QWidget* parent);

/// Runs Output Contents on the lines of a text box (no header).
void OutputTextReport(const QPlainTextEdit* text, QWidget* parent);

}  // namespace qm
