// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/about_more_dialog.h"

#include <QLabel>

#include "ui/services/artwork.h"
#include "ui/services/state.h"
#include "ui/shell/command_line.h"
#include "ui_about_more_dialog.h"

namespace qm {

AboutMore::AboutMore(QWidget* parent) : Dialog(kId, parent), ui_(std::make_unique<Ui::AboutMore>()) {
    ui_->setupUi(this);
    ui_->icon->setPixmap(AppIcon().pixmap(QSize(48, 48), devicePixelRatioF()));
    SetUpConventions();
    setWindowTitle(QStringLiteral("%1 v%2").arg(QLatin1String(kProgramName), QLatin1String(kProgramVersion)));
    // The caption keeps the "3.03" it has always shown; the build's own version and licence
    // are told here.
    const auto line = [this](const QString& text, const char* name) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    ui_->credits->insertWidget(1, line(QStringLiteral("Version %1").arg(BuildVersion()), "version"));
    ui_->credits->addWidget(line(QStringLiteral("Free software under the GNU GPL, version 3 or later"), "licence"));
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
}

AboutMore::~AboutMore() = default;

}  // namespace qm
