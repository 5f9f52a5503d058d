// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/printer.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace qm {

namespace {

PrinterFactory& Factory() {
    static PrinterFactory factory;
    return factory;
}

}  // namespace

void SetPrinterFactory(PrinterFactory factory) {
    Factory() = std::move(factory);
}

std::unique_ptr<QPagedPaintDevice> OpenPrinter(const QString& documentName) {
    if (Factory()) return Factory()(documentName);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(documentName);
    return printer;
}

PrinterPage DefaultPrinterPage() {
    // The default printer when there is one; else PDF output on the locale's paper.
    const QPrinter printer(QPrinter::HighResolution);
    return {printer.pageLayout(), printer.resolution()};
}

}  // namespace qm
