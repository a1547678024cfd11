// A data sheet document as PDF, made in memory so that it can be written whole (atomically):
// A4 landscape with the margins of a printer without values of its own (pagegeometry.h), 1200 dpi,
// fonts embedded, text as text and diagrams as vectors.
#pragma once

#include "output/sheets/datasheet.h"

#include <QBuffer>
#include <QByteArray>

class QPdfWriter;

namespace brisel {

class SheetPdf {
public:
    SheetPdf(const SheetLayout &layout, const QString &title);
    ~SheetPdf();
    SheetPdf(const SheetPdf &) = delete;
    SheetPdf &operator=(const SheetPdf &) = delete;

    SheetPrinter &Printer() { return *mPrinter; }
    // Ends the document and returns its bytes with the title, the manufacturers as author, the
    // article numbers as subject, the language and a bookmark per product and page kind;
    // nothing more can be printed.
    QByteArray Finish();

private:
    QByteArray mBytes;
    QBuffer mBuffer;
    QString mTitle;
    QString mLanguage;
    std::unique_ptr<QPdfWriter> mPdf;
    std::unique_ptr<SheetPrinter> mPrinter;
};

}  // namespace brisel
