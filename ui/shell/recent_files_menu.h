// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's list of recently used mortgages: "&1" to "&4" above Exit, newest first, read
// from QM.INI each time it is rebuilt so that it follows the file.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <string>

class QAction;
class QMenu;

namespace qm {

/// Puts the file at the front of the recent list in QM.INI, taking `replaced` (another form
/// of the same entry) off it (a failed write is not worth a message: the list is a
/// convenience).
void NoteRecentFile(const std::string& path, const std::string& replaced = {});

/// Takes the file off the recent list in QM.INI.
void ForgetRecentFile(const std::string& path);

/// A menu entry's text: the accelerator "&N", then the path with "&" doubled, its middle left
/// out when it is long.
QString RecentFileText(int number, const QString& path);

class RecentFilesMenu : public QObject {
    Q_OBJECT
  public:
    /// Keeps the entries in `menu` just before `before`, with a separator after them.
    RecentFilesMenu(QMenu* menu, QAction* before, QObject* parent);

    /// Builds the entries anew from QM.INI; none (and no separator) when the list is empty.
    void Rebuild();

    /// The entries, newest first.
    QList<QAction*> Entries() const { return entries_; }

  signals:
    /// `path` as listed: the file system's bytes, which need not be valid UTF-8.
    void OpenRequested(const std::string& path);

  private:
    QMenu* menu_;
    QAction* before_;
    QAction* separator_ = nullptr;
    QList<QAction*> entries_;
};

}  // namespace qm
