// Where printed reports go: the default printer, or whatever device a test puts in its place.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;

namespace qm {

/// A device for one printed document named `documentName`, on the default printer; nullptr
/// when there is no printer.
std::unique_ptr<QPagedPaintDevice> OpenPrinter(const QString& documentName);

/// Tests print to a PDF file or a recording device; an empty function restores the printer.
using PrinterFactory = std::function<std::unique_ptr<QPagedPaintDevice>(const QString& documentName)>;
void SetPrinterFactory(PrinterFactory factory);

}  // namespace qm
