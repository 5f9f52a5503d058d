// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the report and output tests: reading grid cells, and a printer that writes PDF
// files.
#pragma once

#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <memory>

#include "dialog_driving.h"
#include "ui/services/printer.h"
#include "ui/widgets/grid.h"

namespace qm::testing_support {

inline QString Cell(const TVbxSpreadSheet* grid, int row, int col) {
    return QString::fromStdString(grid->CellText(row, col));
}

/// Prints every document into a PDF file at `path` while it lives; counts the documents.
class PdfPrinter {
  public:
    explicit PdfPrinter(QString path) : path_(std::move(path)) {
        SetPrinterFactory([this](const QString& name) -> std::unique_ptr<QPagedPaintDevice> {
            ++documents;
            documentName = name;
            return std::make_unique<QPdfWriter>(path_);
        });
    }
    ~PdfPrinter() { SetPrinterFactory({}); }
    PdfPrinter(const PdfPrinter&) = delete;
    PdfPrinter& operator=(const PdfPrinter&) = delete;

    /// Pages of the PDF written last.
    int Pages() const {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) return -1;
        const QString pdf = QString::fromLatin1(file.readAll());
        return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    }

    int documents = 0;
    QString documentName;

  private:
    QString path_;
};

/// No printer at all while it lives.
class NoPrinter {
  public:
    NoPrinter() {
        SetPrinterFactory([](const QString&) { return std::unique_ptr<QPagedPaintDevice>(); });
    }
    ~NoPrinter() { SetPrinterFactory({}); }
};

}  // namespace qm::testing_support
