// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Output to File dialog (7035): a file name, typed or chosen with Browse, then the
// report's lines written to it with CR LF line ends, or as a PDF document paged as the
// printer pages them when the name ends in ".pdf". ExportToFile writes a range of the Output
// Contents text; GridToFile rebuilds the whole report from the grid, for a text the text box
// could not hold.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "ui/services/dialog_support.h"

namespace Ui {
class OutputToFile;
}

namespace qm {

class GridSource;
struct Mortgage;

class OutputToFile : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7035;
    static constexpr int kFileNameId = 7036;

    ~OutputToFile() override;

    QString FileName() const;
    void SetFileName(const QString& name);

    /// Writes `contents` to `name`. The bytes go to a temporary file beside it that replaces
    /// the target only when all were written, so a failed write leaves no partial file and an
    /// existing file as it was; the failure is shown as "Error while trying to save %s to disk."
    static bool WriteReportFile(QWidget* owner, const QString& name, const std::string& contents);

    /// True for a name that asks for a PDF document (it ends in ".pdf", in any case).
    static bool IsPdfName(const QString& name);

  protected:
    explicit OutputToFile(QWidget* parent);
    /// The bytes of the text file.
    virtual std::string Contents() const = 0;
    /// The lines of the PDF document, one report line each.
    virtual std::vector<std::string> PageLines() const = 0;

  private:
    void Save();
    void Browse();

    std::unique_ptr<Ui::OutputToFile> ui_;
};

/// Lines first .. last (1-based) of the Output Contents text, each cut to 200 characters.
class ExportToFile : public OutputToFile {
    Q_OBJECT
  public:
    ExportToFile(QWidget* parent, std::vector<std::string> lines, long first, long last);

  protected:
    std::string Contents() const override;
    std::vector<std::string> PageLines() const override;

  private:
    std::vector<std::string> lines_;
    long first_;
    long last_;
};

/// The whole grid report: header, empty line and every row, without the line-length limit.
class GridToFile : public OutputToFile {
    Q_OBJECT
  public:
    GridToFile(QWidget* parent, const GridSource& grid, const Mortgage& mortgage);

  protected:
    std::string Contents() const override;
    std::vector<std::string> PageLines() const override;

  private:
    const GridSource& grid_;
    const Mortgage& mortgage_;
};

}  // namespace qm
