/*
 * Renders one product's sheet into an in-memory PDF, then names and writes the file only if pages
 * came out. The name is taken from RunNames only after printing, so a product with no applicable
 * page uses up no name. Pictures and light source are members, so what was set for one product
 * stays for later ones until replaced.
 */
#include "output/sheets/sheetfolder.h"

#include "output/sheets/datasheetpdf.h"
#include "output/sheets/graphicfiles.h"
#include "output/surface/cp1252.h"
#include "photometry/record/photometricrecord.h"

#include <QDir>

namespace brisel {

SheetFolder::SheetFolder(const QString &folder, const SheetLayout &layout, Writer write)
    : mFolder(folder), mLayout(layout), mWrite(std::move(write))
{
}

QString SheetFolder::FileFor(const PhotometricRecord &record)
{
    QString base = LuminaireFileNamePart(FromWindows1252(record.LuminaireNumber.View()));
    // A luminaire number that cleans to nothing falls back to "datasheet", which later products
    // without a number get as datasheet_2, datasheet_3, ...
    if (base.isEmpty())
        base = QStringLiteral("datasheet");
    return QDir(mFolder).filePath(mNames.Take(base) + QStringLiteral(".pdf"));
}

int32_t SheetFolder::TablePages(PhotometricRecord &record, DiagramSettings &settings) const
{
    // A PDF with no title, made only to count pages; it is never finished or written.
    SheetPdf pdf(mLayout, QString());
    return pdf.Printer().TablePages(record, settings);
}

int SheetFolder::Write(PhotometricRecord &record, const DiagramKindSet &chosen, DiagramSettings &settings,
                        std::span<const CheckFinding> findings)
{
    SheetPdf pdf(mLayout, FromWindows1252(record.LuminaireNumber.View()));
    pdf.Printer().SetProductPictures(mPictures);
    pdf.Printer().SetLightSource(mLight);
    const int pages = pdf.Printer().PrintProductSheet(record, chosen, settings, findings);
    if (pages == 0)
        return 0;
    const QString file = FileFor(record);
    // A failed write has already taken its name, and LastFile keeps the previous file.
    if (!mWrite(file, pdf.Finish()))
        return -1;
    mLastFile = file;
    return pages;
}

}  // namespace brisel
