// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer: one window over the pages in qrc:/help, opened by topic number.
#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "ui/services/help.h"

class QTextBrowser;

namespace qm {

class HelpViewer : public QWidget {
    Q_OBJECT
  public:
    explicit HelpViewer(QWidget* parent = nullptr);

    /// Shows a topic's page, or a short page saying it has none yet.
    void ShowTopic(int topic);
    void ShowContents();
    void ShowHelpOnHelp();

    /// The address of the page now shown.
    QUrl CurrentPage() const;

    /// The page of a topic; empty when there is none.
    static QUrl TopicUrl(int topic);

  private:
    void Open(const QUrl& url, int topic);

    QTextBrowser* browser_ = nullptr;
};

/// The HelpSystem the program uses: one viewer window, created at the first request.
class HelpViewerSystem : public HelpSystem {
  public:
    bool ShowTopic(QWidget* owner, int topic) override;
    bool ShowContents(QWidget* owner) override;
    bool ShowHelpOnHelp(QWidget* owner) override;
    void Quit() override;

    HelpViewer* Viewer() const { return viewer_; }

  private:
    HelpViewer& Ensure();
    QPointer<HelpViewer> viewer_;
};

}  // namespace qm
