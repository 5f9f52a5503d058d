// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/recent_files_menu.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include "core/files/recent_files.h"
#include "ui/services/state.h"

namespace qm {

namespace {

constexpr qsizetype kLongestShownPath = 60;

}  // namespace

void NoteRecentFile(const std::string& path, const std::string& replaced) {
    (void)UpdateRecentFiles(PreferencesFilePath(), [&](std::vector<std::string> list) {
        // `replaced` comes off before `path` goes in, so the file ends up listed even when the two
        // are equal.
        return WithRecentFile(WithoutRecentFile(std::move(list), replaced), path);
    });
}

void ForgetRecentFile(const std::string& path) {
    (void)UpdateRecentFiles(PreferencesFilePath(),
                            [&](std::vector<std::string> list) { return WithoutRecentFile(std::move(list), path); });
}

QString RecentFileText(int number, const QString& path) {
    QString shown = path;
    if (shown.size() > kLongestShownPath) {
        // The start says where it lives, the end which file it is.
        const qsizetype head = 20;
        // 60 - 20 - 3 leaves 37: an 80-character path keeps its first 20 and last 37 characters,
        // while one of exactly 60 is shown whole.
        const qsizetype tail = kLongestShownPath - head - 3;
        shown = shown.left(head) + QStringLiteral("...") + shown.right(tail);
    }
    // A single "&" would mark an accelerator. Doubling after the cut keeps a pair from being
    // split, so the text can exceed the limit.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The path goes in last, so a "%1" inside it is not taken for a placeholder.
    return QStringLiteral("&%1 %2").arg(number).arg(shown);
}

RecentFilesMenu::RecentFilesMenu(QMenu* menu, QAction* before, QObject* parent)
    : QObject(parent), menu_(menu), before_(before) {
    connect(menu_, &QMenu::aboutToShow, this, &RecentFilesMenu::Rebuild);
}

void RecentFilesMenu::Rebuild() {
    for (QAction* entry : entries_) {
        menu_->removeAction(entry);
        // Deletion waits for the event loop, so a rebuild during an entry's own triggered signal
        // is harmless to that signal.
        entry->deleteLater();
    }
    entries_.clear();
    if (separator_) {
        menu_->removeAction(separator_);
        separator_->deleteLater();
        separator_ = nullptr;
    }
    const std::vector<std::string> files = ReadRecentFiles(PreferencesFilePath());
    if (files.empty()) return;
    int number = 0;
    for (const std::string& file : files) {
        // Only the text shows a name that is not UTF-8 with replacement characters; the
        // entry opens and forgets the name's own bytes.
        const QString path = QFile::decodeName(QByteArray::fromStdString(file));
        auto* entry = new QAction(RecentFileText(++number, path), menu_);
        entry->setStatusTip(path);
        entry->setToolTip(path);
        // `file` is captured by value because the list is gone when the entry is chosen.
        connect(entry, &QAction::triggered, this, [this, file] { emit OpenRequested(file); });
        // Inserting each entry before the same action keeps the list's order.
        menu_->insertAction(before_, entry);
        entries_.append(entry);
    }
    separator_ = menu_->insertSeparator(before_);
}

}  // namespace qm
