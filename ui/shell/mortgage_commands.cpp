// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/mortgage_commands.h"

#include <QFile>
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

// Open and Save As share this request, so both choosers offer the same filter and extension. Only
// the caption depends on `kind`; SaveAs adds the overwrite question itself.
FileRequest MortgageRequest(FileDialogKind kind) {
    FileRequest request;
    request.kind = kind;
    request.caption =
        kind == FileDialogKind::Open ? QStringLiteral("Open Mortgage") : QStringLiteral("Save Mortgage As");
    request.filter = MortgageFileFilter();
    request.defaultExtension = QStringLiteral("mor");
    return request;
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// Writes the current mortgage to `directory`/`fileName`; a failure is shown with its reason.
// `sameFile`: the file is the one the mortgage was last read from or written to, so a file
// another window (or program) changed since is replaced only when the user says so, and an
// unchanged mortgage over an unchanged file is not written at all.
bool WriteCurrent(QWidget* parent, const std::string& directory, const std::string& fileName, bool sameFile) {
    const std::string path = FullMortgagePath(directory, fileName);
    const std::optional<FileStamp>& known = State().MortgageFileStamp;
    if (sameFile && known) {
        const FileStamp now = StampFile(path);
        if (now == *known && !CurrentMortgageChanged()) return true;
        if (now.exists && now != *known &&
            ShowMessage(parent,
                        QStringLiteral("%1 has been changed since you opened it. Replace it?")
                            .arg(QString::fromStdString(fileName)),
                        QStringLiteral("Save Mortgage?"), MsgIcon::Question, MsgButtons::YesNoDefaultNo) != Answer::Yes)
            return false;
    }
    FileStamp stamp;
    const WriteResult written = [&] {
        WaitCursor wait;
        return WriteMortgageFile(directory, fileName, CurrentMortgage(), &stamp);
    }();
    if (!written) {
        ShowMessage(parent,
                    QStringLiteral("The mortgage could not be written to %1.\n\n%2")
                        .arg(QString::fromStdString(path), QString::fromStdString(written.error)),
                    QStringLiteral("Couldn't Save!"), MsgIcon::Stop, MsgButtons::Ok, true);
        return false;
    }
    State().MortgageLoaded = true;
    State().MortgageFileStamp = stamp;
    NoteRecentFile(path);
    MarkMortgageUnchanged();
    return true;
}

// Lines of the file's statement section that gave no statement line stay in the file; the
// user hears how many there are and why the first was not read.
void ReportUnreadStatementLines(QWidget* owner, const std::string& fileName) {
    const StatementsAsWritten& section = CurrentMortgage().StatementsInFile;
    if (section.unread == 0) return;
    const QString count = section.unread == 1 ? QStringLiteral("1 statement line")
                                              : QStringLiteral("%1 statement lines").arg(section.unread);
    ShowMessage(owner,
                QStringLiteral("%1 of %2 could not be read. %3\n\nThe file keeps them as they are written; "
                               "Match Statements leaves them out.")
                    .arg(count, QString::fromStdString(fileName), QString::fromStdString(section.firstUnread)),
                QStringLiteral("Statement Lines Not Read"), MsgIcon::Information);
}

// Reads the current mortgage and shows what went wrong; a missing file is shown only when
// `reportMissing` (the chooser offered it, so it vanished).
ReadOutcome ReadAndReport(QWidget* owner, const std::string& directory, const std::string& fileName,
                          bool reportMissing) {
    const std::string path = FullMortgagePath(directory, fileName);
    ReadOutcome outcome;
    std::string error;
    FileStamp stamp;
    {
        WaitCursor wait;
        outcome = ReadMortgageFile(directory, fileName, CurrentMortgage(), &error, &stamp);
    }
    if (outcome == ReadOutcome::Success || outcome == ReadOutcome::BadStartDate) State().MortgageFileStamp = stamp;
    const auto cannotOpen = [&](const QString& text) {
        ShowMessage(owner, text, QString::fromLatin1(kCouldNotOpenCaption), MsgIcon::Stop, MsgButtons::Ok, true);
    };
    switch (outcome) {
        case ReadOutcome::Success:
            State().MortgageLoaded = true;
            ReportUnreadStatementLines(owner, fileName);
            break;
        case ReadOutcome::BadStartDate:
            ShowMessage(owner, QString::fromLatin1(kBadDateInFileText), QString::fromLatin1(kBadDateInFileCaption),
                        MsgIcon::Stop, MsgButtons::Ok, true);
            break;
        case ReadOutcome::Unreadable:
            cannotOpen(QStringLiteral("The file %1 cannot be read: %2.")
                           .arg(QString::fromStdString(path), QString::fromStdString(error)));
            break;
        case ReadOutcome::NotAMortgage:
            cannotOpen(
                QStringLiteral("%1\n\n%2").arg(QString::fromStdString(path), QString::fromLatin1(kNotAMortgageText)));
            break;
        case ReadOutcome::MissingFile:
            if (reportMissing)
                cannotOpen(QStringLiteral("The file %1 cannot be read.").arg(QString::fromStdString(path)));
            break;
    }
    return outcome;
}

// Save As: the chooser, then the write. `written` tells whether the mortgage was written.
bool SaveAs(QWidget* parent, bool& written) {
    written = false;
    FileRequest request = MortgageRequest(FileDialogKind::SaveAs);
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = ChooseFile(parent, request);
    if (!chosen) return false;
    std::string directory;
    std::string fileName;
    SplitPath(*chosen, directory, fileName);
    // The names go to the settings file later, which cannot hold a line break.
    if (HasLineBreak(directory) || HasLineBreak(fileName)) {
        ShowMessage(parent, QStringLiteral("A file name with a line break cannot be used. Choose another name."),
                    QStringLiteral("Couldn't Save!"), MsgIcon::Stop, MsgButtons::Ok, true);
        return true;
    }
    // The mortgage belongs to the new file, and the title says so, only once it was written.
    if (!WriteCurrent(parent, directory, fileName, false)) return true;
    MortgagePath() = directory;
    MortgageName() = fileName;
    UpdateMainTitle();
    written = true;
    return true;
}

}  // namespace

