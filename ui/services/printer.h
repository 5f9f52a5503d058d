// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where printed reports go: the default printer, or whatever device a test puts in its place.
#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;

namespace qm {

/// A device for one printed document named `documentName`, on the default printer; nullptr
/// when there is no printer.
std::unique_ptr<QPagedPaintDevice> OpenPrinter(const QString& documentName);

/// The page printed reports are laid out on: the default printer's page and resolution, or
/// without a printer the desktop's default paper at 1200 dots per inch. A PDF of a report
/// uses it too, so that it pages as the paper would.
struct PrinterPage {
    QPageLayout layout;
    int resolution = 1200;
};
PrinterPage DefaultPrinterPage();

/// Tests print to a PDF file or a recording device; an empty function restores the printer.
using PrinterFactory = std::function<std::unique_ptr<QPagedPaintDevice>(const QString& documentName)>;
void SetPrinterFactory(PrinterFactory factory);

}  // namespace qm
