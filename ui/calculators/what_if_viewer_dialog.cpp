// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calculators/what_if_viewer_dialog.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "core/calculators/what_if.h"
#include "core/files/profile.h"
#include "ui/calculators/text_limit.h"
#include "ui/output/output_dialog.h"
#include "ui/services/message_box.h"
#include "ui_what_if_viewer_dialog.h"

namespace qm {

namespace {

// Fills a text box from a log file while the dialog is being constructed, so the outcome is
// settled before the dialog runs. A failed read is reported there and remembered in a flag that
// makes running it return at once. The size limit is one static value shared by every viewer.
int& Capacity() {
    static int capacity = WhatIfViewer::kDefaultTextCapacity;
    return capacity;
}

}  // namespace

// Takes effect for viewers constructed afterwards; one already built keeps its text.
void WhatIfViewer::SetTextCapacity(int characters) {
    Capacity() = characters;
}

WhatIfViewer::WhatIfViewer(const std::string& path, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::WhatIfViewer>()) {
    ui_->setupUi(this);
    SetUpConventions();
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    ui_->text->setFont(fixed);
    // Room for a whole log line where the screen allows it, and a dozen of them.
    const QFontMetrics metrics(fixed);
    // At 6 pixels a digit this asks for 88 * 6 + 24 = 552; at 7 the sum is 640 and the cap holds
    // it to 600.
    ui_->text->setMinimumSize(std::min(metrics.horizontalAdvance(QString(88, QLatin1Char('0'))) + 24, 600),
                              metrics.lineSpacing() * 12);
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->print, &QPushButton::clicked, this, &WhatIfViewer::Print);

    const auto lines = ReadLogLines(path);
    if (!lines) {
        ShowMessage(
            parent,
            QStringLiteral("Error while trying to read %1 from disk.\n\nHave you used the Log to File option yet?")
                .arg(QString::fromStdString(path)),
            QStringLiteral("Can't use log file!"), MsgIcon::Stop, MsgButtons::Ok, true);
        // Leaves loaded_ false, which exec() tests.
        return;
    }
    loaded_ = true;
    QString text;
    for (const std::string& line : *lines) text += QString::fromStdString(line) + QLatin1Char('\n');
    // Has to come before setPlainText, so the box receives the text already limited.
    const bool cut = KeepWholeLines(text, Capacity());
    ui_->text->setPlainText(text);
    if (cut)
        ShowMessage(parent, QStringLiteral("Windows has run out of memory for the edit box and has limited your text."),
                    QStringLiteral("Text Cut Off"), MsgIcon::Exclamation, MsgButtons::Ok, true);
}

// Defined here, where Ui::WhatIfViewer is a complete type, as unique_ptr needs to delete it; the
// header only declares it.
WhatIfViewer::~WhatIfViewer() = default;

QPlainTextEdit* WhatIfViewer::Text() const {
    return ui_->text;
}

int WhatIfViewer::exec() {
    if (!loaded_) return QDialog::Rejected;
    return Dialog::exec();
}

void WhatIfViewer::Print() {
    OutputTextReport(ui_->text, this);
}

}  // namespace qm
