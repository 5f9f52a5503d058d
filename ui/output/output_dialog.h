// The Output Contents dialog (25050, OutputPCF): every report passes through it on its way to
// the printer, a file or the clipboard. It builds the report's lines into an editable text in
// a fixed-pitch font, and sends the chosen range of lines, edits included, to the chosen
// destination.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"

class QAbstractItemModel;
class QPlainTextEdit;

namespace Ui {
class OutputPCF;
}

namespace qm {

class OutputPCF : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 25050;

    /// Builds the text from the current report source (the text box when one is set, else the
    /// grid, under the header of `mortgage`).
    OutputPCF(const Mortgage& mortgage, QWidget* parent);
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
    void BuildFromGrid();
    void BuildFromText();
    void ShowRange();
    void SetMode(int mode);
    bool CopyToClipboard(long first, long last);
    void AskAboutCutOff();
    void SetInProgress(bool on);

    std::unique_ptr<Ui::OutputPCF> ui_;
    Mortgage mortgage_;
    bool cutOff_ = false;
    bool askedAboutCutOff_ = false;
    bool inProgress_ = false;
};

/// Sends the lines of a text box through the Output Contents dialog (over `parent`); a text
/// report has no mortgage header.
void OutputTextReport(QPlainTextEdit* text, QWidget* parent);
/// The same for the lines of a list, one a row.
void OutputTextReport(const QAbstractItemModel* list, QWidget* parent);

}  // namespace qm