bool AskToSaveChanges(QWidget* parent) {
    if (!CurrentMortgageChanged()) return true;
    const QString name =
        MortgageName().empty() ? QStringLiteral("the new mortgage") : QString::fromStdString(MortgageName());
    const Answer answer = ShowMessage(parent, QStringLiteral("Save the changes to %1 first?").arg(name),
                                      QStringLiteral("Save Mortgage?"), MsgIcon::Question, MsgButtons::YesNoCancel);
    if (answer == Answer::No) return true;
    // Any answer other than Yes or No counts as staying, so nothing is dropped without a clear
    // choice.
    if (answer != Answer::Yes) return false;
    if (!MortgageName().empty()) return SaveMortgage(parent);
    // SaveAs is called directly because SaveMortgageAs returns true as soon as a file is chosen.
    // With that result a failed write would let the caller drop the changes.
    bool written = false;
    SaveAs(parent, written);
    return written;
}

void ComputeCurrentSchedule() {
    WaitCursor wait;
    // Reading or resetting a mortgage sets its inputs without running the engine, so Open, the
    // recent files and New each call this afterwards, before the schedule is used.
    ComputeSchedule(CurrentMortgage());
}

bool ReadMortgageFileUi(QWidget* owner, const std::string& directory, const std::string& fileName) {
    // A bad start date also gives false here, even though the fields read before it may already be
    // in the current mortgage.
    return ReadAndReport(owner, directory, fileName, false) == ReadOutcome::Success;
}

ReadOutcome OpenMortgageFile(QWidget* parent, const std::string& chosen, const std::string& listedAs) {
    std::string directory;
    std::string fileName;
    SplitPath(chosen, directory, fileName);
    // A file that could not be read, or holds no mortgage, changed nothing: the mortgage and
    // its names stay, so Save never points at that file.
    const ReadOutcome outcome = ReadAndReport(parent, directory, fileName, true);
    if (outcome != ReadOutcome::Success && outcome != ReadOutcome::BadStartDate) return outcome;
    MortgagePath() = directory;
    MortgageName() = fileName;
    if (outcome == ReadOutcome::Success) NoteRecentFile(FullMortgagePath(directory, fileName), listedAs);
    MarkMortgageUnchanged();
    return outcome;
}

void OpenRecentMortgage(QWidget* parent, const std::string& entry) {
    if (!AskToSaveChanges(parent)) return;
    // The entry is passed twice, as the file to open and as the listing to replace. An entry such
    // as "loan.mor" thus gives way to its full path instead of standing beside it.
    const ReadOutcome outcome = OpenMortgageFile(parent, entry, entry);
    // Only a missing file loses its entry; one that is unreadable or holds no mortgage stays
    // listed.
    if (outcome == ReadOutcome::MissingFile) ForgetRecentFile(entry);
    if (outcome == ReadOutcome::Success || outcome == ReadOutcome::BadStartDate) ComputeCurrentSchedule();
}

bool OpenMortgage(QWidget* parent) {
    if (!AskToSaveChanges(parent)) return false;
    const std::optional<QString> chosen = ChooseFile(parent, MortgageRequest(FileDialogKind::Open));
    if (!chosen) return false;
    // The chooser returns a QString, while the names and the recent list hold the file system's
    // bytes, hence encodeName.
    const ReadOutcome outcome = OpenMortgageFile(parent, QFile::encodeName(*chosen).toStdString());
    if (outcome == ReadOutcome::Success || outcome == ReadOutcome::BadStartDate) ComputeCurrentSchedule();
    return true;
}

bool SaveMortgageAs(QWidget* parent) {
    bool written = false;
    return SaveAs(parent, written);
}

bool SaveMortgage(QWidget* parent) {
    if (MortgageName().empty()) return false;
    return WriteCurrent(parent, MortgagePath(), MortgageName(), true);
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
    MarkMortgageUnchanged();
}

}  // namespace qm
