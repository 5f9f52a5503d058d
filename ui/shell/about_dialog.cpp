// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/about_dialog.h"

#include <QPainter>

#include "ui/services/artwork.h"
#include "ui/shell/about_more_dialog.h"
#include "ui_about_dialog.h"

namespace qm {

TBitmapButton::TBitmapButton(QWidget* parent) : QAbstractButton(parent) {
    // A picture for a screen reader, not a button (set first: the reader's view of a widget is
    // made once).
    setProperty("picture", true);
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize TBitmapButton::sizeHint() const {
    return {436, 164};
}
QSize TBitmapButton::minimumSizeHint() const {
    return {kPictureWidth / 2, kPictureHeight / 2};
}

void TBitmapButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (bitmapId_ == kPictureId) DrawCachedPicture(painter, rect(), devicePixelRatioF());
}

qmAboutDlg::qmAboutDlg(QWidget* parent) : Dialog(kId, parent), ui_(std::make_unique<Ui::qmAboutDlg>()) {
    ui_->setupUi(this);
    ui_->picture->SetBitmap(qm::kPictureId);
    // The picture's words for a screen reader.
    ui_->picture->setAccessibleName(QStringLiteral("Quillmont: Mortgage analysis for your desktop"));
    ui_->picture->setAccessibleDescription(
        QStringLiteral("A house on green hills beside the program's name, with a rising row of payments"));
    SetUpConventions();
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->more, &QPushButton::clicked, this, [this] {
        AboutMore more(this);
        more.exec();
    });
}

qmAboutDlg::~qmAboutDlg() = default;

}  // namespace qm
