#include "ui/output/file_export.h"

#include <QPushButton>

#include "core/files/profile.h"
#include "core/output/report_text.h"
#include "ui/services/busy.h"
#include "ui/services/message_box.h"
#include "ui_file_export.h"

namespace qm {

OutputToFile::OutputToFile(QWidget* parent) : Dialog(kId, parent), ui_(std::make_unique<Ui::OutputToFile>()) {
    ui_->setupUi(this);
    SetUpConventions();
    ui_->fileName->setMaxLength(99);
    ui_->fileName->setText(QStringLiteral("Export.TXT"));
    ui_->fileName->selectAll();
    connect(ui_->ok, &QPushButton::clicked, this, &OutputToFile::Save);
    connect(ui_->cancel, &QPushButton::clicked, this, &QDialog::reject);
}

OutputToFile::~OutputToFile() = default;

QString OutputToFile::FileName() const {
    return ui_->fileName->text().left(99);
}

void OutputToFile::SetFileName(const QString& name) {
    ui_->fileName->setText(name);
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
        WaitCursor wait;
        WriteReportFile(this, name, Contents());
    }
    // Closed with OK whether or not the save succeeded; a failure has been shown.
    accept();
}

ExportToFile::ExportToFile(QWidget* parent, std::vector<std::string> lines, long first, long last)
    : OutputToFile(parent), lines_(std::move(lines)), first_(first), last_(last) {}

std::string ExportToFile::Contents() const {
    return ExportedText(lines_, first_, last_);
}

GridToFile::GridToFile(QWidget* parent, const GridSource& grid, const Mortgage& mortgage)
    : OutputToFile(parent), grid_(grid), mortgage_(mortgage) {}

std::string GridToFile::Contents() const {
    return JoinLinesCrLf(GridReportLines(grid_, mortgage_, false));
}

}  // namespace qm
