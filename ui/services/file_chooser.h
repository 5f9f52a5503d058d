// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The File Open and File Save As choosers, behind one function tests can answer.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qm {

enum class FileDialogKind { Open, SaveAs };

struct FileRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString caption;
    /// Qt's filter syntax, e.g. "Mortgage files (*.MOR);;All Files (*)".
    QString filter;
    /// Added to a typed name that has no extension ("mor").
    QString defaultExtension;
    QString initialDirectory;
    /// Save As: the chooser asks before it replaces an existing file ("... already exists. Do
    /// you want to replace it?"); without it the caller asks, or replaces without a question.
    bool confirmOverwrite = false;
};

/// The filter of every mortgage-file chooser.
QString MortgageFileFilter();

/// Runs the chooser; nullopt when the user cancels. Open offers only existing files; Save As
/// asks before replacing a file when the request says so.
std::optional<QString> ChooseFile(QWidget* parent, const FileRequest& request);

/// Tests answer the chooser instead of a user; an empty function restores the real one.
using FileResponder = std::function<std::optional<QString>(const FileRequest&)>;
void SetFileResponder(FileResponder responder);

/// Splits a chosen path into its directory (ending in "/") and its file name.
void SplitPath(const QString& path, std::string& directory, std::string& fileName);

/// The same for a path in the file system's own bytes, which need not be valid UTF-8 (a name
/// from the command line or the settings file); a relative path is taken from the current
/// directory.
void SplitPath(const std::string& path, std::string& directory, std::string& fileName);

}  // namespace qm
