// "print report(s)": the data sheets of the chosen products on a printer or into a PDF file.
#pragma once

#include <QList>

#include <memory>

class QPrinter;
class QWidget;

namespace brisel {

class TDMLUM;
struct SetupData;

// The print settings dialog, then (at least one page kind chosen) the print dialog on printer
// (made when null), then one data sheet per product in the order given. PDF output chosen in the
// print dialog is made in memory and written whole to its file. Products without a readable
// distribution are named in a message at the end.
void PrintDataSheets(TDMLUM &dm, const QList<int> &products, SetupData &setup, std::unique_ptr<QPrinter> &printer,
                     QWidget *parent);

}  // namespace brisel
