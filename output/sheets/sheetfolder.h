// One data-sheet PDF per product in a folder, as the command line's datasheet -o FOLDER and the
// window's print dialog make them: each file is named after the product's luminaire number whole
// (cleaned of what file systems refuse, "datasheet" when it has none), made unique in the run
// with "_2", "_3", ..., and is made in memory and handed whole to the writer.
#pragma once

#include "output/sheets/datasheet.h"
#include "output/sheets/runnames.h"

#include <QString>

#include <functional>

namespace brisel {

class SheetFolder {
public:
    // Writes the PDF bytes to the path; false when it could not (and has said why).
    using Writer = std::function<bool(const QString &path, const QByteArray &pdf)>;

    SheetFolder(const QString &folder, const SheetLayout &layout, Writer write);

    // The chosen pages of the record in a PDF of its own, each with the note of the findings
    // given: the number of pages, 0 when no chosen page applies (no file is made), -1 when the
    // writer failed.
    int Write(PhotometricRecord &record, const DiagramKindSet &chosen, DiagramSettings &settings,
              std::span<const CheckFinding> findings = {});
    // The pictures of the next product's summary page.
    void SetProductPictures(ProductPictures pictures) { mPictures = std::move(pictures); }
    // The light-source data of the next product's summary and product information pages.
    void SetLightSource(LightSourceData light) { mLight = std::move(light); }
    // The pages the record's intensity table takes in a file (0 when it has no page).
    int32_t TablePages(PhotometricRecord &record, DiagramSettings &settings) const;
    // The path of the last file written.
    const QString &LastFile() const { return mLastFile; }

private:
    QString FileFor(const PhotometricRecord &record);

    QString mFolder;
    SheetLayout mLayout;
    Writer mWrite;
    RunNames mNames;
    QString mLastFile;
    ProductPictures mPictures;
    LightSourceData mLight;
};

}  // namespace brisel
