#include "ui/shell/mortgage_commands.h"

#include <QString>
#include <QWidget>

#include "core/engine/amortization.h"
#include "core/files/mortgage_file.h"
#include "ui/services/busy.h"
#include "ui/services/file_chooser.h"
#include "ui/services/message_box.h"
#include "ui/services/state.h"
#include "ui/shell/recent_files_menu.h"

namespace qm {

namespace {

FileRequest MortgageRequest(FileDialogKind kind) {
    FileRequest request;
    request.kind = kind;
    request.caption =
        kind == FileDialogKind::Open ? QStringLiteral("Open Mortgage") : QStringLiteral("Save Mortgage As");
    request.filter = MortgageFileFilter();
    request.defaultExtension = QStringLiteral("mor");
    return request;
}

bool WriteCurrent(QWidget* parent) {
    const WriteResult written = [] {
        WaitCursor wait;
        return WriteMortgageFile(MortgagePath(), MortgageName(), CurrentMortgage());
    }();
    if (!written) {
        ShowMessage(parent,
                    QStringLiteral("The mortgage could not be written to %1.\n\n%2")
                        .arg(QString::fromStdString(FullMortgagePath(MortgagePath(), MortgageName())),
                             QString::fromStdString(written.error)),
                    QStringLiteral("Couldn't Save!"), MsgIcon::Stop, MsgButtons::Ok, true);
        return false;
    }
    State().MortgageLoaded = true;
    NoteRecentFile(FullMortgagePath(MortgagePath(), MortgageName()));
    return true;
}

}  // namespace

QString LoadedTitle() {
    return QStringLiteral("Quillmont - ") + QString::fromStdString(FullMortgagePath(MortgagePath(), MortgageName()));
}

void ComputeCurrentSchedule() {
    WaitCursor wait;
    ComputeSchedule(CurrentMortgage());
}

bool ReadMortgageFileUi(QWidget* owner, const std::string& directory, const std::string& fileName) {
    ReadOutcome outcome;
    {
        WaitCursor wait;
        outcome = ReadMortgageFile(directory, fileName, CurrentMortgage());
    }
    switch (outcome) {
        case ReadOutcome::Success:
            SetMainTitle(QStringLiteral("Quillmont - ") +
                         QString::fromStdString(FullMortgagePath(directory, fileName)));
            State().MortgageLoaded = true;
            return true;
        case ReadOutcome::BadStartDate:
            ShowMessage(owner, QString::fromLatin1(kBadDateInFileText), QString::fromLatin1(kBadDateInFileCaption),
                        MsgIcon::Stop, MsgButtons::Ok, true);
            return false;
        case ReadOutcome::MissingFile:
            break;
    }
    return false;
}

bool OpenMortgageFile(QWidget* parent, const QString& chosen) {
    std::string directory;
    std::string fileName;
    SplitPath(chosen, directory, fileName);
    const std::string path = FullMortgagePath(directory, fileName);
    if (!FileExists(path)) {
        // The chooser offers only existing files, so this one vanished or cannot be read;
        // keep the current mortgage and its names rather than pointing Save at that file.
        ShowMessage(parent, QStringLiteral("The file %1 cannot be read.").arg(QString::fromStdString(path)),
                    QStringLiteral("Couldn't Open!"), MsgIcon::Stop, MsgButtons::Ok, true);
        return false;
    }
    MortgagePath() = directory;
    MortgageName() = fileName;
    if (!ReadMortgageFileUi(parent, MortgagePath(), MortgageName())) return false;
    NoteRecentFile(path);
    return true;
}

void OpenRecentMortgage(QWidget* parent, const QString& path) {
    if (!OpenMortgageFile(parent, path) && !FileExists(path.toStdString())) ForgetRecentFile(path.toStdString());
    ComputeCurrentSchedule();
}

bool OpenMortgage(QWidget* parent) {
    const std::optional<QString> chosen = ChooseFile(parent, MortgageRequest(FileDialogKind::Open));
    if (!chosen) return false;
    OpenMortgageFile(parent, *chosen);
    ComputeCurrentSchedule();
    return true;
}

bool SaveMortgageAs(QWidget* parent) {
    const std::optional<QString> chosen = ChooseFile(parent, MortgageRequest(FileDialogKind::SaveAs));
    if (!chosen) return false;
    const std::string oldPath = MortgagePath();
    const std::string oldName = MortgageName();
    const QString oldTitle = State().MainFrame ? State().MainFrame->windowTitle() : QString();
    SplitPath(*chosen, MortgagePath(), MortgageName());
    SetMainTitle(QStringLiteral("Quillmont - %1%2")
                     .arg(QString::fromStdString(MortgagePath()), QString::fromStdString(MortgageName())));
    if (!WriteCurrent(parent)) {
        // Nothing was written: the mortgage still belongs to its old file.
        MortgagePath() = oldPath;
        MortgageName() = oldName;
        if (State().MainFrame) SetMainTitle(oldTitle);
    }
    return true;
}

void SaveMortgage(QWidget* parent) {
    if (MortgageName().empty()) return;
    WriteCurrent(parent);
}

void NewMortgage(QWidget* parent) {
    if (ShowMessage(parent, QStringLiteral("Save the current mortgage before creating a new one?"),
                    QStringLiteral("Save Mortgage?"), MsgIcon::None, MsgButtons::YesNo) == Answer::Yes)
        SaveMortgageAs(parent);
    if (ShowMessage(parent, QStringLiteral("Are you sure you want to create a new mortgage?"),
                    QStringLiteral("Create New Mortgage?"), MsgIcon::None, MsgButtons::YesNo) != Answer::Yes)
        return;
    ResetToDefaults();
    ComputeCurrentSchedule();
    SetMainTitle(QString::fromLatin1(kAppTitle));
}

}  // namespace qm
