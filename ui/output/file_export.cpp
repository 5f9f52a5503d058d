// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/output/file_export.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "core/files/profile.h"
#include "core/output/report_text.h"
#include "ui/output/printing.h"
#include "ui/services/busy.h"
#include "ui/services/file_chooser.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui_file_export.h"

namespace qm {

// Asks for a file name and writes a report to it as text or as PDF. Save settles any overwrite
// question first, then lets the ending of the name choose the format: Contents() supplies the
// bytes of a text file, PageLines() the lines of a PDF. The derived classes differ only in where
// those come from, a range of lines handed over or a grid report built afresh. Text and PDF both
// end in WriteReportFile, which reports its own failures.
OutputToFile::OutputToFile(QWidget* parent) : Dialog(kId, parent), ui_(std::make_unique<Ui::OutputToFile>()) {
    ui_->setupUi(this);
    SetUpConventions();
    SetTypingLimit(ui_->fileName, 99);
    SetFieldText(ui_->fileName, QStringLiteral("Export.TXT"));
    // With the whole default name selected, the first key typed replaces it.
    ui_->fileName->selectAll();
    connect(ui_->ok, &QPushButton::clicked, this, &OutputToFile::Save);
    connect(ui_->browse, &QPushButton::clicked, this, &OutputToFile::Browse);
    connect(ui_->cancel, &QPushButton::clicked, this, &QDialog::reject);
}

OutputToFile::~OutputToFile() = default;

// Cut here as well as by the typing limit, so callers get at most 99 characters however the text
// came into the field.
QString OutputToFile::FileName() const {
    return ui_->fileName->text().left(99);
}

void OutputToFile::SetFileName(const QString& name) {
    SetFieldText(ui_->fileName, name);
}

bool OutputToFile::IsPdfName(const QString& name) {
    // Only the end of the name counts: "Loan.PDF" gives a PDF, "loan.pdf.txt" a text file.
    return name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

void OutputToFile::Browse() {
    FileRequest request;
    request.kind = FileDialogKind::SaveAs;
    request.caption = windowTitle();
    request.filter = QStringLiteral("Text files (*.TXT);;PDF documents (*.pdf);;All Files (*)");
    request.defaultExtension = QStringLiteral("TXT");
    // A bare name resolves against the current directory, so "Export.TXT" opens the chooser there,
    // while a name with a path opens it in that path.
    request.initialDirectory = QFileInfo(FileName()).absolutePath();
    const std::optional<QString> chosen = ChooseFile(this, request);
    if (!chosen) return;
    // The field holds 99 characters: a file below the current directory is named from there.
    const QString relative = QDir::current().relativeFilePath(*chosen);
    // With /data/loans as current directory, /data/loans/out/a.TXT becomes out/a.TXT, but
    // /data/b.TXT would become ../b.TXT and so keeps its full path. The full path also stays when
    // the relative one would be longer.
    const QString name =
        relative.startsWith(QStringLiteral("..")) || relative.size() > chosen->size() ? *chosen : relative;
    // A name that is too long is refused rather than cut, since a cut name would mean a different
    // file. The field keeps its former text.
    if (name.size() > TypingLimit(ui_->fileName)) {
        ShowMessage(this,
                    QStringLiteral("The name %1 is longer than the %2 characters the Filename field holds.")
                        .arg(name)
                        .arg(TypingLimit(ui_->fileName)),
                    windowTitle(), MsgIcon::Exclamation);
        return;
    }
    SetFieldText(ui_->fileName, name);
    ui_->fileName->setFocus();
}

bool OutputToFile::WriteReportFile(QWidget* owner, const QString& name, const std::string& contents) {
    const WriteResult result = WriteFileAtomically(name.toStdString(), contents);
    if (result.ok) return true;
    ShowMessage(
        owner,
        QStringLiteral("Error while trying to save %1 to disk.\n\n%2").arg(name, QString::fromStdString(result.error)),
        QStringLiteral("Couldn't Save!"), MsgIcon::Stop);
    return false;
}

void OutputToFile::Save() {
    const QString name = FileName();
    if (FileExists(name.toStdString())) {
        const Answer answer =
            ShowMessage(this, QStringLiteral("%1 exists!  OK to overwrite?").arg(name), QStringLiteral("File exists!"),
                        MsgIcon::Exclamation, MsgButtons::YesNoCancel, true);
        // Cancel gives up the whole dialog, while any other answer than Yes goes back to the
        // selected name for another try.
        if (answer == Answer::Cancel) {
            reject();
            return;
        }
        if (answer != Answer::Yes) {
            ui_->fileName->setFocus();
            ui_->fileName->selectAll();
            return;
        }
    }
    {
        // The block ends the wait cursor before the dialog closes.
        WaitCursor wait;
        if (IsPdfName(name)) {
            const std::vector<std::string> lines = PageLines();
            std::string error;
            const std::optional<std::string> pdf = ReportPdf(lines, 1, static_cast<long>(lines.size()), error);
            if (pdf)
                WriteReportFile(this, name, *pdf);
            else
                ShowMessage(this,
                            QStringLiteral("Error while trying to save %1 to disk.\n\n%2")
                                .arg(name, QString::fromStdString(error)),
                            QStringLiteral("Couldn't Save!"), MsgIcon::Stop);
        } else {
            WriteReportFile(this, name, Contents());
        }
    }
    // Closed with OK whether or not the save succeeded; a failure has been shown.
    accept();
}

ExportToFile::ExportToFile(QWidget* parent, std::vector<std::string> lines, long first, long last)
    : OutputToFile(parent), lines_(std::move(lines)), first_(first), last_(last) {}

std::string ExportToFile::Contents() const {
    return ExportedText(lines_, first_, last_);
}

std::vector<std::string> ExportToFile::PageLines() const {
    std::vector<std::string> range;
    // The range is 1-based and held within the lines there are: 0 to 5 of three lines gives
    // indexes 0 to 2. A first line beyond the last gives an empty list.
    for (long i = std::max(first_, 1L); i <= last_ && i <= static_cast<long>(lines_.size()); ++i)
        range.push_back(lines_[static_cast<std::size_t>(i - 1)]);
    return range;
}

// Grid and mortgage are kept as references, so both must outlive the dialog.
GridToFile::GridToFile(QWidget* parent, const GridSource& grid, const Mortgage& mortgage)
    : OutputToFile(parent), grid_(grid), mortgage_(mortgage) {}

std::string GridToFile::Contents() const {
    // Built again from the grid rather than taken from a text box, so text cut off there is whole
    // here. The false matches PageLines(); OutputPCF::BuildFromGrid passes true.
    return JoinLinesCrLf(GridReportLines(grid_, mortgage_, false));
}

std::vector<std::string> GridToFile::PageLines() const {
    return GridReportLines(grid_, mortgage_, false);
}

}  // namespace qm
