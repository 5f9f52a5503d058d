// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/file_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLayout>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <filesystem>

namespace qm {

namespace {

// Runs the Open and Save As choosers and splits paths into directory and name. One function-local
// static holds the optional responder: when it is set, ChooseFile passes it the request and builds
// no window. Otherwise a QFileDialog lives on the stack for the length of a modal exec(), and its
// first selected path is the result.
FileResponder& Responder() {
    static FileResponder responder;
    return responder;
}

}  // namespace

void SetFileResponder(FileResponder responder) {
    Responder() = std::move(responder);
}

QString MortgageFileFilter() {
    // The chooser matches patterns without regard to letter case, so "x.mor" is offered too.
    return QStringLiteral("Mortgage files (*.MOR);;All Files (*)");
}

namespace {

// Each column of the file list as wide as its heading and the entries shown ("MOR File", a
// date with its time), and the chooser wide enough for them all, within the screen; on a narrow
// screen the names give way (they are elided), so the type and the date stay whole.
void WidenForColumns(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>();
    if (list == nullptr || !list->isVisible()) return;
    const QAbstractItemView* view = list;
    QHeaderView* header = list->header();
    int needed = 0;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i)) continue;
        const int wanted = std::max(header->sectionSizeHint(i), view->sizeHintForColumn(i));
        if (header->sectionSize(i) < wanted) header->resizeSection(i, wanted);
        needed += header->sectionSize(i);
    }
    const int missing = needed - list->viewport()->width();
    if (missing <= 0) return;
    const QScreen* screen = dialog.screen();
    const int most = screen ? screen->availableGeometry().width() : dialog.width() + missing;
    dialog.resize(std::min(dialog.width() + missing, most), dialog.height());
    if (dialog.layout()) dialog.layout()->activate();
    const int name = header->logicalIndex(0);
    const int others = needed - header->sectionSize(name);
    const int room = list->viewport()->width() - others;
    if (room < header->sectionSize(name)) header->resizeSection(name, std::max(room, header->sectionSizeHint(name)));
}

}  // namespace

std::optional<QString> ChooseFile(QWidget* parent, const FileRequest& request) {
    if (Responder()) return Responder()(request);

    QFileDialog dialog(parent, request.caption, request.initialDirectory, request.filter);
    dialog.setDefaultSuffix(request.defaultExtension);
    // Choosing a filter of one extension ("PDF documents (*.pdf)") makes it the one a typed
    // name without an extension gets.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString& filter) {
        static const QRegularExpression single(QStringLiteral("\\(\\*\\.(\\w+)\\)"));
        const QRegularExpressionMatch match = single.match(filter);
        const QString suffix = match.hasMatch() ? match.captured(1) : request.defaultExtension;
        dialog.setDefaultSuffix(
            suffix.compare(request.defaultExtension, Qt::CaseInsensitive) == 0 ? request.defaultExtension : suffix);
    });
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (request.kind == FileDialogKind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    }
    // Once laid out, the chooser widens to show every column of its file list whole.
    QTimer::singleShot(0, &dialog, [&dialog] { WidenForColumns(dialog); });
    // The entries arrive after the chooser opens, and again for each folder entered.
    if (auto* model = dialog.findChild<QFileSystemModel*>())
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog,
                         [&dialog] { QTimer::singleShot(0, &dialog, [&dialog] { WidenForColumns(dialog); }); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void SplitPath(const QString& path, std::string& directory, std::string& fileName) {
    const QFileInfo info(path);
    QString dir = QDir::toNativeSeparators(info.absolutePath());
    if (!dir.endsWith(QDir::separator())) dir += QDir::separator();
    directory = dir.toStdString();
    fileName = info.fileName().toStdString();
}

void SplitPath(const std::string& path, std::string& directory, std::string& fileName) {
    // std::filesystem keeps the bytes as they are; a QString would replace what is not UTF-8.
    std::filesystem::path full(path);
    // An error from current_path leaves the path relative instead of throwing.
    if (full.is_relative()) {
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        if (!error) full = current / full;
    }
    // Works on the text alone, without reading the disk: "/a/b/../x.mor" gives "/a/" and "x.mor",
    // and symbolic links stay unresolved.
    full = full.lexically_normal();
    fileName = full.filename().native();
    directory = full.parent_path().native();
    // parent_path() has no trailing slash except at the root, so the check keeps "/" from becoming
    // "//".
    if (directory.empty() || directory.back() != '/') directory += '/';
}

}  // namespace qm
