// "print report(s)" and "print preview": the data sheets of the chosen products on a printer,
// into a PDF file or in Qt's print preview.
#pragma once

#include <QList>
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace brisel {

class Catalogue;
struct SetupData;

// The print settings dialog (its settings written to settingsPath once confirmed), then (at least
// one page kind chosen) the print dialog on printer (made when null), then one data sheet per
// product in the order given. PDF output chosen in the print dialog is made in memory and written
// whole to its file. Products without a readable distribution are named in a message at the end.
void PrintDataSheets(Catalogue &dm, const QList<int> &products, SetupData &setup, const QString &settingsPath,
                     std::unique_ptr<QPrinter> &printer, QWidget *parent);

// The data sheets of the products in the print preview: all pages to page through and zoom,
// page setup, print or PDF from there. The page kinds are those of the print settings; the
// print settings dialog is shown first only when none is chosen (and its settings written).
void PreviewDataSheets(Catalogue &dm, const QList<int> &products, SetupData &setup, const QString &settingsPath,
                       std::unique_ptr<QPrinter> &printer, QWidget *parent);

// The printer, made when null; a PDF it writes is proposed in the user's documents folder.
QPrinter &DataSheetPrinter(std::unique_ptr<QPrinter> &printer);

}  // namespace brisel
